// Error reporting: the error handler sees the failing frame before unwinding,
// the compiler handler gets position information.
#include <vector>

#include "core_fixture.h"

namespace {
std::vector<std::string> g_frames;
std::vector<std::string> g_locals;
std::string g_error;

SQInteger RecordingHandler(HSQUIRRELVM v) {
  const SQChar* s = nullptr;
  g_error = SQ_SUCCEEDED(sq_getstring(v, 2, &s)) ? s : "?";
  SQStackInfos si;
  for (SQInteger level = 1; SQ_SUCCEEDED(sq_stackinfos(v, level, &si)); level++) {
    g_frames.push_back(std::string(si.funcname) + ":" + std::to_string(si.line));
    const SQChar* name;
    for (SQUnsignedInteger i = 0; (name = sq_getlocal(v, (SQUnsignedInteger)level, i)) != nullptr; i++) {
      g_locals.push_back(std::to_string(level) + name);
      sq_pop(v, 1);
    }
  }
  return 0;
}

std::string g_cdesc;
SQInteger g_cline = 0, g_ccol = 0;
void CompileHandler(HSQUIRRELVM, const SQChar* desc, const SQChar*, SQInteger line, SQInteger column) {
  g_cdesc = desc;
  g_cline = line;
  g_ccol = column;
}
}  // namespace

TEST_F(CoreTest, ErrorHandlerSeesFramesAndLocalsInTheReferenceOrder) {
  g_frames.clear();
  g_locals.clear();
  sq_newclosure(v, RecordingHandler, 0);
  sq_seterrorhandler(v);
  const char* src =
      "function inner(a) {\n"
      "  local b = a;\n"
      "  return b.nothing;\n"
      "}\n"
      "function outer() { local x = 1; return inner(x) + 1; }\n"
      "outer();\n";
  EXPECT_FALSE(Run(src, true));
  EXPECT_EQ(g_error, "the index 'nothing' does not exist");
  std::vector<std::string> frames = {"inner:3", "outer:5", "main:6"};
  EXPECT_EQ(g_frames, frames);
  std::vector<std::string> locals = {"1b", "1a", "1this", "2x", "2this", "3vargv", "3this"};
  EXPECT_EQ(g_locals, locals);
}

TEST_F(CoreTest, TailCallReplacesTheCallerFrame) {
  g_frames.clear();
  g_locals.clear();
  sq_newclosure(v, RecordingHandler, 0);
  sq_seterrorhandler(v);
  EXPECT_FALSE(Run("function f() { throw \"x\"; }\nfunction g() { return f(); }\ng();\n", true));
  std::vector<std::string> frames = {"f:1", "main:3"};
  EXPECT_EQ(g_frames, frames);
  // Returning a variable that holds a call's result is no tail call.
  g_frames.clear();
  EXPECT_FALSE(Run("function f() { throw \"x\"; }\nfunction g() { local r = f(); return r; }\ng();\n", true));
  std::vector<std::string> kept = {"f:1", "g:2", "main:3"};
  EXPECT_EQ(g_frames, kept);
}

TEST_F(CoreTest, CaughtErrorsDoNotReachTheHandlerUnlessAllAreNotified) {
  g_frames.clear();
  sq_newclosure(v, RecordingHandler, 0);
  sq_seterrorhandler(v);
  EXPECT_TRUE(Run("try { throw \"quiet\"; } catch (e) {}", true));
  EXPECT_TRUE(g_frames.empty());
  sq_notifyallexceptions(v, SQTrue);
  EXPECT_TRUE(Run("try { throw \"loud\"; } catch (e) {}", true));
  EXPECT_EQ(g_error, "loud");
}

TEST_F(CoreTest, CompileErrorsReportMessageLineAndColumn) {
  sq_setcompilererrorhandler(v, CompileHandler);
  struct Case {
    const char* src;
    const char* desc;
    SQInteger line, col;
  } cases[] = {
      // The first line counts columns from 0, later lines from 1.
      {"local a = ;\n", "expression expected", 1, 11},
      {"\nlocal a = ;\n", "expression expected", 2, 12},
      {"\nbreak;\n", "'break' has to be in a loop block", 2, 6},
      {"local c = 0;\ndo c++; while (c < 3);\n", "expected 'while'", 2, 8},
      {"local s = \"open\n", "newline in a constant", 1, 15},
      {"const c = {};\n", "scalar expected : integer,float or string", 1, 11},
      // A class name is an expression; one that names no slot is seen once it ends.
      {"class { }\n", "invalid class name", 2, 1},
      {"class f() {}\n", "invalid class name", 1, 11},
      {"local x;\nclass x {}\n", "cannot create a class in a local with the syntax(class <local>)", 2, 10},
      {"local s = \"\\u\";\n", "hexadecimal number expected", 1, 13},
  };
  for (const Case& c : cases) {
    g_cdesc.clear();
    EXPECT_FALSE(Run(c.src, true)) << c.src;
    EXPECT_EQ(g_cdesc, c.desc) << c.src;
    EXPECT_EQ(g_cline, c.line) << c.src;
    EXPECT_EQ(g_ccol, c.col) << c.src;
    EXPECT_EQ(LastError(), c.desc);
  }
}

TEST_F(CoreTest, ThrownValuesKeepTheirType) {
  EXPECT_FALSE(Run("throw {code = 3};"));
  sq_getlasterror(v);
  EXPECT_EQ(sq_gettype(v, -1), OT_TABLE);
  sq_pop(v, 1);
  EXPECT_FALSE(Run("throw 12;"));
  sq_getlasterror(v);
  SQInteger i = 0;
  sq_getinteger(v, -1, &i);
  EXPECT_EQ(i, 12);
  sq_pop(v, 1);
}

namespace {
std::vector<std::string> g_hook;
void Hook(HSQUIRRELVM, SQInteger type, const SQChar*, SQInteger line, const SQChar* func) {
  g_hook.push_back(std::string(1, (char)type) + std::string(func ? func : "?") + ":" + std::to_string(line));
}
}  // namespace

TEST_F(CoreTest, NativeDebugHookSeesLinesCallsAndReturns) {
  g_hook.clear();
  sq_enabledebuginfo(v, SQTrue);
  sq_setnativedebughook(v, Hook);
  EXPECT_TRUE(Run("function f() {\n  return 1;\n}\nf();\n"));
  sq_setnativedebughook(v, nullptr);
  std::vector<std::string> want = {"cmain:0", "lmain:1", "lmain:4", "cf:1", "lf:2", "rf:2", "rmain:4"};
  EXPECT_EQ(g_hook, want);
}
