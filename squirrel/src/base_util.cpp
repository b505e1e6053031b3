#include "base_util.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace sqbase {

SQRESULT throwf(HSQUIRRELVM v, const char* fmt, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  return sq_throwerror(v, buf);
}

const char* type_name(SQObjectType t) {
  switch (t) {
    case OT_NULL: return "null";
    case OT_INTEGER: return "integer";
    case OT_FLOAT: return "float";
    case OT_BOOL: return "bool";
    case OT_STRING: return "string";
    case OT_TABLE: return "table";
    case OT_ARRAY: return "array";
    case OT_USERDATA: return "userdata";
    case OT_CLOSURE:
    case OT_NATIVECLOSURE:
    case OT_FUNCPROTO: return "function";
    case OT_GENERATOR: return "generator";
    case OT_USERPOINTER: return "userpointer";
    case OT_THREAD: return "thread";
    case OT_CLASS: return "class";
    case OT_INSTANCE: return "instance";
    case OT_WEAKREF: return "weakref";
    case OT_OUTER: return "outer";
  }
  return "unknown";
}

SQInteger float_to_int(SQFloat f) {
  // 2^31 is exactly representable as a float; anything at or beyond it (or NaN)
  // is what the x86 truncating conversion reports as "integer indefinite".
  if (!(f >= -2147483648.0f) || !(f < 2147483648.0f)) return (SQInteger)0x80000000u;
  return (SQInteger)f;
}

SQInteger arg_int(HSQUIRRELVM v, SQInteger idx) {
  switch (sq_gettype(v, idx)) {
    case OT_INTEGER: {
      SQInteger i = 0;
      sq_getinteger(v, idx, &i);
      return i;
    }
    case OT_FLOAT: {
      SQFloat f = 0;
      sq_getfloat(v, idx, &f);
      return float_to_int(f);
    }
    case OT_BOOL: {
      SQBool b = SQFalse;
      sq_getbool(v, idx, &b);
      return b ? 1 : 0;
    }
    default: return 0;
  }
}

bool slice_bounds(HSQUIRRELVM v, SQInteger start_idx, SQInteger len, SQInteger* from, SQInteger* to) {
  SQInteger top = sq_gettop(v);
  SQInteger s = top >= start_idx ? arg_int(v, start_idx) : 0;
  SQInteger e = top >= start_idx + 1 ? arg_int(v, start_idx + 1) : len;
  if (s < 0) s += len;
  if (e < 0) e += len;
  if (e < s) {
    sq_throwerror(v, "wrong indexes");
    return false;
  }
  if (e > len || s < 0) {
    sq_throwerror(v, "slice out of range");
    return false;
  }
  *from = s;
  *to = e;
  return true;
}

static SQFloat as_float(HSQUIRRELVM v, SQInteger idx) {
  if (sq_gettype(v, idx) == OT_FLOAT) {
    SQFloat f = 0;
    sq_getfloat(v, idx, &f);
    return f;
  }
  SQInteger i = 0;
  sq_getinteger(v, idx, &i);
  return (SQFloat)i;
}

bool same_value(HSQUIRRELVM v, SQInteger a, SQInteger b) {
  SQObjectType ta = sq_gettype(v, a), tb = sq_gettype(v, b);
  if ((ta & SQOBJECT_NUMERIC) && (tb & SQOBJECT_NUMERIC)) {
    if (ta == OT_INTEGER && tb == OT_INTEGER) return arg_int(v, a) == arg_int(v, b);
    return as_float(v, a) == as_float(v, b);
  }
  if (ta != tb) return false;
  switch (ta) {
    case OT_NULL: return true;
    case OT_BOOL: return arg_int(v, a) == arg_int(v, b);
    case OT_STRING: {
      const SQChar *sa = nullptr, *sb = nullptr;
      sq_getstring(v, a, &sa);
      sq_getstring(v, b, &sb);
      SQInteger la = sq_getsize(v, a), lb = sq_getsize(v, b);
      return la == lb && memcmp(sa, sb, (size_t)la) == 0;
    }
    default: {
      HSQOBJECT oa, ob;
      sq_getstackobj(v, a, &oa);
      sq_getstackobj(v, b, &ob);
      if (ISREFCOUNTED(ta)) return oa._unVal.pRefCounted == ob._unVal.pRefCounted;
      return oa._unVal.pUserPointer == ob._unVal.pUserPointer;
    }
  }
}

bool raw_lookup(HSQUIRRELVM v, SQInteger key_idx) {
  SQInteger top = sq_gettop(v);
  sq_push(v, key_idx);
  if (SQ_FAILED(sq_rawget(v, 1))) {
    sq_settop(v, top);
    sq_reseterror(v);
    return false;
  }
  return true;
}

void set_slot(HSQUIRRELVM v, SQInteger table, const char* key) {
  sq_pushstring(v, key, -1);
  sq_push(v, -2);
  sq_newslot(v, table, SQFalse);
  sq_poptop(v);
}

bool push_stack_infos(HSQUIRRELVM v, HSQUIRRELVM target, SQInteger level) {
  SQStackInfos si;
  if (level < 0 || SQ_FAILED(sq_stackinfos(target, level, &si))) return false;
  sq_newtable(v);
  SQInteger table = sq_gettop(v);
  sq_pushstring(v, si.funcname ? si.funcname : "unknown", -1);
  set_slot(v, table, "func");
  sq_pushstring(v, si.source ? si.source : "unknown", -1);
  set_slot(v, table, "src");
  sq_pushinteger(v, si.line);
  set_slot(v, table, "line");
  sq_newtable(v);
  SQInteger locals = sq_gettop(v);
  for (SQUnsignedInteger seq = 0;; seq++) {
    const SQChar* name = sq_getlocal(target, (SQUnsignedInteger)level, seq);
    if (!name) break;
    if (target != v) {
      sq_move(v, target, -1);
      sq_poptop(target);
    }
    set_slot(v, locals, name);
  }
  set_slot(v, table, "locals");
  sq_settop(v, table);
  return true;
}

SQInteger native_tostring(HSQUIRRELVM v) {
  if (SQ_FAILED(sq_tostring(v, 1))) return SQ_ERROR;
  return 1;
}

SQInteger native_weakref(HSQUIRRELVM v) {
  sq_weakref(v, 1);
  return 1;
}

SQInteger native_rawget(HSQUIRRELVM v) {
  if (!raw_lookup(v, 2)) return sq_throwerror(v, "the index doesn't exist");
  return 1;
}

SQInteger native_rawset(HSQUIRRELVM v) {
  sq_push(v, 2);
  sq_push(v, 3);
  if (SQ_FAILED(sq_rawset(v, 1))) return SQ_ERROR;
  return 0;
}

SQInteger native_rawin(HSQUIRRELVM v) {
  bool found = raw_lookup(v, 2);
  sq_pushbool(v, found ? SQTrue : SQFalse);
  return 1;
}

}  // namespace sqbase
