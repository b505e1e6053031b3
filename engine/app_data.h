// Where the tool finds its own data: the mapper scripts (mapper/<n>.nut) and
// the translation files (vu3_*.qm). Every front end looks in the same folders,
// in this order:
//   1. the folder of the executable (a build tree, or the tool unpacked into one folder);
//   2. the installed data folder, <executable folder>/../share/vu3, found relative
//      to the executable so that an installed tree works under any prefix.
#pragma once

#include <string>
#include <vector>

// The folder holding the running executable, or an empty string when the
// system cannot say. (One implementation per platform.)
std::string executable_folder();

// The data folders for an executable in `exeFolder`, in search order.
std::vector<std::string> data_folders_for(const std::string& exeFolder);

// data_folders_for(executable_folder()).
std::vector<std::string> default_data_folders();

// True when a file or folder exists at `path` (UTF-8 on Windows, see
// common/system_strings.h).
bool path_exists(const std::string& path);

// The first folder of `folders` that holds `relative` (a file or folder), or an
// empty string when none does.
std::string folder_holding(const std::vector<std::string>& folders, const std::string& relative);

// The mapper script of `mapper`: "<folder>/mapper/<mapper>.nut" in the first
// folder that holds it. When none does, the path where it was expected: in the
// first folder that has a mapper/ folder at all, else in the first folder.
std::string mapper_script_path(const std::vector<std::string>& folders, int mapper);

// Where the README is installed for an executable in `exeFolder`:
// <executable folder>/../share/doc/vu3/README.md (the build keeps a copy at the
// same place beside its bin/ folder).
std::string readme_path(const std::string& exeFolder);

// The translation file that the language (an ISO 639 code such as "ja", "zh"
// or "de", or a locale name such as "ja_JP.UTF-8") picks: "vu3_jpn.qm" for
// Japanese, "vu3_chs.qm" for Chinese of any script or country, "vu3_en.qm" for
// every other language.
std::string translation_file_for_language(const std::string& language);
