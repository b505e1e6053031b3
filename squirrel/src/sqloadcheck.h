// The checks a function read from a compiled-script stream must pass before
// the VM may run it.
#pragma once

#include "sqfuncproto.h"

// True when `fp` (whose nested functions have passed already) holds only what
// the compiler could have made as far as the VM relies on it without looking:
// known opcodes; registers inside the frame; constants, nested functions and
// outer variables that exist; jumps that land on an instruction; a last
// instruction that returns; names that are strings. What depends on the values
// at run time (the type an instruction meets, the traps a frame holds) the VM
// checks itself.
bool CheckLoadedFunction(const SQFunctionProto* fp);
