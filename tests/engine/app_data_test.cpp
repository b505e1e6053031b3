// Where the tool finds its scripts and translations, and which translation a
// language picks: the same rules for the window and the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app_data.h"
#include "test_platform.h"

namespace {

namespace fs = std::filesystem;

class DataFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    root = make_scratch_folder("vu3-data");
    ASSERT_FALSE(root.empty());
    beside = root / "bin";
    installed = root / "share" / "vu3";
    fs::create_directories(beside);
    fs::create_directories(installed);
  }
  void TearDown() override { fs::remove_all(root); }

  void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "";
  }

  std::vector<std::string> folders() const { return {beside.string(), installed.string()}; }

  fs::path root, beside, installed;
};

}  // namespace

TEST_F(DataFolders, BesideTheExecutableFirstThenTheInstalledFolderRelativeToIt) {
  const std::vector<std::string> order = data_folders_for(beside.string());
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], beside.string());
  EXPECT_EQ(fs::canonical(order[1]), fs::canonical(installed));
  EXPECT_TRUE(data_folders_for("").empty());
}

TEST_F(DataFolders, ScriptIsTakenFromTheFirstFolderThatHoldsIt) {
  touch(installed / "mapper" / "4.nut");
  EXPECT_EQ(mapper_script_path(folders(), 4), (installed / "mapper" / "4.nut").string());
  touch(beside / "mapper" / "4.nut");
  EXPECT_EQ(mapper_script_path(folders(), 4), (beside / "mapper" / "4.nut").string());
}

TEST_F(DataFolders, MissingScriptIsExpectedWhereTheScriptsAre) {
  // No scripts anywhere: the executable's folder is named.
  EXPECT_EQ(mapper_script_path(folders(), 300), (beside / "mapper" / "300.nut").string());
  // An installed tree: its scripts folder is named, not the bin folder.
  touch(installed / "mapper" / "0.nut");
  EXPECT_EQ(mapper_script_path(folders(), 300), (installed / "mapper" / "300.nut").string());
}

TEST_F(DataFolders, TranslationFolderIsTheFirstHoldingTheFile) {
  touch(installed / "vu3_jpn.qm");
  EXPECT_EQ(folder_holding(folders(), "vu3_jpn.qm"), installed.string());
  touch(beside / "vu3_jpn.qm");
  EXPECT_EQ(folder_holding(folders(), "vu3_jpn.qm"), beside.string());
  EXPECT_EQ(folder_holding(folders(), "vu3_chs.qm"), "");
}

TEST(ExecutableFolder, HoldsTheRunningTest) {
  EXPECT_TRUE(fs::exists(fs::path(executable_folder()) / VU3_TEST_EXECUTABLE));
}

TEST(TranslationChoice, LanguageCodePicksOneFile) {
  const struct {
    const char* language;
    const char* file;
  } cases[] = {
      {"ja", "vu3_jpn.qm"},       {"ja_JP.UTF-8", "vu3_jpn.qm"}, {"zh_CN", "vu3_chs.qm"},
      {"zh_TW.Big5", "vu3_chs.qm"}, {"zh-Hant-HK", "vu3_chs.qm"}, {"en_US", "vu3_en.qm"},
      {"de_DE@euro", "vu3_en.qm"}, {"ko", "vu3_en.qm"},          {"C", "vu3_en.qm"},
      {"", "vu3_en.qm"},          {"jam", "vu3_en.qm"},
  };
  for (const auto& c : cases) EXPECT_EQ(translation_file_for_language(c.language), c.file) << c.language;
}
