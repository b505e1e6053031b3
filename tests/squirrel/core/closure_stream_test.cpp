// Compiled-script streams made by hand: each damage the loader must refuse,
// the run-time checks for what only shows while the code runs, and every
// golden script surviving the trip through a stream.
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "core_fixture.h"
#include "sqopcodes.h"

namespace {

// One function as the stream lays it out. The default is valid: it returns 7.
struct Function {
  uint32_t nametype = OT_STRING;
  int32_t nparams = 1, ndefaults = 0, stacksize = 4;
  std::vector<std::string> literals;
  std::vector<int32_t> parameters;  // types of the parameter names; strings are written as "p"
  struct Outer {
    uint32_t nametype;
    int32_t fromlocal, src;
  };
  std::vector<Outer> outers;
  struct Local {
    uint32_t nametype;
    int32_t pos;
  };
  std::vector<Local> locals;
  std::vector<SQInstruction> code = {{OP_LOADINT, 1, 0, 0, 7}, {OP_RETURN, 1, 0, 0, 0}};
  std::vector<Function> functions;
};

SQInstruction Op(uint8_t op, uint8_t a0 = 0, int32_t a1 = 0, uint8_t a2 = 0, uint8_t a3 = 0) {
  return {op, a0, a2, a3, a1};
}

struct Stream {
  std::vector<unsigned char> bytes;
  size_t pos = 0;
  void Raw(const void* p, size_t n) { bytes.insert(bytes.end(), (const unsigned char*)p, (const unsigned char*)p + n); }
  void U32(uint32_t x) { Raw(&x, 4); }
  void Name(uint32_t type, const std::string& text) {
    U32(type);
    if (type == OT_STRING) {
      U32((uint32_t)text.size());
      Raw(text.data(), text.size());
    } else if (type == OT_INTEGER) {
      U32(1);
    }
  }
  void Proto(const Function& f) {
    Name(f.nametype, "f");
    Name(OT_STRING, "damaged");
    for (int32_t x : {f.nparams, f.ndefaults, f.stacksize, 0, 0, 1}) U32((uint32_t)x);
    U32((uint32_t)f.literals.size());
    for (const std::string& l : f.literals) Name(OT_STRING, l);
    U32((uint32_t)f.parameters.size());
    for (int32_t p : f.parameters) Name((uint32_t)p, "p");
    U32((uint32_t)f.outers.size());
    for (const Function::Outer& o : f.outers) {
      Name(o.nametype, "o");
      U32((uint32_t)o.fromlocal);
      U32((uint32_t)o.src);
    }
    U32((uint32_t)f.locals.size());
    for (const Function::Local& l : f.locals) {
      Name(l.nametype, "l");
      for (int32_t x : {l.pos, 0, (int32_t)f.code.size()}) U32((uint32_t)x);
    }
    U32(0);  // line information
    U32((uint32_t)f.code.size());
    Raw(f.code.data(), f.code.size() * sizeof(SQInstruction));
    U32((uint32_t)f.functions.size());
    for (const Function& child : f.functions) Proto(child);
  }
  Stream() = default;
  // The stream's frame: tag, header and sizes, the function, tail.
  explicit Stream(const Function& f) {
    uint16_t tag = SQ_BYTECODE_STREAM_TAG;
    Raw(&tag, 2);
    for (uint32_t x : {0x53515243u, (uint32_t)sizeof(SQChar), (uint32_t)sizeof(SQInteger), (uint32_t)sizeof(SQFloat)})
      U32(x);
    Proto(f);
    U32(0x4C494154u);
  }
};

SQInteger ReadStream(SQUserPointer up, SQUserPointer data, SQInteger n) {
  Stream* s = (Stream*)up;
  if (s->pos + (size_t)n > s->bytes.size()) return -1;
  memcpy(data, s->bytes.data() + s->pos, (size_t)n);
  s->pos += (size_t)n;
  return n;
}

class ClosureStreamTest : public CoreTest {
 protected:
  bool Load(const Function& f) {
    Stream s(f);
    return SQ_SUCCEEDED(sq_readclosure(v, ReadStream, &s));
  }
  // Loads and calls f; false on any failure, with its result on success.
  bool LoadAndRun(const Function& f, HSQOBJECT* result) {
    SQInteger top = sq_gettop(v);
    bool ok = Load(f);
    if (ok) {
      sq_pushroottable(v);
      ok = SQ_SUCCEEDED(sq_call(v, 1, SQTrue, SQFalse));
      if (ok) sq_getstackobj(v, -1, result);
    }
    sq_settop(v, top);
    return ok;
  }
};

TEST_F(ClosureStreamTest, LoaderRefusesEveryDamageTheVmWouldRunInto) {
  ASSERT_TRUE(Load(Function()));
  sq_pop(v, 1);
  const uint8_t kNoOp = OP__COUNT;
  struct Case {
    const char* what;
    std::function<void(Function&)> damage;
  } cases[] = {
      {"unknown opcode", [&](Function& f) { f.code[0].op = kNoOp; }},
      {"register past the frame", [](Function& f) { f.code[0].a0 = 4; }},
      {"returned register past the frame", [](Function& f) { f.code[1].a0 = 4; }},
      {"constant that does not exist", [](Function& f) { f.code[0] = Op(OP_LOAD, 1, 0); }},
      {"constant right operand that does not exist",
       [](Function& f) {
         f.literals = {"k"};
         f.code[0] = Op(OP_ADD, 1, 0, 1, 1);
       }},
      {"jump past the end", [](Function& f) { f.code[0] = Op(OP_JMP, 0, 1); }},
      {"jump before the start", [](Function& f) { f.code[0] = Op(OP_JMP, 0, -2); }},
      {"jump so far its target overflows", [](Function& f) { f.code[0] = Op(OP_JMP, 0, INT32_MAX); }},
      {"trap handler past the end", [](Function& f) { f.code[0] = Op(OP_PUSHTRAP, 1, 5); }},
      {"last instruction does not return", [](Function& f) { f.code.pop_back(); }},
      {"no code at all", [](Function& f) { f.code.clear(); }},
      {"nulls past the frame", [](Function& f) { f.code[0] = Op(OP_LOADNULLS, 2, 3); }},
      {"so many nulls their end overflows", [](Function& f) { f.code[0] = Op(OP_LOADNULLS, 2, INT32_MAX); }},
      {"call arguments past the frame", [](Function& f) { f.code[0] = Op(OP_CALL, 1, 0, 4); }},
      {"call without this", [](Function& f) { f.code[0] = Op(OP_CALL, 1, 0, 0); }},
      {"unknown comparison", [](Function& f) { f.code[0] = Op(OP_JCMP, 1, 0, 1, 6 << 1); }},
      {"counting step with another step's flags",
       [](Function& f) {
         f.literals = {"k"};
         f.code[0] = Op(OP_LOOPINC, 1, 0, 0, 2);
       }},
      {"counting step's constant bound that does not exist",
       [](Function& f) { f.code[0] = Op(OP_LOOPINC, 1, 0, 0, 1); }},
      {"counting step jumping past the end", [](Function& f) { f.code[0] = Op(OP_LOOPINC, 1, 5, 1, 0); }},
      {"foreach iterator past the frame", [](Function& f) { f.code[0] = Op(OP_FOREACH, 0, 0, 1, 3); }},
      {"outer variable that does not exist", [](Function& f) { f.code[0] = Op(OP_GETOUTER, 1, 0); }},
      {"nested function that does not exist", [](Function& f) { f.code[0] = Op(OP_CLOSURE, 1, 0); }},
      {"default values past the frame",
       [](Function& f) {
         Function child;
         child.nparams = 3;
         child.ndefaults = 2;
         f.functions = {child};
         f.code[0] = Op(OP_CLOSURE, 1, 0, 3);
       }},
      {"nested outer from a register past the frame",
       [](Function& f) {
         Function child;
         child.outers = {{OT_STRING, 1, 4}};
         f.functions = {child};
       }},
      {"nested outer from an outer that does not exist",
       [](Function& f) {
         Function child;
         child.outers = {{OT_STRING, 0, 0}};
         f.functions = {child};
       }},
      {"huge table presize", [](Function& f) { f.code[0] = Op(OP_NEWTABLE, 1, 1 << 30); }},
      {"frame larger than registers can name", [](Function& f) { f.stacksize = 300; }},
      {"frame without room for this",
       [](Function& f) {
         f.stacksize = 1;
         f.code = {Op(OP_RETURN, kNoReg)};
       }},
      {"no parameters at all", [](Function& f) { f.nparams = 0; }},
      {"more defaults than parameters", [](Function& f) { f.ndefaults = 1; }},
      {"function name not a string", [](Function& f) { f.nametype = OT_INTEGER; }},
      {"parameter name not a string", [](Function& f) { f.parameters = {OT_INTEGER}; }},
      {"outer variable name not a string",
       [](Function& f) {
         Function child;
         child.outers = {{OT_INTEGER, 1, 1}};
         f.functions = {child};
       }},
      {"local variable name not a string", [](Function& f) { f.locals = {{OT_INTEGER, 1}}; }},
      {"local variable past the frame", [](Function& f) { f.locals = {{OT_STRING, 4}}; }},
      {"a table among the constants", [](Function& f) { f.nametype = OT_TABLE; }},
      {"type tag that is no type", [](Function& f) { f.nametype = 0x5151F0FAu; }},
  };
  for (const Case& c : cases) {
    Function f;
    c.damage(f);
    EXPECT_FALSE(Load(f)) << c.what;
    EXPECT_EQ(LastError(), "invalid stream") << c.what;
    EXPECT_EQ(sq_gettop(v), 0) << c.what;
  }
}

TEST_F(ClosureStreamTest, RunTimeChecksStopWhatTheLoaderCannotSee) {
  HSQOBJECT result;
  // Appending to whatever a register holds would treat it as an array.
  Function append;
  append.code = {Op(OP_LOADINT, 1, 5), Op(OP_LOADINT, 2, 6), Op(OP_APPEND, 1, 2), Op(OP_RETURN, 1)};
  EXPECT_FALSE(LoadAndRun(append, &result));
  EXPECT_EQ(LastError(), "invalid instruction");
  // Dropping a trap the frame never set would drop the caller's.
  Function poptrap;
  poptrap.code = {Op(OP_POPTRAP, 0, 1), Op(OP_RETURN, kNoReg)};
  EXPECT_FALSE(LoadAndRun(poptrap, &result));
  EXPECT_EQ(LastError(), "invalid instruction");
  ASSERT_TRUE(Run("local caught = false; try { throw 1; } catch (e) { caught = true; } assert(caught);"));
}

TEST_F(ClosureStreamTest, ForeachFromANegativePositionEndsAtOnce) {
  // container r1, key r2, value r3, position r4; the value when one comes, null at the end.
  for (uint8_t make : {OP_LOAD, OP_NEWTABLE}) {
    Function f;
    f.stacksize = 5;
    f.literals = {"abc"};
    f.code = {Op(make, 1, 0), Op(OP_LOADINT, 4, -2000000000), Op(OP_FOREACH, 1, 1, 2, 3), Op(OP_RETURN, 3),
              Op(OP_RETURN, kNoReg)};
    HSQOBJECT result;
    ASSERT_TRUE(LoadAndRun(f, &result)) << LastError();
    EXPECT_EQ(result._type, OT_NULL) << (make == OP_LOAD ? "string" : "table");
  }
  // A host's sq_next given a position of its own.
  sq_newtable(v);
  sq_pushinteger(v, -100000);
  EXPECT_TRUE(SQ_FAILED(sq_next(v, -2)));
  sq_settop(v, 0);
}

// Every script the compiler makes must get through the loader's checks.
TEST_F(ClosureStreamTest, EveryGoldenScriptSurvivesAStream) {
  DIR* dir = opendir(SQ_GOLDEN_DIR);
  ASSERT_NE(dir, nullptr);
  int compiled = 0;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".nut") != 0) continue;
    std::ifstream in(std::string(SQ_GOLDEN_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string src = text.str();
    // Each script sees only its own constants.
    sq_newtable(v);
    sq_setconsttable(v);
    if (SQ_FAILED(sq_compilebuffer(v, src.c_str(), (SQInteger)src.size(), name.c_str(), SQFalse))) continue;
    Stream s;
    ASSERT_EQ(sq_writeclosure(v, [](SQUserPointer up, SQUserPointer p, SQInteger n) -> SQInteger {
      ((Stream*)up)->Raw(p, (size_t)n);
      return n;
    }, &s), SQ_OK) << name;
    sq_pop(v, 1);
    EXPECT_EQ(sq_readclosure(v, ReadStream, &s), SQ_OK) << name;
    sq_settop(v, 0);
    compiled++;
  }
  closedir(dir);
  EXPECT_GT(compiled, 50);
}

}  // namespace
