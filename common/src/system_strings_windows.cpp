// The Windows side of system_strings.h: UTF-8 converted to UTF-16 for the
// system's wide calls, and back.
#ifdef _WIN32

#include <windows.h>
// Included after windows.h, which it needs.
#include <shellapi.h>

#include <share.h>

#include "common/system_strings.h"

std::wstring wide_from_utf8(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  const int count = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (count <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(count), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), count);
  return wide;
}

std::string utf8_from_wide(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int size = static_cast<int>(text.size());
  const int count = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (count <= 0) return std::string();
  std::string utf8(static_cast<size_t>(count), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), count, nullptr, nullptr);
  return utf8;
}

std::wstring windows_path(const std::string& path) {
  std::wstring wide = wide_from_utf8(path);
  // Room for a file name that a caller may still append (the result file's
  // temporary name) without crossing the limit unnoticed.
  constexpr size_t kClassicLimit = MAX_PATH - 16;
  if (wide.size() < kClassicLimit || wide.rfind(L"\\\\?\\", 0) == 0) return wide;
  // The prefix turns off the system's own clean-up of the path (slashes, "."
  // and ".."), so the path is made whole first.
  const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return wide;
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return wide;
  full.resize(length);
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);  // \\server\share\...
  return L"\\\\?\\" + full;
}

std::optional<std::string> environment_variable(const char* name) {
  const std::wstring wide_name = wide_from_utf8(name);
  const DWORD needed = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
  if (needed == 0) {
    // Set but empty, or not set at all.
    return GetLastError() == ERROR_ENVVAR_NOT_FOUND ? std::nullopt : std::optional<std::string>(std::string());
  }
  std::wstring value(needed, L'\0');
  const DWORD length = GetEnvironmentVariableW(wide_name.c_str(), value.data(), needed);
  if (length >= needed) return std::nullopt;  // changed meanwhile
  value.resize(length);
  return utf8_from_wide(value);
}

std::FILE* open_file(const std::string& path, const char* mode) {
  const std::wstring wide_path = windows_path(path);
  if (wide_path.empty()) return nullptr;
  const std::string mode_text = mode;
  const bool writes = mode_text.find_first_of("wa+") != std::string::npos;
  return _wfsopen(wide_path.c_str(), wide_from_utf8(mode_text).c_str(), writes ? _SH_DENYRW : _SH_DENYNO);
}

std::vector<std::string> program_arguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(utf8_from_wide(wide[i]));
  LocalFree(wide);
  return arguments;
}

#endif
