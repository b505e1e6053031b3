#include "script_harness.h"

#include <cstdarg>
#include <cstdio>

static void append_formatted(std::string& to, const SQChar* fmt, va_list ap) {
  char buf[4096];
  vsnprintf(buf, sizeof buf, fmt, ap);
  to += buf;
}

ScriptHarness::ScriptHarness() : vm_(sq_open(1024)) {
  sq_setforeignptr(vm_, this);
  sq_setprintfunc(vm_, print_to_out, print_to_err);
}

ScriptHarness::~ScriptHarness() { sq_close(vm_); }

void ScriptHarness::print_to_out(HSQUIRRELVM v, const SQChar* fmt, ...) {
  auto* self = static_cast<ScriptHarness*>(sq_getforeignptr(v));
  va_list ap;
  va_start(ap, fmt);
  append_formatted(self->out_, fmt, ap);
  va_end(ap);
}

void ScriptHarness::print_to_err(HSQUIRRELVM v, const SQChar* fmt, ...) {
  auto* self = static_cast<ScriptHarness*>(sq_getforeignptr(v));
  va_list ap;
  va_start(ap, fmt);
  append_formatted(self->err_, fmt, ap);
  va_end(ap);
}

bool ScriptHarness::run(const std::string& source) {
  error_.clear();
  SQInteger top = sq_gettop(vm_);
  bool ok = SQ_SUCCEEDED(sq_compilebuffer(vm_, source.c_str(), (SQInteger)source.size(), "test", SQFalse));
  if (ok) {
    sq_pushroottable(vm_);
    ok = SQ_SUCCEEDED(sq_call(vm_, 1, SQFalse, SQFalse));
  }
  if (!ok) {
    sq_getlasterror(vm_);
    const SQChar* s = nullptr;
    if (SQ_SUCCEEDED(sq_tostring(vm_, -1)) && SQ_SUCCEEDED(sq_getstring(vm_, -1, &s))) error_ = s;
  }
  sq_settop(vm_, top);
  return ok;
}
