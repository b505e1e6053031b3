// Small helpers shared by the standard libraries.
#pragma once

#include "squirrel.h"

namespace sqstd_util {

// Adds each function of the null-terminated list to the table or class at the
// top of the stack, with its parameter check and its name.
void register_functions(HSQUIRRELVM v, const SQRegFunction* funcs);

}  // namespace sqstd_util
