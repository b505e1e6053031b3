// The lookup's rules on small hand-made tables, where each rule can be isolated.
#include <gtest/gtest.h>

#include <iterator>

#include "cartdb/cartdb.h"
#include "cartdb/indexed_tables.h"
#include "text.h"

namespace {

const CartridgeRecord kCartridges[] = {
    // title, mirType, battery, prgCRC, prgSize, chrCRC, chrSize, keyCRC, mapper
    {u"Unknown key", 1, 0, 0x11111111, 32768, 0, 0, 0, 3},
    {u"Placeholder", 1, 0, 0, 0, 0, 0, 0xAAAA0001, 0},
    {u"Behind the placeholder", 0, 0, 0x22222222, 16384, 0x33333333, 8192, 0xAAAA0001, 0},
    {u"First of two", 0, 1, 0x44444444, 131072, 0, 0, 0xAAAA0002, 1},
    {u"Second of two", 1, 0, 0x55555555, 65536, 0, 0, 0xAAAA0002, 2},
    {u"No details", 4, 0, 0x66666666, 262144, 0x77777777, 131072, 0xAAAA0003, 4},
};

const DetailRecord kDetails[] = {
    {u"A", u"1986/2/21", u"P1", u"J1", 3, 0x44444444, 128, 0, 0, 9, u"SRAM 8KB"},
    {u"B", u"1987/?\?/?\?", u"P2", u"J2", 0, 0x44444444, 128, 0, 0, 10, u"-"},
};

const IndexedTables kIndexed(kCartridges, std::size(kCartridges), kDetails, std::size(kDetails));
const CartridgeTables& kTables = kIndexed.tables();

uint32_t lookup(const CartridgeTables& tables, uint32_t key, CartridgeInfo* info) {
  *info = CartridgeInfo{};
  return find_cartridge_in(tables, key, info);
}

TEST(CartdbLookupRules, NotFound) {
  struct Case {
    const char* why;
    uint32_t key;
  } cases[] = {
      {"key in no record", 0xDEADBEEF},
      {"key 0 means unknown, though a record carries it", 0},
      {"first record with the key is a placeholder, a later one has a size", 0xAAAA0001},
  };
  for (const Case& c : cases) {
    CartridgeInfo info;
    EXPECT_EQ(lookup(kTables, c.key, &info), 0u) << c.why;
  }
}

TEST(CartdbLookupRules, FirstRecordWithTheKeyWinsAndFirstDetailJoins) {
  CartridgeInfo info;
  ASSERT_EQ(lookup(kTables, 0xAAAA0002, &info), 131072u);
  EXPECT_EQ(text(info.title), u"First of two");
  EXPECT_EQ(info.prgCRC, 0x44444444u);
  // The detail record's mapper and mirroring replace the cartridge record's.
  EXPECT_EQ(info.mapper, 9);
  EXPECT_EQ(info.mirType, 3);
  EXPECT_EQ(text(info.date), u"1986/2/21");
  EXPECT_EQ(text(info.publisher), u"P1");
  EXPECT_EQ(text(info.description), u"J1");
  EXPECT_EQ(text(info.save), u"SRAM 8KB");
}

TEST(CartdbLookupRules, RecordWithoutDetailsKeepsItsOwnValues) {
  CartridgeInfo info;
  ASSERT_EQ(lookup(kTables, 0xAAAA0003, &info), 262144u);
  EXPECT_EQ(text(info.title), u"No details");
  EXPECT_EQ(info.mirType, 4);
  EXPECT_EQ(info.mapper, 4);
  EXPECT_EQ(info.chrCRC, 0x77777777u);
  EXPECT_EQ(info.chrSize, 131072u);
  EXPECT_EQ(info.date, nullptr);
  EXPECT_EQ(info.publisher, nullptr);
  EXPECT_EQ(info.description, nullptr);
  EXPECT_EQ(info.save, nullptr);
}

TEST(CartdbLookupRules, RecordsWithAKeyInTableOrder) {
  const CrcIndexRange two = records_with_key(kTables, 0xAAAA0002);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(text(kCartridges[two.begin[0].position].title), u"First of two");
  EXPECT_EQ(text(kCartridges[two.begin[1].position].title), u"Second of two");
  EXPECT_EQ(records_with_key(kTables, 0xAAAA0003).size(), 1u);
  EXPECT_EQ(records_with_key(kTables, 0xDEADBEEF).size(), 0u);
  EXPECT_EQ(records_with_key(kTables, 0).size(), 0u);
}

TEST(CartdbLookupRules, EmptyTablesAndMissingResultAreHarmless) {
  const IndexedTables none(nullptr, 0, nullptr, 0);
  const CartridgeTables& empty = none.tables();
  CartridgeInfo info;
  EXPECT_EQ(lookup(empty, 0xAAAA0002, &info), 0u);
  EXPECT_EQ(find_cartridge_in(kTables, 0xAAAA0002, nullptr), 0u);
}

}  // namespace
