// The native functions a mapper script may call, and which of them each
// Operation registers.
#pragma once

#include "squirrel.h"

// Registers the natives of `operation` (an Operation) in the VM's root table.
void register_natives(HSQUIRRELVM vm, int operation);
