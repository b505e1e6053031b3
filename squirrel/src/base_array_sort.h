// The array delegate's sort, kept apart because it reaches into the VM.
#pragma once

#include "squirrel.h"

namespace sqbase {

// array.sort([compare]): `this` (the array) at index 1, the compare function,
// when given, at index 2.
SQInteger array_sort(HSQUIRRELVM v);

}  // namespace sqbase
