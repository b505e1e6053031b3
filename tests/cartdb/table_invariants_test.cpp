// Rules every generated row must follow; a generator fault breaks one of them.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <vector>
#include <string>
#include <tuple>

#include "cartdb/cartdb.h"
#include "text.h"

namespace {

const char16_t kDq4[] = u"Dragon Quest IV - Michibikareshi Monotachi (Japan) (Rev A)";

TEST(CartdbCartridgeTable, FieldsFollowTheirRules) {
  ASSERT_GT(cartridgeTableSize, 7000u);
  for (size_t i = 0; i < cartridgeTableSize; ++i) {
    const CartridgeRecord& r = cartridgeTable[i];
    ASSERT_NE(r.title, nullptr) << i;
    SCOPED_TRACE(narrow(r.title));
    EXPECT_FALSE(text(r.title).empty());
    EXPECT_TRUE(r.mirType == 0 || r.mirType == 1 || r.mirType == 4) << r.mirType;
    EXPECT_LE(r.battery, 1u);
    EXPECT_GE(r.mapper, 0);
    // Sizes are bytes: whole 4 KB banks for PRG, 1 KB for CHR.
    EXPECT_EQ(r.prgSize % 4096, 0u);
    EXPECT_EQ(r.chrSize % 1024, 0u);
    if (r.chrSize == 0) {
      EXPECT_EQ(r.chrCRC, 0u);
    }
    if (r.prgSize == 0) {
      // A placeholder: title, key and mirroring only.
      EXPECT_EQ(std::make_tuple(r.prgCRC, r.chrCRC, r.chrSize, r.mapper),
                std::make_tuple(0u, 0u, 0u, 0));
    }
  }
}

TEST(CartdbCartridgeTable, OrderDecidesWhichRecordAKeyFinds) {
  // The extra Dragon Quest IV record leads; the same cartridge stands again at its
  // alphabetical place under its other key.
  EXPECT_EQ(text(cartridgeTable[0].title), kDq4);
  EXPECT_EQ(cartridgeTable[0].keyCRC, 0x689842E4u);
  size_t again = 0;
  for (size_t i = 1; i < cartridgeTableSize; ++i)
    if (text(cartridgeTable[i].title) == kDq4) again = i;
  ASSERT_NE(again, 0u);
  EXPECT_EQ(cartridgeTable[again].keyCRC, 0xC930254Eu);
  EXPECT_EQ(cartridgeTable[again].prgCRC, cartridgeTable[0].prgCRC);

  // Among the 8 KB-of-zeros records the real cartridge comes before the placeholder.
  std::u16string firstZeroKey, placeholder;
  for (size_t i = 0; i < cartridgeTableSize; ++i) {
    if (cartridgeTable[i].keyCRC != 0xD8F49994u) continue;
    if (firstZeroKey.empty()) firstZeroKey = text(cartridgeTable[i].title);
    if (cartridgeTable[i].prgSize == 0) placeholder = text(cartridgeTable[i].title);
  }
  EXPECT_EQ(firstZeroKey, u"1991 Du Ma Racing (Asia) (Unl)");
  EXPECT_EQ(placeholder, u"Arkanoid II (Japan)");
}

// A licensed release with known contents, told by the catalogue's tags: no
// unlicensed, pirate, hack, prototype or multicart record, no placeholder.
bool licensedRelease(const CartridgeRecord& r) {
  if (r.prgSize == 0) return false;
  const std::string title = narrow(r.title);
  static const std::regex notLicensed(R"(\((Unl|Aftermarket|Pirate|Hack[^)]*|Proto[^)]*|Possible Proto)"
                                      R"(|Beta[^)]*|Demo[^)]*|Sample[^)]*|Kiosk|Test Program)\))");
  if (std::regex_search(title, notLicensed)) return false;
  static const std::regex multicart(R"(\b\d+ ?-? ?in ?-? ?1\b| \+ )", std::regex::icase);
  return !std::regex_search(title.substr(0, title.find(" (")), multicart);
}

TEST(CartdbCartridgeTable, NoLicensedReleaseIsShadowedByAnotherRecordOfItsKey) {
  std::map<uint32_t, std::vector<size_t>> byKey;
  for (size_t i = 0; i < cartridgeTableSize; ++i)
    if (cartridgeTable[i].keyCRC != 0) byKey[cartridgeTable[i].keyCRC].push_back(i);
  size_t sharedWithLicensed = 0;
  for (const auto& [key, records] : byKey) {
    bool anyLicensed = false;
    for (size_t i : records) anyLicensed |= licensedRelease(cartridgeTable[i]);
    if (!anyLicensed || records.size() < 2) continue;
    ++sharedWithLicensed;
    EXPECT_TRUE(licensedRelease(cartridgeTable[records.front()]))
        << std::hex << key << ": " << narrow(cartridgeTable[records.front()].title) << " answers";
  }
  // Enough shared keys that the rule is really exercised.
  EXPECT_GT(sharedWithLicensed, 100u);
}

const std::set<std::u16string> kSaveTexts = {u"-",        u"SRAM 2KB", u"SRAM 4KB", u"SRAM 8KB",
                                             u"SRAM 16KB", u"SRAM 32KB", u"EEP 1Kb",  u"EEP 2Kb",
                                             u"?KB",      u"?\?"};

TEST(CartdbDetailTable, FieldsFollowTheirRules) {
  ASSERT_GT(detailTableSize, 1000u);
  const std::regex date(R"((\d{4}|19\?\?)/([1-9]|1[0-2]|\?\?)/([1-9]|[12]\d|3[01]|\?\?))");
  for (size_t i = 0; i < detailTableSize; ++i) {
    const DetailRecord& d = detailTable[i];
    for (const char16_t* t : {d.enTitle, d.date, d.publisher, d.jpTitle, d.save})
      ASSERT_NE(t, nullptr) << i;
    SCOPED_TRACE(narrow(d.enTitle));
    EXPECT_TRUE(std::regex_match(narrow(d.date), date)) << narrow(d.date);
    EXPECT_TRUE(d.mirType == 0 || d.mirType == 1 || d.mirType == 3 || d.mirType == 4);
    EXPECT_EQ(kSaveTexts.count(text(d.save)), 1u) << narrow(d.save);
    EXPECT_NE(d.prgCRC, 0u);
    EXPECT_GT(d.prgKB, 0);
    EXPECT_GE(d.chrKB, 0);
    if (d.chrKB == 0) {
      EXPECT_EQ(d.chrCRC, 0u);
    }
    EXPECT_GE(d.mapper, 0);
    EXPECT_LE(d.mapper, 255);
  }
}

// Year, month, day; an unknown part sorts after every known one.
std::tuple<int, int, int> dateKey(const char16_t* date) {
  std::string s = narrow(date);
  auto part = [](const std::string& p) { return p.find('?') != std::string::npos ? 99999 : std::stoi(p); };
  size_t a = s.find('/'), b = s.find('/', a + 1);
  return {part(s.substr(0, a)), part(s.substr(a + 1, b - a - 1)), part(s.substr(b + 1))};
}

TEST(CartdbDetailTable, OldestFirstUndatedLast) {
  EXPECT_EQ(text(detailTable[0].date), u"1983/7/15");
  EXPECT_EQ(text(detailTable[0].jpTitle), u"ドンキーコング [V1.0]");
  for (size_t i = 1; i < detailTableSize; ++i)
    EXPECT_LE(dateKey(detailTable[i - 1].date), dateKey(detailTable[i].date))
        << narrow(detailTable[i - 1].date) << " before " << narrow(detailTable[i].date);
  EXPECT_EQ(text(detailTable[detailTableSize - 1].date), u"19?\?/?\?/?\?");
}

// Both tables describe a joined cartridge: the same ROM sizes, once in bytes and
// once in KB, the same CHR ROM.
TEST(CartdbTables, JoinedPairsAgreeOnSizes) {
  size_t pairs = 0;
  for (size_t i = 0; i < cartridgeTableSize; ++i) {
    const CartridgeRecord& r = cartridgeTable[i];
    if (r.prgCRC == 0) continue;
    for (size_t d = 0; d < detailTableSize; ++d) {
      const DetailRecord& det = detailTable[d];
      if (det.prgCRC != r.prgCRC || det.chrCRC != r.chrCRC) continue;
      ++pairs;
      EXPECT_EQ(static_cast<uint32_t>(det.prgKB) * 1024, r.prgSize) << narrow(r.title);
      EXPECT_EQ(static_cast<uint32_t>(det.chrKB) * 1024, r.chrSize) << narrow(r.title);
    }
  }
  EXPECT_GT(pairs, 1000u);
}

}  // namespace
