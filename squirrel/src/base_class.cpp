// Default delegates of classes, instances and weak references.
#include "base_util.h"
#include "baselib.h"

using namespace sqbase;

// getattributes(null) answers the class's own attributes.
static SQInteger class_getattributes(HSQUIRRELVM v) {
  sq_push(v, 2);
  if (SQ_FAILED(sq_getattributes(v, 1))) return SQ_ERROR;
  return 1;
}

// Answers the attributes the member had before.
static SQInteger class_setattributes(HSQUIRRELVM v) {
  sq_push(v, 2);
  sq_push(v, 3);
  if (SQ_FAILED(sq_setattributes(v, 1))) return SQ_ERROR;
  return 1;
}

// An instance whose constructor has not run.
static SQInteger class_instance(HSQUIRRELVM v) {
  if (SQ_FAILED(sq_createinstance(v, 1))) return SQ_ERROR;
  return 1;
}

static SQInteger class_getbase(HSQUIRRELVM v) {
  if (SQ_FAILED(sq_getbase(v, 1))) return SQ_ERROR;
  return 1;
}

// newmember(key, value[, attributes[, static]])
template <SQRESULT (*Add)(HSQUIRRELVM, SQInteger, SQBool)>
static SQInteger class_addmember(HSQUIRRELVM v) {
  SQInteger top = sq_gettop(v);
  SQBool is_static = SQFalse;
  if (top >= 5) sq_tobool(v, 5, &is_static);
  sq_push(v, 2);
  sq_push(v, 3);
  if (top >= 4)
    sq_push(v, 4);
  else
    sq_pushnull(v);
  if (SQ_FAILED(Add(v, 1, is_static))) return SQ_ERROR;
  return 0;
}

const SQRegFunction sq_class_delegate_funcs[] = {
    {"getattributes", class_getattributes, 2, "y."},
    {"setattributes", class_setattributes, 3, "y.."},
    {"rawget", native_rawget, 2, "y"},
    {"rawset", native_rawset, 3, "y"},
    {"rawin", native_rawin, 2, "y"},
    {"weakref", native_weakref, 1, nullptr},
    {"tostring", native_tostring, 1, "."},
    {"instance", class_instance, 1, "y"},
    {"getbase", class_getbase, 1, "y"},
    {"newmember", class_addmember<sq_newmember>, -3, "y"},
    {"rawnewmember", class_addmember<sq_rawnewmember>, -3, "y"},
    {nullptr, nullptr, 0, nullptr},
};

static SQInteger instance_getclass(HSQUIRRELVM v) {
  if (SQ_FAILED(sq_getclass(v, 1))) return SQ_ERROR;
  return 1;
}

const SQRegFunction sq_instance_delegate_funcs[] = {
    {"getclass", instance_getclass, 1, "x"},
    {"rawget", native_rawget, 2, "x"},
    {"rawset", native_rawset, 3, "x"},
    {"rawin", native_rawin, 2, "x"},
    {"weakref", native_weakref, 1, nullptr},
    {"tostring", native_tostring, 1, "."},
    {nullptr, nullptr, 0, nullptr},
};

static SQInteger weakref_ref(HSQUIRRELVM v) {
  if (SQ_FAILED(sq_getweakrefval(v, 1))) return SQ_ERROR;
  return 1;
}

const SQRegFunction sq_weakref_delegate_funcs[] = {
    {"ref", weakref_ref, 1, "."},
    {"weakref", native_weakref, 1, nullptr},
    {"tostring", native_tostring, 1, "."},
    {nullptr, nullptr, 0, nullptr},
};
