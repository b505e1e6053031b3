// Default delegate of closures and native closures.
#include "base_util.h"
#include "baselib.h"

using namespace sqbase;

// Stack on entry: the function, then the environment and the arguments.
static SQInteger call_with_stack_args(HSQUIRRELVM v, SQBool raiseerror) {
  if (sq_gettop(v) == 1) sq_pushroottable(v);
  if (SQ_FAILED(sq_call(v, sq_gettop(v) - 1, SQTrue, raiseerror))) return SQ_ERROR;
  return 1;
}

static SQInteger closure_call(HSQUIRRELVM v) { return call_with_stack_args(v, SQTrue); }
static SQInteger closure_pcall(HSQUIRRELVM v) { return call_with_stack_args(v, SQFalse); }

// The array holds the environment at [0] and the arguments after it.
static SQInteger call_with_array_args(HSQUIRRELVM v, SQBool raiseerror) {
  SQInteger n = sq_getsize(v, 2);
  for (SQInteger i = 0; i < n; i++) {
    sq_pushinteger(v, i);
    if (SQ_FAILED(sq_rawget(v, 2))) return SQ_ERROR;
  }
  sq_remove(v, 2);
  return call_with_stack_args(v, raiseerror);
}

static SQInteger closure_acall(HSQUIRRELVM v) { return call_with_array_args(v, SQTrue); }
static SQInteger closure_pacall(HSQUIRRELVM v) { return call_with_array_args(v, SQFalse); }

static SQInteger closure_bindenv(HSQUIRRELVM v) {
  sq_push(v, 2);
  if (SQ_FAILED(sq_bindenv(v, 1))) return SQ_ERROR;
  return 1;
}

static SQInteger closure_setroot(HSQUIRRELVM v) {
  sq_push(v, 2);
  if (SQ_FAILED(sq_setclosureroot(v, 1))) return SQ_ERROR;
  return 0;
}

static SQInteger closure_getroot(HSQUIRRELVM v) {
  if (SQ_FAILED(sq_getclosureroot(v, 1))) return SQ_ERROR;
  return 1;
}

// A variadic function lists `vargv` among its parameters, before "...", as it
// is one of them; a native without a type mask has a null typecheck.
static SQInteger closure_getinfos(HSQUIRRELVM v) {
  if (SQ_FAILED(sq_getclosureinfos(v, 1))) return SQ_ERROR;
  SQInteger infos = sq_gettop(v);
  const char* list = sq_gettype(v, 1) == OT_CLOSURE ? "parameters" : "typecheck";
  sq_pushstring(v, list, -1);
  if (SQ_FAILED(sq_rawget(v, infos))) return 1;
  SQInteger n = sq_getsize(v, -1);
  if (sq_gettype(v, 1) == OT_CLOSURE) {
    sq_pushstring(v, "varargs", -1);
    SQInteger varargs = 0;
    if (SQ_SUCCEEDED(sq_rawget(v, infos))) {
      sq_getinteger(v, -1, &varargs);
      sq_poptop(v);
    }
    if (varargs && n > 0) {
      sq_pushstring(v, "vargv", -1);
      sq_arrayinsert(v, -2, n - 1);
    }
  } else if (n == 0) {
    sq_pushstring(v, "typecheck", -1);
    sq_pushnull(v);
    sq_rawset(v, infos);
  }
  sq_settop(v, infos);
  return 1;
}

const SQRegFunction sq_closure_delegate_funcs[] = {
    {"call", closure_call, -1, "c"},
    {"pcall", closure_pcall, -1, "c"},
    {"acall", closure_acall, 2, "ca"},
    {"pacall", closure_pacall, 2, "ca"},
    {"weakref", native_weakref, 1, nullptr},
    {"tostring", native_tostring, 1, "."},
    {"bindenv", closure_bindenv, 2, "c x|y|t"},
    {"getinfos", closure_getinfos, 1, "c"},
    {"setroot", closure_setroot, 2, "ct"},
    {"getroot", closure_getroot, 1, "c"},
    {nullptr, nullptr, 0, nullptr},
};
