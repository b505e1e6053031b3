// Small helpers shared by the standard libraries.
#pragma once

#include <new>

#include "squirrel.h"

namespace sqstd_util {

// Adds each function of the null-terminated list to the table or class at the
// top of the stack, with its parameter check and its name.
void register_functions(HSQUIRRELVM v, const SQRegFunction* funcs);

// Wraps a native that allocates with the C++ library, so that running out of
// memory becomes a script error instead of an exception thrown through the VM.
template <SQFUNCTION F>
SQInteger guarded(HSQUIRRELVM v) {
  try {
    return F(v);
  } catch (const std::bad_alloc&) {
    return sq_throwerror(v, "out of memory");
  }
}

}  // namespace sqstd_util
