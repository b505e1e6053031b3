// What tests need from the system that POSIX and Windows spell differently:
// setting the environment and making a scratch folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#ifdef _WIN32
#include "common/system_strings.h"
#endif

// Sets (or, with nullptr, removes) an environment variable of this process.
inline void set_test_environment(const char* name, const char* value) {
#ifdef _WIN32
  // The wide form sets the process environment and the C runtime's copies of
  // it alike; an empty value removes the variable.
  _wputenv_s(wide_from_utf8(name).c_str(), value ? wide_from_utf8(value).c_str() : L"");
#else
  if (value) setenv(name, value, 1);
  else unsetenv(name);
#endif
}

// A new empty folder in the system's temporary folder, named `<prefix>-<random>`;
// an empty path when none can be made.
inline std::filesystem::path make_scratch_folder(const std::string& prefix) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (;;) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(random()));
    std::error_code error;
    if (std::filesystem::create_directory(dir, error)) return dir;
    if (error) return std::filesystem::path();
  }
}
