#include "core_fixture.h"

#include <cstdarg>
#include <cstdio>

std::string CoreTest::out;
std::string CoreTest::err;

namespace {
void Append(std::string& s, const SQChar* fmt, va_list ap) {
  char buf[4096];
  vsnprintf(buf, sizeof buf, fmt, ap);
  s += buf;
}
void PrintOut(HSQUIRRELVM, const SQChar* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Append(CoreTest::out, fmt, ap);
  va_end(ap);
}
void PrintErr(HSQUIRRELVM, const SQChar* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Append(CoreTest::err, fmt, ap);
  va_end(ap);
}
}  // namespace

void CoreTest::SetUp() {
  out.clear();
  err.clear();
  v = sq_open(1024);
  sq_setprintfunc(v, PrintOut, PrintErr);
}

void CoreTest::TearDown() {
  sq_close(v);
  v = nullptr;
}

bool CoreTest::Run(const std::string& src, bool raiseerror) {
  SQInteger top = sq_gettop(v);
  bool ok = SQ_SUCCEEDED(sq_compilebuffer(v, src.c_str(), (SQInteger)src.size(), "test", raiseerror));
  if (ok) {
    sq_pushroottable(v);
    ok = SQ_SUCCEEDED(sq_call(v, 1, SQFalse, raiseerror));
  }
  sq_settop(v, top);
  return ok;
}

std::string CoreTest::LastError() {
  sq_getlasterror(v);
  const SQChar* s = nullptr;
  std::string r;
  if (SQ_SUCCEEDED(sq_getstring(v, -1, &s))) r = s;
  sq_pop(v, 1);
  return r;
}

void CoreTest::PushGlobal(const char* name) {
  sq_pushroottable(v);
  sq_pushstring(v, name, -1);
  sq_get(v, -2);
  sq_remove(v, -2);
}
