// The embedding path a host uses: its own print and error functions, the
// standard error handlers, the io library, natives, sqstd_dofile and entry
// calls. The reports must reach the host's error function verbatim.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <string>

#include "sqstdaux.h"
#include "sqstdio.h"
#include "squirrel.h"

namespace {

struct Captured {
  std::string out;
  std::string err;
  int native_calls = 0;
  SQInteger last_arg = 0;
};

void append(std::string& dst, const SQChar* fmt, va_list ap) {
  char buf[4096];
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  dst += buf;
}

void host_print(HSQUIRRELVM v, const SQChar* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  append(static_cast<Captured*>(sq_getforeignptr(v))->out, fmt, ap);
  va_end(ap);
}

void host_error(HSQUIRRELVM v, const SQChar* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  append(static_cast<Captured*>(sq_getforeignptr(v))->err, fmt, ap);
  va_end(ap);
}

SQInteger native_poke(HSQUIRRELVM v) {
  Captured* c = static_cast<Captured*>(sq_getforeignptr(v));
  SQUserPointer d = nullptr;
  if (sq_gettop(v) != 3 || SQ_FAILED(sq_getuserpointer(v, 2, &d)) || d != c)
    return sq_throwerror(v, "bad handle");
  sq_getinteger(v, 3, &c->last_arg);
  ++c->native_calls;
  return 0;
}

class HostEmbedding : public ::testing::Test {
 protected:
  void SetUp() override {
    v = sq_open(1024);
    sq_setforeignptr(v, &cap);
    sq_setprintfunc(v, host_print, host_error);
    sq_pushroottable(v);
    sqstd_seterrorhandlers(v);
    sqstd_register_iolib(v);
    sq_pushstring(v, "poke", -1);
    sq_newclosure(v, native_poke, 0);
    sq_newslot(v, -3, SQFalse);
  }
  void TearDown() override { sq_close(v); }

  std::string write_script(const char* name, const std::string& text) {
    std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Calls the root function `name` with the host handle and one integer.
  SQRESULT call_entry(const char* name, SQInteger arg) {
    SQInteger top = sq_gettop(v);
    sq_pushroottable(v);
    sq_pushstring(v, name, -1);
    if (SQ_FAILED(sq_get(v, -2))) {
      sq_settop(v, top);
      return SQ_ERROR;
    }
    sq_pushroottable(v);
    sq_pushuserpointer(v, &cap);
    sq_pushinteger(v, arg);
    SQRESULT r = sq_call(v, 3, SQFalse, SQTrue);
    sq_settop(v, top);
    return r;
  }

  HSQUIRRELVM v = nullptr;
  Captured cap;
};

TEST_F(HostEmbedding, RunsEntryFunctionsThatCallNatives) {
  std::string path = write_script("host_ok.nut",
                                  "function dump(d, n) { poke(d, n * 3); print(\"size \" + n + \"\\n\"); }\n");
  ASSERT_TRUE(SQ_SUCCEEDED(sqstd_dofile(v, path.c_str(), SQFalse, SQTrue))) << cap.err;
  ASSERT_TRUE(SQ_SUCCEEDED(call_entry("dump", 14)));
  EXPECT_EQ(cap.native_calls, 1);
  EXPECT_EQ(cap.last_arg, 42);
  EXPECT_EQ(cap.out, "size 14\n");
  EXPECT_EQ(cap.err, "");
  EXPECT_EQ(sq_gettop(v), 1);  // only the root table the host pushed
}

TEST_F(HostEmbedding, RuntimeErrorReportGoesToTheHostErrorFunction) {
  std::string path = write_script("host_fail.nut",
                                  "function check(d, n) {\n"
                                  "  local limit = 2.5;\n"
                                  "  if (n > limit) throw \"too big: \" + n;\n"
                                  "}\n");
  ASSERT_TRUE(SQ_SUCCEEDED(sqstd_dofile(v, path.c_str(), SQFalse, SQTrue)));
  EXPECT_TRUE(SQ_FAILED(call_entry("check", 7)));
  EXPECT_EQ(cap.err,
            "\nAN ERROR HAS OCCURED [too big: 7]\n\nCALLSTACK\n*FUNCTION [check()] " + path +
                " line [3]\n\nLOCALS\n[limit] 2.5\n[n] 7\n[d] USERPOINTER\n[this] TABLE\n");
  EXPECT_EQ(cap.out, "");
}

TEST_F(HostEmbedding, CompileErrorIsPrintedOnceAndReturnedAsFailure) {
  std::string path = write_script("host_broken.nut", "function f() {\n  return 1 +;\n}\n");
  EXPECT_TRUE(SQ_FAILED(sqstd_dofile(v, path.c_str(), SQFalse, SQTrue)));
  EXPECT_EQ(cap.err, path + " line = (2) column = (14) : error expression expected\n");
  sq_getlasterror(v);
  const SQChar* msg = nullptr;
  ASSERT_TRUE(SQ_SUCCEEDED(sq_getstring(v, -1, &msg)));
  EXPECT_STREQ(msg, "expression expected");
}

TEST_F(HostEmbedding, MissingFileFailsWithoutOutput) {
  EXPECT_TRUE(SQ_FAILED(sqstd_dofile(v, "no/such/script.nut", SQFalse, SQTrue)));
  sq_getlasterror(v);
  const SQChar* msg = nullptr;
  ASSERT_TRUE(SQ_SUCCEEDED(sq_getstring(v, -1, &msg)));
  EXPECT_STREQ(msg, "cannot open the file");
  EXPECT_EQ(cap.err, "");
}

}  // namespace
