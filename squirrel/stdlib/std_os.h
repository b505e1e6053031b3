// The operating-system calls of the standard libraries that take file names,
// environment names or command lines. These are UTF-8 on every platform; on
// Windows they are widened for the system's wide-character calls, so a script
// can name any file whatever the system's code page.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>

namespace sqstd_os {

std::FILE* open_file(const char* path, const char* mode);
int remove_file(const char* path);
int rename_file(const char* from, const char* to);
// false when the variable is not set.
bool get_environment(const char* name, std::string* value);
int run_command(const char* command);
// false when the time cannot be broken down.
bool break_down_time(std::time_t t, bool utc, std::tm* parts);

}  // namespace sqstd_os
