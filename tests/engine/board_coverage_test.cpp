// The reckoning behind docs/boards.md and `vu3-cli boards`: which scripts a
// folder holds, what their tags say, and how many records they cover.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cartdb/indexed_tables.h"
#include "engine/board_coverage.h"

namespace fs = std::filesystem;

TEST(BoardCoverage, ScriptsTagsAndCounts) {
  const fs::path folder = fs::temp_directory_path() / "vu3-board-coverage-test";
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "4.nut") << "// Board: MMC3\n// Save: PRG-RAM\n// Flash: PRG\n// Source: MMC3\nfunction f() {}\n";
  std::ofstream(folder / "0.nut") << "// Board: NROM\nfunction cpu_dump(d, s, c) {}\n// Save: below the code\n";
  std::ofstream(folder / "notes.nut") << "// Board: not a mapper\n";
  std::ofstream(folder / "7.txt") << "// Board: not a script\n";

  std::vector<BoardScript> scripts;
  std::string error;
  ASSERT_TRUE(read_board_scripts(folder.string(), &scripts, &error)) << error;
  ASSERT_EQ(scripts.size(), 2u);
  EXPECT_EQ(scripts[0].mapper, 0);
  EXPECT_EQ(scripts[1].mapper, 4);
  EXPECT_EQ(missing_tag(scripts[1]), nullptr);
  EXPECT_STREQ(missing_tag(scripts[0]), "Save") << "tags count only in the comment lines at the top";
  EXPECT_EQ(tag_text(scripts[0], "Board"), "NROM");
  EXPECT_EQ(tag_text(scripts[0], "Flash"), "?");

  const CartridgeRecord records[] = {
      {u"A (Japan)", 0, 0, 1, 16384, 0, 0, 11, 0},           {u"B (USA) (Unl)", 0, 0, 2, 16384, 0, 0, 12, 0},
      {u"C (Japan)", 0, 0, 3, 16384, 0, 0, 13, 4},           {u"D (Japan) (Proto 2)", 0, 0, 4, 16384, 0, 0, 14, 5},
      {u"E (Beta Version) (USA)", 0, 0, 5, 16384, 0, 0, 15, 5},
  };
  const IndexedTables tables(records, std::size(records), nullptr, 0);
  const BoardCoverage coverage = board_coverage(scripts, tables.tables());
  EXPECT_EQ((std::vector<int>{coverage.total.licensed, coverage.total.all}), (std::vector<int>{3, 5}));
  EXPECT_EQ((std::vector<int>{coverage.covered.licensed, coverage.covered.all}), (std::vector<int>{2, 3}));
  EXPECT_EQ(coverage.byMapper.at(5).all, 2);
  EXPECT_EQ(coverage.byMapper.at(5).licensed, 1) << "a title word is not a tag";

  EXPECT_FALSE(read_board_scripts((folder / "absent").string(), &scripts, &error));
  EXPECT_FALSE(error.empty());
  fs::remove_all(folder);
}

TEST(BoardCoverage, LicensedTitles) {
  const struct {
    const char16_t* title;
    bool licensed;
  } cases[] = {
      {u"Super Mario Bros. (World)", true},  {u"Tetris (USA) (Unl)", false},
      {u"Game (USA) (Aftermarket)", false},   {u"Game (Asia) (Pirate)", false},
      {u"Game (Japan) (Proto)", false},       {u"Game (Japan) (Proto 2)", false},
      {u"Game (USA) (Beta)", false},          {u"Game (USA) (Beta 3)", false},
      {u"Beta Game (Beta Version) (USA)", true}, {u"[BIOS] Famicom Disk System (Japan)", false},
      {nullptr, true},
  };
  for (const auto& c : cases) EXPECT_EQ(licensed_title(c.title), c.licensed);
}
