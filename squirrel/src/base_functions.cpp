// The global functions and constants of the base library.
#include "base_util.h"
#include "baselib.h"

using namespace sqbase;

// Writes the argument's string form through one of the VM's output functions,
// with no newline added.
static SQInteger write_through(HSQUIRRELVM v, SQPRINTFUNCTION out) {
  if (SQ_FAILED(sq_tostring(v, 2))) return SQ_ERROR;
  const SQChar* s = "";
  sq_getstring(v, -1, &s);
  if (out) out(v, "%s", s);
  return 0;
}

static SQInteger base_print(HSQUIRRELVM v) { return write_through(v, sq_getprintfunc(v)); }
static SQInteger base_error(HSQUIRRELVM v) { return write_through(v, sq_geterrorfunc(v)); }

// Squirrel 3.1 accepts a message argument but always raises the same text.
static SQInteger base_assert(HSQUIRRELVM v) {
  SQBool ok = SQFalse;
  sq_tobool(v, 2, &ok);
  if (!ok) return sq_throwerror(v, "assertion failed");
  return 0;
}

static SQInteger base_array(HSQUIRRELVM v) {
  SQInteger n = arg_int(v, 2);
  if (n < 0) return sq_throwerror(v, "negative size");
  sq_newarray(v, n);
  if (sq_gettop(v) >= 4 && sq_gettype(v, 3) != OT_NULL) {
    for (SQInteger i = 0; i < n; i++) {
      sq_pushinteger(v, i);
      sq_push(v, 3);
      if (SQ_FAILED(sq_rawset(v, -3))) return SQ_ERROR;
    }
  }
  return 1;
}

static SQInteger base_type(HSQUIRRELVM v) {
  sq_pushstring(v, type_name(sq_gettype(v, 2)), -1);
  return 1;
}

static SQInteger base_getroottable(HSQUIRRELVM v) {
  sq_pushroottable(v);
  return 1;
}

// Answers the table it replaces.
static SQInteger base_setroottable(HSQUIRRELVM v) {
  sq_pushroottable(v);
  sq_push(v, 2);
  if (SQ_FAILED(sq_setroottable(v))) return SQ_ERROR;
  return 1;
}

static SQInteger base_getconsttable(HSQUIRRELVM v) {
  sq_pushconsttable(v);
  return 1;
}

static SQInteger base_setconsttable(HSQUIRRELVM v) {
  sq_pushconsttable(v);
  sq_push(v, 2);
  if (SQ_FAILED(sq_setconsttable(v))) return SQ_ERROR;
  return 1;
}

// A compile error only raises: the compiler-error handler stays silent.
static SQInteger base_compilestring(HSQUIRRELVM v) {
  const SQChar* src = "";
  sq_getstring(v, 2, &src);
  const SQChar* name = "unnamedbuffer";
  if (sq_gettop(v) >= 3) sq_getstring(v, 3, &name);
  if (SQ_FAILED(sq_compilebuffer(v, src, sq_getsize(v, 2), name, SQFalse))) return SQ_ERROR;
  return 1;
}

static SQInteger base_collectgarbage(HSQUIRRELVM v) {
  sq_pushinteger(v, sq_collectgarbage(v));
  return 1;
}

static SQInteger base_resurrectunreachable(HSQUIRRELVM v) {
  if (SQ_FAILED(sq_resurrectunreachable(v))) return SQ_ERROR;
  return 1;
}

// Level 0 is callee() itself; 1 is the function that called it.
static SQInteger base_callee(HSQUIRRELVM v) {
  if (SQ_FAILED(sq_getcalleeat(v, 1))) return SQ_ERROR;
  return 1;
}

// The value handed to whoever resumed the thread is the one on top.
static SQInteger base_suspend(HSQUIRRELVM v) {
  if (sq_gettop(v) >= 2)
    sq_push(v, 2);
  else
    sq_pushnull(v);
  return sq_suspendvm(v);
}

// The new thread keeps its function at the bottom of its stack until called.
static SQInteger base_newthread(HSQUIRRELVM v) {
  HSQUIRRELVM t = sq_newthread(v, 1024);
  if (!t) return sq_throwerror(v, "cannot create a thread");
  sq_move(t, v, 2);
  return 1;
}

static SQInteger base_getstackinfos(HSQUIRRELVM v) {
  if (!push_stack_infos(v, v, arg_int(v, 2))) return 0;
  return 1;
}

static SQInteger base_seterrorhandler(HSQUIRRELVM v) {
  sq_push(v, 2);
  sq_seterrorhandler(v);
  return 0;
}

static SQInteger base_setdebughook(HSQUIRRELVM v) {
  sq_push(v, 2);
  sq_setdebughook(v);
  return 0;
}

static SQInteger base_enabledebuginfo(HSQUIRRELVM v) {
  SQBool on = SQFalse;
  sq_tobool(v, 2, &on);
  sq_enabledebuginfo(v, on);
  return 0;
}

static const SQRegFunction base_funcs[] = {
    {"seterrorhandler", base_seterrorhandler, 2, nullptr},
    {"setdebughook", base_setdebughook, 2, nullptr},
    {"enabledebuginfo", base_enabledebuginfo, 2, nullptr},
    {"getstackinfos", base_getstackinfos, 2, ".n"},
    {"getroottable", base_getroottable, 1, nullptr},
    {"setroottable", base_setroottable, 2, nullptr},
    {"getconsttable", base_getconsttable, 1, nullptr},
    {"setconsttable", base_setconsttable, 2, nullptr},
    {"assert", base_assert, -2, nullptr},
    {"print", base_print, 2, nullptr},
    {"error", base_error, 2, nullptr},
    {"compilestring", base_compilestring, -2, ".ss"},
    {"newthread", base_newthread, 2, ".c"},
    {"suspend", base_suspend, -1, nullptr},
    {"array", base_array, -2, ".n"},
    {"type", base_type, 2, nullptr},
    {"callee", base_callee, 0, nullptr},
    {"collectgarbage", base_collectgarbage, 0, nullptr},
    {"resurrectunreachable", base_resurrectunreachable, 0, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

static void set_constant(HSQUIRRELVM v, const char* name) {
  sq_pushstring(v, name, -1);
  sq_push(v, -2);
  sq_newslot(v, -4, SQFalse);
  sq_poptop(v);
}

void sq_base_register(HSQUIRRELVM v) {
  for (const SQRegFunction* f = base_funcs; f->name; f++) {
    sq_pushstring(v, f->name, -1);
    sq_newclosure(v, f->f, 0);
    sq_setnativeclosurename(v, -1, f->name);
    if (f->nparamscheck != 0 || f->typemask) sq_setparamscheck(v, f->nparamscheck, f->typemask);
    sq_newslot(v, -3, SQFalse);
  }
  sq_pushstring(v, SQUIRREL_VERSION, -1);
  set_constant(v, "_version_");
  sq_pushinteger(v, SQUIRREL_VERSION_NUMBER);
  set_constant(v, "_versionnumber_");
  sq_pushinteger(v, (SQInteger)sizeof(SQChar));
  set_constant(v, "_charsize_");
  sq_pushinteger(v, (SQInteger)sizeof(SQInteger));
  set_constant(v, "_intsize_");
  sq_pushinteger(v, (SQInteger)sizeof(SQFloat));
  set_constant(v, "_floatsize_");
}
