// Default delegate of integers, floats and bools.
#include "base_util.h"
#include "baselib.h"

using namespace sqbase;

static SQInteger number_tointeger(HSQUIRRELVM v) {
  sq_pushinteger(v, arg_int(v, 1));
  return 1;
}

static SQInteger number_tofloat(HSQUIRRELVM v) {
  if (sq_gettype(v, 1) == OT_FLOAT) {
    sq_push(v, 1);
    return 1;
  }
  sq_pushfloat(v, (SQFloat)arg_int(v, 1));
  return 1;
}

static SQInteger number_tochar(HSQUIRRELVM v) {
  SQChar c = (SQChar)arg_int(v, 1);
  sq_pushstring(v, &c, 1);
  return 1;
}

const SQRegFunction sq_number_delegate_funcs[] = {
    {"tointeger", number_tointeger, 1, "n|b"},
    {"tofloat", number_tofloat, 1, "n|b"},
    {"tostring", native_tostring, 1, "."},
    {"tochar", number_tochar, 1, "n|b"},
    {"weakref", native_weakref, 1, nullptr},
    {nullptr, nullptr, 0, nullptr},
};
