// The executable's folder on Windows, in the local 8-bit code page like every
// other path the tool hands to the system.
#include <windows.h>

#include <string>

#include "engine/app_data.h"

std::string executable_folder() {
  std::string path(MAX_PATH * 4, '\0');
  const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
  if (length == 0 || length >= path.size()) return std::string();
  path.resize(length);
  const size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return std::string();
  return path.substr(0, slash);
}
