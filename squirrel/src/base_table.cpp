// Default delegate of tables.
#include "base_util.h"
#include "baselib.h"

using namespace sqbase;

static SQInteger table_len(HSQUIRRELVM v) {
  sq_pushinteger(v, sq_getsize(v, 1));
  return 1;
}

// Deleting a missing key is not an error: it answers null.
static SQInteger table_rawdelete(HSQUIRRELVM v) {
  if (!raw_lookup(v, 2)) return 0;
  sq_poptop(v);
  sq_push(v, 2);
  if (SQ_FAILED(sq_rawdeleteslot(v, 1, SQTrue))) return SQ_ERROR;
  return 1;
}

static SQInteger table_clear(HSQUIRRELVM v) {
  if (SQ_FAILED(sq_clear(v, 1))) return SQ_ERROR;
  return 0;
}

static SQInteger table_setdelegate(HSQUIRRELVM v) {
  sq_push(v, 2);
  if (SQ_FAILED(sq_setdelegate(v, 1))) return SQ_ERROR;
  sq_push(v, 1);
  return 1;
}

static SQInteger table_getdelegate(HSQUIRRELVM v) {
  if (SQ_FAILED(sq_getdelegate(v, 1))) return SQ_ERROR;
  return 1;
}

const SQRegFunction sq_table_delegate_funcs[] = {
    {"len", table_len, 1, "t"},
    {"rawget", native_rawget, 2, "t"},
    {"rawset", native_rawset, 3, "t"},
    {"rawdelete", table_rawdelete, 2, "t"},
    {"rawin", native_rawin, 2, "t"},
    {"weakref", native_weakref, 1, nullptr},
    {"tostring", native_tostring, 1, "."},
    {"clear", table_clear, 1, "."},
    {"setdelegate", table_setdelegate, 2, ".t|o"},
    {"getdelegate", table_getdelegate, 1, "."},
    {nullptr, nullptr, 0, nullptr},
};
