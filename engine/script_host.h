// The mapper script host: runs the job's Squirrel mapper script in a fresh VM
// with the natives of the job's Operation and calls its entry functions.
#pragma once

#include <initializer_list>

#include "squirrel.h"

struct TransferJob;

// True when the script ran and its last result-bearing entry succeeded.
bool run_mapper_script(TransferJob& job);

// Internals, visible for the natives and for tests.
HSQUIRRELVM create_vm(TransferJob& job);
void register_native(HSQUIRRELVM vm, const char* name, SQFUNCTION native);
// 0 when the entry ran without error; negative when it is missing or raised one.
SQInteger call_entry(HSQUIRRELVM vm, const char* name, TransferJob& job, std::initializer_list<SQInteger> args);
void script_print(HSQUIRRELVM vm, const SQChar* format, ...);
// The job that argument 1 (`d`) names, or nullptr after raising the script error.
TransferJob* job_from_handle(HSQUIRRELVM vm);
// Returns once at least `milliseconds` have passed on a monotonic clock.
void busy_wait(int milliseconds);

// The host's own log lines go out in this translation context.
inline constexpr const char* kHostContext = "QObject";
