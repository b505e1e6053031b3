// Info's lookup over the built-in tables: the cartridges whose answers are known.
#include <gtest/gtest.h>

#include "cartdb/cartdb.h"
#include "text.h"

namespace {

CartridgeInfo lookup(uint32_t key, uint32_t* found) {
  CartridgeInfo info{};
  *found = find_cartridge(key, &info);
  return info;
}

struct Known {
  uint32_t key;
  const char16_t* title;
  uint32_t prgSize;
  uint32_t chrSize;
  int32_t mapper;
  int32_t mirType;
  const char16_t* description;  // nullptr: no detail record
  const char16_t* publisher;
  const char16_t* date;
  const char16_t* save;
};

const Known kKnown[] = {
    // 8 KB of zeros: the first record with that key, never the placeholder behind it.
    {0xD8F49994, u"1991 Du Ma Racing (Asia) (Unl)", 32768, 32768, 172, 0, nullptr, nullptr, nullptr,
     nullptr},
    // Both keys of the board; details from the detail table, mirroring set by the mapper.
    {0x689842E4, u"Dragon Quest IV - Michibikareshi Monotachi (Japan) (Rev A)", 524288, 0, 1, 3,
     u"ドラゴンクエストⅣ 導かれし者たち [V1.1]", u"エニックス", u"1990/2/11", u"SRAM 8KB"},
    {0xC930254E, u"Dragon Quest IV - Michibikareshi Monotachi (Japan) (Rev A)", 524288, 0, 1, 3,
     u"ドラゴンクエストⅣ 導かれし者たち [V1.1]", u"エニックス", u"1990/2/11", u"SRAM 8KB"},
    {0xA121D339, u"Donkey Kong (Japan)", 16384, 8192, 0, 1, u"ドンキーコング [V1.0]", u"任天堂",
     u"1983/7/15", u"-"},
    // 144 KB: a size no PRG SIZE entry can hold, reported as it is.
    {0xB34B0C47, u"Korean Igo (Korea) (Unl)", 147456, 0, 0, 1, nullptr, nullptr, nullptr, nullptr},
    // Three records share this key; the first in table order answers.
    {0x9F3EDAEA, u"[BIOS] Pro Action Replay (Europe) (Unl)", 32768, 8192, 0, 0, nullptr, nullptr,
     nullptr, nullptr},
};

TEST(CartdbBuiltinLookup, KnownCartridges) {
  for (const Known& k : kKnown) {
    SCOPED_TRACE(narrow(k.title));
    uint32_t found = 0;
    CartridgeInfo info = lookup(k.key, &found);
    EXPECT_EQ(found, k.prgSize);
    EXPECT_EQ(text(info.title), text(k.title));
    EXPECT_EQ(info.prgSize, k.prgSize);
    EXPECT_EQ(info.chrSize, k.chrSize);
    EXPECT_EQ(info.mapper, k.mapper);
    EXPECT_EQ(info.mirType, k.mirType);
    EXPECT_EQ(text(info.description), text(k.description));
    EXPECT_EQ(text(info.publisher), text(k.publisher));
    EXPECT_EQ(text(info.date), text(k.date));
    EXPECT_EQ(text(info.save), text(k.save));
    EXPECT_EQ(info.description == nullptr, k.description == nullptr);
  }
}

// Mahjong's key is shared with a multicart listed before it, so the record is
// looked up alone here, against the built-in detail table: three detail records
// share its PRG CRC and the first, [V1.01], is the one shown.
TEST(CartdbBuiltinLookup, FirstOfSeveralDetailRecords) {
  const CartridgeRecord* mahjong = nullptr;
  for (size_t i = 0; i < cartridgeTableSize && !mahjong; ++i)
    if (text(cartridgeTable[i].title) == u"Mahjong (Japan) (Rev 1)") mahjong = &cartridgeTable[i];
  ASSERT_NE(mahjong, nullptr);
  ASSERT_EQ(mahjong->prgCRC, 0xF86D8D8Au);
  size_t sharing = 0;
  for (size_t d = 0; d < detailTableSize; ++d) sharing += detailTable[d].prgCRC == 0xF86D8D8Au;
  EXPECT_EQ(sharing, 3u);

  const CartridgeTables tables{mahjong, 1, detailTable, detailTableSize};
  CartridgeInfo info{};
  ASSERT_EQ(find_cartridge_in(tables, mahjong->keyCRC, &info), 16384u);
  EXPECT_EQ(text(info.description), u"麻雀 [V1.01]");
  EXPECT_EQ(text(info.date), u"1983/8/27");
  EXPECT_EQ(info.mapper, 0);
  EXPECT_EQ(info.mirType, 0);
}

TEST(CartdbBuiltinLookup, UnknownKeys) {
  for (uint32_t key : {kBlankKey, 0u, 0x12345678u}) {
    uint32_t found = 1;
    CartridgeInfo info = lookup(key, &found);
    EXPECT_EQ(found, 0u) << std::hex << key;
    EXPECT_EQ(info.title, nullptr) << std::hex << key;
  }
}

// Over the whole table: every key answers with the first record that carries it,
// joined with the first detail record of its PRG CRC.
TEST(CartdbBuiltinLookup, EveryKeyFindsItsFirstRecord) {
  for (size_t i = 0; i < cartridgeTableSize; ++i) {
    const CartridgeRecord& rec = cartridgeTable[i];
    if (rec.keyCRC == 0) continue;
    size_t first = 0;
    while (cartridgeTable[first].keyCRC != rec.keyCRC) ++first;
    if (first != i) continue;
    SCOPED_TRACE(narrow(rec.title));

    uint32_t found = 0;
    CartridgeInfo info = lookup(rec.keyCRC, &found);
    ASSERT_EQ(found, rec.prgSize);
    if (rec.prgSize == 0) continue;
    EXPECT_EQ(info.title, rec.title);
    EXPECT_EQ(info.prgCRC, rec.prgCRC);

    const DetailRecord* detail = nullptr;
    for (size_t d = 0; d < detailTableSize && !detail; ++d)
      if (detailTable[d].prgCRC == rec.prgCRC) detail = &detailTable[d];
    EXPECT_EQ(info.description, detail ? detail->jpTitle : nullptr);
    EXPECT_EQ(info.mapper, detail ? detail->mapper : rec.mapper);
    EXPECT_EQ(info.mirType, detail ? detail->mirType : rec.mirType);
  }
}

}  // namespace
