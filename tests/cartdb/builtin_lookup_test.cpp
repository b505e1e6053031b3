// Info's lookup over the built-in tables: the cartridges whose answers are known.
#include <gtest/gtest.h>

#include <tuple>

#include "cartdb/cartdb.h"
#include "cartdb/indexed_tables.h"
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
    // Keys that pirate multicarts share with the licensed release, which answers.
    // Three detail records share Mahjong's PRG CRC; the first, [V1.01], is shown.
    {0xC477CDC3, u"Mahjong (Japan) (Rev 1)", 16384, 8192, 0, 0, u"麻雀 [V1.01]", u"任天堂", u"1983/8/27",
     u"-"},
    {0x56147528, u"Cobra Command (Japan)", 131072, 131072, 1, 3, u"コブラコマンド", u"データイースト",
     u"1988/10/21", u"-"},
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

// The first of several detail records with one PRG CRC answers (Mahjong above).
TEST(CartdbBuiltinLookup, MahjongHasThreeDetailRecords) {
  size_t sharing = 0;
  for (size_t d = 0; d < detailTableSize; ++d) sharing += detailTable[d].prgCRC == 0xF86D8D8Au;
  EXPECT_EQ(sharing, 3u);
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

// The generated indexes are the ones the tables call for: every record with a
// known CRC, sorted, equal CRCs in table order.
TEST(CartdbBuiltinLookup, GeneratedIndexesMatchTheTables) {
  const IndexedTables built(cartridgeTable, cartridgeTableSize, detailTable, detailTableSize);
  auto same = [](const CrcIndexEntry* generated, size_t size, const std::vector<CrcIndexEntry>& expected) {
    if (size != expected.size()) return false;
    for (size_t i = 0; i < size; ++i)
      if (std::tie(generated[i].crc, generated[i].position) != std::tie(expected[i].crc, expected[i].position))
        return false;
    return true;
  };
  EXPECT_TRUE(same(keyIndex, keyIndexSize, built.keyIndex()));
  EXPECT_TRUE(same(detailIndex, detailIndexSize, built.detailIndex()));
  ASSERT_EQ(contentIndexSize, built.contentIndex().size());
  for (size_t i = 0; i < contentIndexSize; ++i)
    EXPECT_EQ(contentIndex[i].record, built.contentIndex()[i].record) << i;
}

}  // namespace
