// The command line picks its language as the window's Qt does on Linux (each
// row was checked against QLocale() with the same environment).
#include <gtest/gtest.h>

#include <map>

#include "cli/locale_choice.h"
#include "engine/app_data.h"

TEST(LocaleChoice, SameFileAsTheWindowForTheSameEnvironment) {
  const struct {
    std::map<std::string, std::string> env;
    const char* file;
  } cases[] = {
      {{{"LANG", "ja_JP.UTF-8"}}, "vu3_jpn.qm"},
      {{{"LC_ALL", "ja_JP.UTF-8"}}, "vu3_jpn.qm"},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, "vu3_jpn.qm"},
      {{{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "ja_JP.UTF-8"}}, "vu3_en.qm"},
      {{{"LANG", "ja_JP"}, {"LC_ALL", "de_DE"}}, "vu3_en.qm"},
      {{{"LC_ALL", "C"}, {"LANG", "ja_JP"}}, "vu3_en.qm"},
      {{{"LANG", "zh_TW.UTF-8"}, {"LC_ALL", ""}}, "vu3_chs.qm"},
      {{{"LANG", "zh_HK.UTF-8"}}, "vu3_chs.qm"},
      {{{"LANGUAGE", "ja"}, {"LANG", "en_US.UTF-8"}}, "vu3_jpn.qm"},
      {{{"LANGUAGE", "ja"}, {"LANG", "C.UTF-8"}}, "vu3_jpn.qm"},
      {{{"LANGUAGE", "ja"}}, "vu3_en.qm"},
      {{{"LANGUAGE", "ja"}, {"LC_ALL", "POSIX"}}, "vu3_en.qm"},
      {{{"LANGUAGE", "ja"}, {"LC_MESSAGES", "C"}, {"LANG", "de_DE"}}, "vu3_en.qm"},
      {{{"LANGUAGE", "de:ja"}, {"LANG", "ja_JP"}}, "vu3_en.qm"},
      {{{"LANGUAGE", "zh_TW:ja"}, {"LANG", "en_US"}}, "vu3_chs.qm"},
      {{{"LANGUAGE", ":ja"}, {"LANG", "en_US"}}, "vu3_en.qm"},
      {{}, "vu3_en.qm"},
  };
  for (const auto& c : cases) {
    const std::string language = messages_language([&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    std::string shown;
    for (const auto& [k, v] : c.env) shown += k + "=" + v + " ";
    EXPECT_EQ(translation_file_for_language(language), c.file) << shown;
  }
}
