// The system's own words for an error number, as the log shows them after a
// failed file operation. Thread-safe: jobs run on a worker thread.
#pragma once

#include <system_error>
#include <string>

inline std::string system_reason(int error) { return std::generic_category().message(error); }
