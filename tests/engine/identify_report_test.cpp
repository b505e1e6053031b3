// Info's report for a key, over small tables: the lines a shared key or an
// unselectable mapper adds, and how a front end fills their placeholders.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "cartdb/indexed_tables.h"
#include "engine/identify.h"
#include "engine/placeholders.h"

namespace {

const CartridgeRecord kCartridges[] = {
    // title, mirType, battery, prgCRC, prgSize, chrCRC, chrSize, keyCRC, mapper
    {u"Game (Japan)", 1, 0, 0x1000, 32768, 0x2000, 8192, 0xA, 0},
    {u"Unique (Japan)", 0, 0, 0x1001, 16384, 0, 0, 0xB, 2},
    {u"Game 5-in-1 (Asia) (Pirate)", 0, 0, 0x1002, 262144, 0, 0, 0xA, 242},
    {u"Placeholder (Japan)", 1, 0, 0, 0, 0, 0, 0xA, 0},
    {u"Game (Japan) (Rev 1)", 1, 0, 0x1003, 32768, 0x2001, 8192, 0xA, 0},
    {u"Big (World) (Unl)", 0, 0, 0x1004, 1048576, 0, 0, 0xC, 342},
    {u"Many (Asia)", 0, 0, 0x1005, 32768, 0, 0, 0xD, 4},
    {u"Many 1 (Asia) (Pirate)", 0, 0, 0x1006, 32768, 0, 0, 0xD, 4},
    {u"Many 2 (Asia) (Pirate)", 0, 0, 0x1007, 32768, 0, 0, 0xD, 4},
    {u"Many 3 (Asia) (Pirate)", 0, 0, 0x1008, 32768, 0, 0, 0xD, 4},
    {u"Many 4 (Asia) (Pirate)", 0, 0, 0x1009, 32768, 0, 0, 0xD, 4},
    {u"Many 5 (Asia) (Pirate)", 0, 0, 0x100A, 32768, 0, 0, 0xD, 4},
    {u"Many 6 (Asia) (Pirate)", 0, 0, 0x100B, 65536, 0, 0, 0xD, 4},
    {u"Many 7 (Asia) (Pirate)", 0, 0, 0x100C, 65536, 0, 0, 0xD, 4},
};

// The Rev 1 record joins a detail record whose mapper is the one Info would set.
const DetailRecord kDetails[] = {
    {u"Game", u"1986/2/21", u"P", u"J", 3, 0x1003, 32, 0x2001, 8, 3, u"-"},
};

const IndexedTables kIndexed(kCartridges, std::size(kCartridges), kDetails, std::size(kDetails));

// The English lines as a front end without translations shows them.
std::vector<std::u16string> english(const IdentifyReport& report) {
  std::vector<std::u16string> out;
  for (const IdentifyLine& line : report.lines) {
    const std::string text(line.text);
    out.push_back(line.prefix + fill_placeholders(std::u16string(text.begin(), text.end()), line.args) +
                  line.suffix);
  }
  return out;
}

TEST(IdentifyReport, OtherRecordsOfASharedKeyFollowTheReport) {
  const IdentifyReport report = report_for_key(kIndexed.tables(), 0xA);
  ASSERT_TRUE(report.found);
  EXPECT_EQ(english(report), (std::vector<std::u16string>{
                                 u"\r\n--Cartridge information--", u"Title: Game (Japan)", u"PRG Size: 32KB",
                                 u"CHR Size: 8KB",
                                 u"Other cartridges have the same key, so the settings may need a change: "
                                 u"Game 5-in-1 (Asia) (Pirate) (MMC 242, PRG 256KB, CHR 0KB); "
                                 u"Game (Japan) (Rev 1) (MMC 3, PRG 32KB, CHR 8KB)"}));
  EXPECT_TRUE(report.closeWithSeparator);
  EXPECT_EQ(report.settings.mapper, 0);
}

TEST(IdentifyReport, AtMostFiveOthersAreNamed) {
  const std::vector<std::u16string> lines = english(report_for_key(kIndexed.tables(), 0xD));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(),
            u"Other cartridges have the same key, so the settings may need a change: "
            u"Many 1 (Asia) (Pirate) (MMC 4, PRG 32KB, CHR 0KB); Many 2 (Asia) (Pirate) (MMC 4, PRG 32KB, CHR 0KB); "
            u"Many 3 (Asia) (Pirate) (MMC 4, PRG 32KB, CHR 0KB); Many 4 (Asia) (Pirate) (MMC 4, PRG 32KB, CHR 0KB); "
            u"Many 5 (Asia) (Pirate) (MMC 4, PRG 32KB, CHR 0KB) and 2 more");
}

TEST(IdentifyReport, UnsharedKeyAddsNothing) {
  const std::vector<std::u16string> lines = english(report_for_key(kIndexed.tables(), 0xB));
  EXPECT_EQ(lines.back(), u"CHR Size: 0KB");
}

TEST(IdentifyReport, MapperBeyondTheListIsNamedAndTheRestIsFilled) {
  const IdentifyReport report = report_for_key(kIndexed.tables(), 0xC);
  ASSERT_TRUE(report.found);
  EXPECT_EQ(english(report).back(),
            u"This cartridge uses mapper 342, which MMC TYPE cannot select: MMC TYPE stays as it was.");
  EXPECT_EQ(report.settings.mapper, 342);  // the settings panel refuses it; the sizes still apply
  EXPECT_EQ(report.settings.prgSize, 1048576);
  EXPECT_EQ(report.settings.prgCRC, 0x1004u);
}

TEST(Placeholders, FilledInOnePass) {
  struct Case {
    std::u16string text;
    std::vector<std::u16string> args;
    std::u16string filled;
  } cases[] = {
      {u"%1 and %2 more", {u"A; B", u"3"}, u"A; B and 3 more"},
      {u"%2 before %1", {u"one", u"two"}, u"two before one"},
      // An argument's own "%2" is text, not a placeholder.
      {u"%1 / %2", {u"50%2", u"x"}, u"50%2 / x"},
      // Placeholders without an argument, and a lone percent sign, stay.
      {u"%1 %3 100%", {u"a"}, u"a %3 100%"},
      {u"%", {}, u"%"},
  };
  for (const Case& c : cases) EXPECT_EQ(fill_placeholders(c.text, c.args), c.filled);
}

}  // namespace
