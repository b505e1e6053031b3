// The executable's folder on Windows, as UTF-8 like every path the core takes
// (see common/system_strings.h).
#include <windows.h>

#include <string>

#include "common/system_strings.h"
#include "engine/app_data.h"

std::string executable_folder() {
  // Long enough for any path the \\?\ form allows.
  std::wstring path(32768, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  if (length == 0 || length >= path.size()) return std::string();
  path.resize(length);
  const size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return std::string();
  return utf8_from_wide(path.substr(0, slash));
}
