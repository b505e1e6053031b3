// The base library's tables as the VM receives them: every function the
// language manual lists, with type masks the engine accepts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "baselib.h"
#include "script_harness.h"

namespace {

struct DelegateList {
  const char* type;
  const SQRegFunction* funcs;
  std::set<std::string> manual;
};

const std::vector<DelegateList>& delegate_lists() {
  static const std::vector<DelegateList> lists = {
      {"number", sq_number_delegate_funcs, {"tofloat", "tostring", "tointeger", "tochar", "weakref"}},
      {"string",
       sq_string_delegate_funcs,
       {"len", "tointeger", "tofloat", "tostring", "slice", "find", "tolower", "toupper", "weakref"}},
      {"table",
       sq_table_delegate_funcs,
       {"len", "rawget", "rawset", "rawdelete", "rawin", "weakref", "tostring", "clear", "setdelegate", "getdelegate"}},
      {"array",
       sq_array_delegate_funcs,
       {"len", "append", "push", "extend", "pop", "top", "insert", "remove", "resize", "sort", "reverse", "slice",
        "weakref", "tostring", "clear", "map", "apply", "reduce", "filter", "find"}},
      {"closure",
       sq_closure_delegate_funcs,
       {"call", "pcall", "acall", "pacall", "weakref", "tostring", "bindenv", "getinfos", "setroot", "getroot"}},
      {"generator", sq_generator_delegate_funcs, {"getstatus", "weakref", "tostring"}},
      {"thread", sq_thread_delegate_funcs, {"call", "wakeup", "wakeupthrow", "getstatus", "weakref", "tostring", "getstackinfos"}},
      {"class",
       sq_class_delegate_funcs,
       {"getattributes", "setattributes", "rawget", "rawset", "rawin", "weakref", "tostring", "instance", "getbase",
        "newmember", "rawnewmember"}},
      {"instance", sq_instance_delegate_funcs, {"getclass", "rawget", "rawset", "rawin", "weakref", "tostring"}},
      {"weakref", sq_weakref_delegate_funcs, {"ref", "weakref", "tostring"}},
  };
  return lists;
}

TEST(BaseDelegates, EachListHoldsExactlyTheManualsFunctionsWithUsableTypeMasks) {
  ScriptHarness h;
  HSQUIRRELVM v = h.vm();
  for (const DelegateList& list : delegate_lists()) {
    SCOPED_TRACE(list.type);
    std::set<std::string> names;
    for (const SQRegFunction* f = list.funcs; f->name; f++) {
      EXPECT_TRUE(names.insert(f->name).second) << "duplicate " << f->name;
      ASSERT_NE(f->f, nullptr) << f->name;
      sq_newclosure(v, f->f, 0);
      EXPECT_TRUE(SQ_SUCCEEDED(sq_setparamscheck(v, f->nparamscheck, f->typemask))) << f->name;
      sq_poptop(v);
    }
    EXPECT_EQ(names, list.manual);
  }
}

TEST(BaseFunctions, RegisterFillsTheGivenTableWithFunctionsAndConstants) {
  ScriptHarness h;
  HSQUIRRELVM v = h.vm();
  sq_newtable(v);
  sq_base_register(v);
  const char* functions[] = {"print", "error", "assert", "array", "type", "getroottable", "setroottable",
                             "getconsttable", "setconsttable", "compilestring", "collectgarbage",
                             "resurrectunreachable", "callee", "suspend", "newthread", "getstackinfos",
                             "seterrorhandler", "setdebughook", "enabledebuginfo"};
  for (const char* name : functions) {
    sq_pushstring(v, name, -1);
    ASSERT_TRUE(SQ_SUCCEEDED(sq_rawget(v, -2))) << name;
    EXPECT_EQ(sq_gettype(v, -1), OT_NATIVECLOSURE) << name;
    sq_poptop(v);
  }
  struct Constant {
    const char* name;
    SQInteger value;
  } constants[] = {{"_versionnumber_", 310}, {"_charsize_", 1}, {"_intsize_", 4}, {"_floatsize_", 4}};
  for (const Constant& c : constants) {
    sq_pushstring(v, c.name, -1);
    ASSERT_TRUE(SQ_SUCCEEDED(sq_rawget(v, -2))) << c.name;
    SQInteger got = -1;
    sq_getinteger(v, -1, &got);
    EXPECT_EQ(got, c.value) << c.name;
    sq_poptop(v);
  }
  sq_pushstring(v, "_version_", -1);
  ASSERT_TRUE(SQ_SUCCEEDED(sq_rawget(v, -2)));
  const SQChar* version = nullptr;
  sq_getstring(v, -1, &version);
  EXPECT_STREQ(version, "Squirrel 3.1 stable");
  sq_pop(v, 2);
}

TEST(BaseFunctions, PrintAndErrorGoThroughTheVmsOutputFunctionsWithoutNewlines) {
  ScriptHarness h;
  ASSERT_TRUE(h.run("print(\"a\"); print(1.5); print(true); error(\"e\"); error(3);"))
      << h.error_message();
  EXPECT_EQ(h.out(), "a1.5true");
  EXPECT_EQ(h.err(), "e3");
}

}  // namespace
