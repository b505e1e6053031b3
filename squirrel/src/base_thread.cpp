// Default delegates of threads and generators.
#include "base_util.h"
#include "baselib.h"
#include "sqvm.h"

using namespace sqbase;

static const char* state_name(SQInteger state) {
  switch (state) {
    case SQ_VMSTATE_IDLE: return "idle";
    case SQ_VMSTATE_RUNNING: return "running";
    case SQ_VMSTATE_SUSPENDED: return "suspended";
  }
  return "unknown";
}

static HSQUIRRELVM this_thread(HSQUIRRELVM v) {
  HSQUIRRELVM t = nullptr;
  sq_getthread(v, 1, &t);
  return t;
}

// Hands the thread's result (on its top) to v, or rethrows its error in v.
// The thread keeps only its function at the bottom once it has finished, so
// it can be called again.
static SQInteger finish(HSQUIRRELVM v, HSQUIRRELVM t, SQRESULT r) {
  if (SQ_FAILED(r)) {
    sq_getlasterror(t);
    sq_move(v, t, -1);
    sq_settop(t, 1);
    return sq_throwobject(v);
  }
  sq_move(v, t, -1);
  sq_poptop(t);
  if (sq_getvmstate(t) == SQ_VMSTATE_IDLE) sq_settop(t, 1);
  return 1;
}

static SQInteger thread_call(HSQUIRRELVM v) {
  HSQUIRRELVM t = this_thread(v);
  SQInteger state = sq_getvmstate(t);
  if (state != SQ_VMSTATE_IDLE) return throwf(v, "cannot call a %s thread", state_name(state));
  if (sq_gettop(t) < 1) return sq_throwerror(v, "the thread has no function to call");
  SQInteger n = sq_gettop(v);
  sq_pushroottable(t);
  for (SQInteger i = 2; i <= n; i++) sq_move(t, v, i);
  SQBudgetLoan loan(v, t);
  return finish(v, t, sq_call(t, n, SQTrue, SQTrue));
}

static SQInteger thread_wakeup(HSQUIRRELVM v) {
  HSQUIRRELVM t = this_thread(v);
  SQInteger state = sq_getvmstate(t);
  if (state != SQ_VMSTATE_SUSPENDED) return throwf(v, "cannot wakeup a %s thread", state_name(state));
  SQBool has_value = sq_gettop(v) >= 2 ? SQTrue : SQFalse;
  if (has_value) sq_move(t, v, 2);
  SQBudgetLoan loan(v, t);
  return finish(v, t, sq_wakeupvm(t, has_value, SQTrue, SQTrue, SQFalse));
}

// Resumes the thread by raising `error` at its suspend point. An error the
// thread lets through reaches the caller unless propagate is false, in which
// case the call just returns null.
static SQInteger thread_wakeupthrow(HSQUIRRELVM v) {
  HSQUIRRELVM t = this_thread(v);
  SQInteger state = sq_getvmstate(t);
  if (state != SQ_VMSTATE_SUSPENDED) return throwf(v, "cannot wakeup a %s thread", state_name(state));
  SQBool propagate = SQTrue;
  if (sq_gettop(v) >= 3) sq_getbool(v, 3, &propagate);
  sq_move(t, v, 2);
  sq_throwobject(t);
  SQBudgetLoan loan(v, t);
  SQRESULT r = sq_wakeupvm(t, SQFalse, SQTrue, SQTrue, SQTrue);
  if (SQ_FAILED(r) && !propagate) {
    sq_settop(t, 1);
    return 0;
  }
  return finish(v, t, r);
}

static SQInteger thread_getstatus(HSQUIRRELVM v) {
  const char* name = state_name(sq_getvmstate(this_thread(v)));
  sq_pushstring(v, name, -1);
  return 1;
}

static SQInteger thread_getstackinfos(HSQUIRRELVM v) {
  if (!push_stack_infos(v, this_thread(v), arg_int(v, 2))) return 0;
  return 1;
}

const SQRegFunction sq_thread_delegate_funcs[] = {
    {"call", thread_call, -1, "v"},
    {"wakeup", thread_wakeup, -1, "v"},
    {"wakeupthrow", thread_wakeupthrow, -2, "v.b"},
    {"getstatus", thread_getstatus, 1, "v"},
    {"weakref", native_weakref, 1, nullptr},
    {"tostring", native_tostring, 1, "."},
    {"getstackinfos", thread_getstackinfos, 2, "vn"},
    {nullptr, nullptr, 0, nullptr},
};

static SQInteger generator_getstatus(HSQUIRRELVM v) {
  SQInteger state = -1;
  if (SQ_FAILED(sq_getgeneratorstate(v, 1, &state))) return SQ_ERROR;
  static const char* const names[] = {"dead", "suspended", "running"};
  if (state < 0 || state > 2) return sq_throwerror(v, "unknown generator state");
  sq_pushstring(v, names[state], -1);
  return 1;
}

const SQRegFunction sq_generator_delegate_funcs[] = {
    {"getstatus", generator_getstatus, 1, "g"},
    {"weakref", native_weakref, 1, nullptr},
    {"tostring", native_tostring, 1, "."},
    {nullptr, nullptr, 0, nullptr},
};
