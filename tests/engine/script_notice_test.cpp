// Info's line for a cartridge whose mapper has no script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/placeholders.h"
#include "engine/script_notice.h"
#include "test_platform.h"

namespace {

class ScriptNotice : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = make_scratch_folder("vu3-notice");
    ASSERT_FALSE(folder.empty());
    std::filesystem::create_directory(folder / "mapper");
    std::ofstream(folder / "mapper" / "4.nut") << "// MMC3\n";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  IdentifyReport identified(int mapper) const {
    IdentifyReport report;
    report.found = true;
    report.settings.mapper = mapper;
    report.lines.push_back({{}, "Title: ", u"Game", {}});
    return report;
  }

  std::filesystem::path folder;
};

TEST_F(ScriptNotice, NamesTheMapperWithoutAScript) {
  IdentifyReport report = identified(19);
  note_missing_script(report, {folder.string()});
  ASSERT_EQ(report.lines.size(), 2u);
  const std::string text(report.lines.back().text);
  EXPECT_EQ(fill_placeholders(std::u16string(text.begin(), text.end()), report.lines.back().args),
            u"There is no mapper script for mapper 19 (mapper/19.nut): Dump, Read RAM, Write RAM and FLASH cannot "
            u"run for this cartridge.");
}

TEST_F(ScriptNotice, SaysNothingWhenTheScriptExistsOrNothingWasIdentified) {
  IdentifyReport report = identified(4);
  note_missing_script(report, {"/nonexistent-data-folder", folder.string()});
  EXPECT_EQ(report.lines.size(), 1u) << "found in the second data folder";
  IdentifyReport unknown;
  note_missing_script(unknown, {folder.string()});
  EXPECT_TRUE(unknown.lines.empty());
}

}  // namespace
