// The standard error handlers. Everything goes through the VM's error
// function, so a host that installs its own print and error functions
// receives the same lines the command-line interpreter shows.
#include <cstdio>

#include "sqstdaux.h"

namespace {

// Stack levels whose locals the report lists; level 0 is the handler itself.
const SQInteger kLocalsLevels = 10;

const char* type_label(SQObjectType t) {
  switch (t) {
    case OT_TABLE: return "TABLE";
    case OT_ARRAY: return "ARRAY";
    case OT_CLOSURE: return "CLOSURE";
    case OT_NATIVECLOSURE: return "NATIVECLOSURE";
    case OT_GENERATOR: return "GENERATOR";
    case OT_USERDATA: return "USERDATA";
    case OT_USERPOINTER: return "USERPOINTER";
    case OT_THREAD: return "THREAD";
    case OT_CLASS: return "CLASS";
    case OT_INSTANCE: return "INSTANCE";
    case OT_WEAKREF: return "WEAKREF";
    case OT_FUNCPROTO: return "FUNCPROTO";
    case OT_OUTER: return "OUTER";
    default: return "UNKNOWN";
  }
}

// Prints one local: the value is on top of the stack.
void print_local(HSQUIRRELVM v, SQPRINTFUNCTION pf, const SQChar* name) {
  switch (sq_gettype(v, -1)) {
    case OT_NULL: pf(v, "[%s] NULL\n", name); break;
    case OT_INTEGER: {
      SQInteger i = 0;
      sq_getinteger(v, -1, &i);
      pf(v, "[%s] %d\n", name, i);
      break;
    }
    case OT_FLOAT: {
      SQFloat f = 0;
      sq_getfloat(v, -1, &f);
      pf(v, "[%s] %.14g\n", name, static_cast<double>(f));
      break;
    }
    case OT_STRING: {
      const SQChar* s = "";
      sq_getstring(v, -1, &s);
      pf(v, "[%s] \"%s\"\n", name, s);
      break;
    }
    case OT_BOOL: {
      SQBool b = SQFalse;
      sq_getbool(v, -1, &b);
      pf(v, "[%s] %s\n", name, b ? "true" : "false");
      break;
    }
    default: pf(v, "[%s] %s\n", name, type_label(sq_gettype(v, -1))); break;
  }
}

SQInteger runtime_error_handler(HSQUIRRELVM v) {
  SQPRINTFUNCTION pf = sq_geterrorfunc(v);
  if (!pf) return 0;
  const SQChar* msg = "unknown";
  if (sq_gettop(v) >= 2 && sq_gettype(v, 2) == OT_STRING) sq_getstring(v, 2, &msg);
  pf(v, "\nAN ERROR HAS OCCURED [%s]\n", msg);
  sqstd_printcallstack(v);
  return 0;
}

void compile_error_handler(HSQUIRRELVM v, const SQChar* desc, const SQChar* source, SQInteger line,
                           SQInteger column) {
  SQPRINTFUNCTION pf = sq_geterrorfunc(v);
  if (pf) pf(v, "%s line = (%d) column = (%d) : error %s\n", source, line, column, desc);
}

}  // namespace

extern "C" {

// Level 0 is the handler itself, so the report starts at level 1.
void sqstd_printcallstack(HSQUIRRELVM v) {
  SQPRINTFUNCTION pf = sq_geterrorfunc(v);
  if (!pf) return;
  SQStackInfos si;
  pf(v, "\nCALLSTACK\n");
  for (SQInteger level = 1; SQ_SUCCEEDED(sq_stackinfos(v, level, &si)); ++level) {
    const SQChar* fn = si.funcname ? si.funcname : "unknown";
    const SQChar* src = si.source ? si.source : (si.line == -1 ? "NATIVE" : "unknown");
    pf(v, "*FUNCTION [%s()] %s line [%d]\n", fn, src, si.line);
  }
  pf(v, "\nLOCALS\n");
  // Locals are shown for the innermost frames only, so a deep recursion does
  // not bury the report.
  for (SQInteger level = 1; level < kLocalsLevels && SQ_SUCCEEDED(sq_stackinfos(v, level, &si)); ++level) {
    for (SQUnsignedInteger seq = 0;; ++seq) {
      const SQChar* name = sq_getlocal(v, static_cast<SQUnsignedInteger>(level), seq);
      if (!name) break;
      print_local(v, pf, name);
      sq_pop(v, 1);
    }
  }
}

void sqstd_seterrorhandlers(HSQUIRRELVM v) {
  sq_setcompilererrorhandler(v, compile_error_handler);
  sq_newclosure(v, runtime_error_handler, 0);
  sq_seterrorhandler(v);
}

}  // extern "C"
