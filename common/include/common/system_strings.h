// Inside the tool, paths, environment values and command-line arguments are
// UTF-8 on every platform. Linux takes them as they are. Windows' wide calls
// take UTF-16, and its narrow calls would go through the local code page, which
// cannot spell most names (a Japanese file name on a Western system); the
// Windows code converts here, and only here.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// The value of an environment variable, or nothing when it is not set.
std::optional<std::string> environment_variable(const char* name);

// fopen of a UTF-8 path. `mode` as for fopen; on Windows a file opened for
// writing is not shared with other programs while it is open.
std::FILE* open_file(const std::string& path, const char* mode);

// The program's arguments as UTF-8 (on Windows taken from the wide command
// line, since main's argv is in the local code page).
std::vector<std::string> program_arguments(int argc, char** argv);

#ifdef _WIN32
// UTF-16 of UTF-8 text; empty when the text is not valid UTF-8.
std::wstring wide_from_utf8(const std::string& text);
// UTF-8 of UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::string utf8_from_wide(const std::wstring& text);
// The UTF-16 form of a path for the wide file calls. An absolute path that is
// too long for the classic limit of 260 characters is made whole and given the
// \\?\ prefix, which lifts the limit.
std::wstring windows_path(const std::string& path);
#endif
