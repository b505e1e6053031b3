#include "fuzz_vm.h"

#include "sqstdaux.h"
#include "sqstdblob.h"
#include "sqstdmath.h"
#include "sqstdstring.h"
#include "sqstdsystem.h"

namespace sqfuzz {
namespace {

void Discard(HSQUIRRELVM, const SQChar*, ...) {}

// A fuzzer may well spell `system("...")` or `remove("...")`.
const char* const kOutsideWorld[] = {"system", "remove", "rename"};

void RemoveRootSlot(HSQUIRRELVM v, const char* name) {
  sq_pushroottable(v);
  sq_pushstring(v, name, -1);
  sq_deleteslot(v, -2, SQFalse);
  sq_pop(v, 1);
}

}  // namespace

HSQUIRRELVM OpenVm() {
  HSQUIRRELVM v = sq_open(1024);
  sq_setprintfunc(v, Discard, Discard);
  // The error handlers walk the call stack and its locals: worth reaching too.
  sqstd_seterrorhandlers(v);
  sq_pushroottable(v);
  sqstd_register_bloblib(v);
  sqstd_register_mathlib(v);
  sqstd_register_stringlib(v);
  sqstd_register_systemlib(v);
  sq_pop(v, 1);
  for (const char* name : kOutsideWorld) RemoveRootSlot(v, name);
  sq_setinstructionbudget(v, kInstructionBudget);
  return v;
}

void CallTop(HSQUIRRELVM v) {
  sq_pushroottable(v);
  sq_call(v, 1, SQFalse, SQTrue);
  sq_settop(v, 0);
}

}  // namespace sqfuzz
