// The VM both fuzz targets run their input in: the standard libraries a host
// would register, minus everything that reaches the file system, the shell or
// the terminal, with all output thrown away and an instruction budget that
// stops runaway scripts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "squirrel.h"

namespace sqfuzz {

// Enough for every starting script to run to its end; small enough that a
// runaway loop costs well under a second even with the sanitizers.
const SQUnsignedInteger kInstructionBudget = 200000;

HSQUIRRELVM OpenVm();

// Calls the closure on top of the stack with the root table as `this`, then
// empties the stack. Errors are the script's own business.
void CallTop(HSQUIRRELVM v);

}  // namespace sqfuzz
