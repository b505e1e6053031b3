#include "engine/app_data.h"

#include <filesystem>
#include <system_error>

// Set by the build from the install layout (bin/, share/vu3/ and share/doc/vu3/ by default).
#ifndef VU3_DATA_FROM_EXECUTABLE
#define VU3_DATA_FROM_EXECUTABLE "../share/vu3"
#endif
#ifndef VU3_DOCS_FROM_EXECUTABLE
#define VU3_DOCS_FROM_EXECUTABLE "../share/doc/vu3"
#endif

namespace {

// Paths are shown to the user (a missing script names its path), so they are
// spelt the system's way.
#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

std::string joined(const std::string& folder, const std::string& relative) {
  if (folder.empty()) return relative;
  const char last = folder.back();
  if (last == '/' || last == '\\') return folder + relative;
  return folder + kSeparator + relative;
}

}  // namespace

bool path_exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::u8path(path), ignored);
}

std::vector<std::string> data_folders_for(const std::string& exeFolder) {
  if (exeFolder.empty()) return {};
  return {exeFolder, joined(exeFolder, VU3_DATA_FROM_EXECUTABLE)};
}

std::vector<std::string> default_data_folders() { return data_folders_for(executable_folder()); }

std::string folder_holding(const std::vector<std::string>& folders, const std::string& relative) {
  for (const std::string& folder : folders)
    if (path_exists(joined(folder, relative))) return folder;
  return std::string();
}

std::string mapper_script_path(const std::vector<std::string>& folders, int mapper) {
  const std::string script = std::string("mapper") + kSeparator + std::to_string(mapper) + ".nut";
  std::string folder = folder_holding(folders, script);
  if (folder.empty()) folder = folder_holding(folders, "mapper");
  if (folder.empty() && !folders.empty()) folder = folders.front();
  return joined(folder, script);
}

std::string readme_path(const std::string& exeFolder) {
  return joined(exeFolder, VU3_DOCS_FROM_EXECUTABLE "/README.md");
}

std::string translation_file_for_language(const std::string& language) {
  const std::string code = language.substr(0, language.find_first_of("_-.@"));
  if (code == "ja") return "vu3_jpn.qm";
  if (code == "zh") return "vu3_chs.qm";
  return "vu3_en.qm";
}
