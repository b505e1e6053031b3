// See std_os.h. The POSIX forms pass names straight through; the Windows forms
// convert UTF-8 to UTF-16 and call the C runtime's wide functions.
#include "std_os.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace sqstd_os {

#ifdef _WIN32

namespace {

// Empty for invalid UTF-8 (and for an empty name): no file has an empty name,
// so the call that follows fails as it should.
std::wstring widen(const char* text) {
  const int count = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
  if (count <= 1) return std::wstring();
  std::wstring wide(static_cast<size_t>(count), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, wide.data(), count);
  wide.resize(static_cast<size_t>(count - 1));
  return wide;
}

std::string narrow(const wchar_t* text) {
  const int count = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (count <= 1) return std::string();
  std::string utf8(static_cast<size_t>(count), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), count, nullptr, nullptr);
  utf8.resize(static_cast<size_t>(count - 1));
  return utf8;
}

}  // namespace

std::FILE* open_file(const char* path, const char* mode) {
  const std::wstring wide_path = widen(path);
  if (wide_path.empty()) return nullptr;
  return _wfopen(wide_path.c_str(), widen(mode).c_str());
}

int remove_file(const char* path) {
  const std::wstring wide_path = widen(path);
  return wide_path.empty() ? -1 : _wremove(wide_path.c_str());
}

int rename_file(const char* from, const char* to) {
  const std::wstring wide_from = widen(from), wide_to = widen(to);
  if (wide_from.empty() || wide_to.empty()) return -1;
  return _wrename(wide_from.c_str(), wide_to.c_str());
}

// The process environment itself: the C runtime's wide copy of it may not have
// been made yet, and its narrow copy is in the local code page.
bool get_environment(const char* name, std::string* value) {
  const std::wstring wide_name = widen(name);
  if (wide_name.empty()) return false;
  const DWORD needed = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
  if (needed == 0) return false;
  std::wstring found(needed, L'\0');
  const DWORD length = GetEnvironmentVariableW(wide_name.c_str(), found.data(), needed);
  if (length >= needed) return false;
  found.resize(length);
  *value = narrow(found.c_str());
  return true;
}

int run_command(const char* command) {
  return _wsystem(widen(command).c_str());
}

bool break_down_time(std::time_t t, bool utc, std::tm* parts) {
  return (utc ? gmtime_s(parts, &t) : localtime_s(parts, &t)) == 0;
}

#else

std::FILE* open_file(const char* path, const char* mode) { return std::fopen(path, mode); }

int remove_file(const char* path) { return std::remove(path); }

int rename_file(const char* from, const char* to) { return std::rename(from, to); }

bool get_environment(const char* name, std::string* value) {
  const char* found = std::getenv(name);
  if (!found) return false;
  *value = found;
  return true;
}

int run_command(const char* command) { return std::system(command); }

bool break_down_time(std::time_t t, bool utc, std::tm* parts) {
  return (utc ? gmtime_r(&t, parts) : localtime_r(&t, parts)) != nullptr;
}

#endif

}  // namespace sqstd_os
