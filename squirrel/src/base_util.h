// Helpers shared by the base library's files: argument reading, error raising,
// and the natives that several types' delegates have in common.
#pragma once

#include "squirrel.h"

namespace sqbase {

// Raises an error with a printf-style message; returns SQ_ERROR for `return`.
SQRESULT throwf(HSQUIRRELVM v, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// The type name that `type()` and error messages use, without metamethods.
const char* type_name(SQObjectType t);

// Converts as a C cast does on the machines the reference runs on: values
// outside the integer range (and NaN) give the integer minimum instead of UB.
SQInteger float_to_int(SQFloat f);

// Integer value of an integer, float or bool at idx; 0 for any other type.
SQInteger arg_int(HSQUIRRELVM v, SQInteger idx);

// Resolves slice(start[, end]) arguments at start_idx for a sequence of `len`
// items, counting negative indices from the end. Raises and returns false on
// bad indices.
bool slice_bounds(HSQUIRRELVM v, SQInteger start_idx, SQInteger len, SQInteger* from, SQInteger* to);

// Equality as the `==` operator sees it for plain values: numbers by value,
// strings by content, everything else by identity.
bool same_value(HSQUIRRELVM v, SQInteger a, SQInteger b);

// Pushes this[key] (key at key_idx) without delegation; false when missing.
bool raw_lookup(HSQUIRRELVM v, SQInteger key_idx);

// Pops the value on top of the stack into table[key] (table at an absolute index).
void set_slot(HSQUIRRELVM v, SQInteger table, const char* key);

// Pushes the table getstackinfos() answers for call level `level` of
// `target` (v itself or one of its threads); pushes nothing and returns false
// when there is no such level.
bool push_stack_infos(HSQUIRRELVM v, HSQUIRRELVM target, SQInteger level);

// Natives that several delegates share; `this` is at index 1.
SQInteger native_tostring(HSQUIRRELVM v);
SQInteger native_weakref(HSQUIRRELVM v);
SQInteger native_rawget(HSQUIRRELVM v);
SQInteger native_rawset(HSQUIRRELVM v);
SQInteger native_rawin(HSQUIRRELVM v);

}  // namespace sqbase
