// Dump verification: finding a cartridge by the CRC-32s a dump logs.
#include <gtest/gtest.h>

#include <tuple>

#include "cartdb/cartdb.h"
#include "text.h"

namespace {

TEST(CartdbContentLookup, KnownAndUnknownContents) {
  struct Case {
    uint32_t prgCRC, chrCRC;
    const char16_t* title;  // nullptr: not found
  } cases[] = {
      {0x06D1A012, 0xA21D7C2E, u"Donkey Kong (Japan)"},
      // Two records hold these contents; the one Info would show first answers.
      {0x0794F2A5, 0, u"Dragon Quest IV - Michibikareshi Monotachi (Japan) (Rev A)"},
      {0xF956FCEA, 0, u"Korean Igo (Korea) (Unl)"},
      // Right PRG with another CHR is another cartridge (or a bad dump).
      {0x06D1A012, 0x00000000, nullptr},
      {0x06D1A012, 0xA21D7C2F, nullptr},
      // 0 is the tables' "unknown", never a match.
      {0, 0, nullptr},
      {0xFFFFFFFF, 0xFFFFFFFF, nullptr},
  };
  for (const Case& c : cases) {
    const CartridgeRecord* r = find_by_content(c.prgCRC, c.chrCRC);
    if (c.title == nullptr) {
      EXPECT_EQ(r, nullptr) << std::hex << c.prgCRC << " " << c.chrCRC;
    } else {
      ASSERT_NE(r, nullptr) << narrow(c.title);
      EXPECT_EQ(text(r->title), text(c.title));
    }
  }
}

TEST(CartdbContentLookup, IndexCoversEveryKnownRecordInOrder) {
  size_t known = 0;
  for (size_t i = 0; i < cartridgeTableSize; ++i) known += cartridgeTable[i].prgCRC != 0;
  ASSERT_EQ(contentIndexSize, known);
  for (size_t i = 0; i < contentIndexSize; ++i) {
    const ContentIndexEntry& e = contentIndex[i];
    ASSERT_LT(e.record, cartridgeTableSize);
    EXPECT_EQ(cartridgeTable[e.record].prgCRC, e.prgCRC);
    EXPECT_EQ(cartridgeTable[e.record].chrCRC, e.chrCRC);
    if (i > 0) {
      const ContentIndexEntry& p = contentIndex[i - 1];
      EXPECT_LT(std::tie(p.prgCRC, p.chrCRC, p.record), std::tie(e.prgCRC, e.chrCRC, e.record));
    }
  }
}

TEST(CartdbContentLookup, EveryKnownRecordFindsTheFirstWithItsContents) {
  for (size_t i = 0; i < cartridgeTableSize; ++i) {
    const CartridgeRecord& r = cartridgeTable[i];
    if (r.prgCRC == 0) continue;
    size_t first = 0;
    while (cartridgeTable[first].prgCRC != r.prgCRC || cartridgeTable[first].chrCRC != r.chrCRC)
      ++first;
    EXPECT_EQ(find_by_content(r.prgCRC, r.chrCRC), &cartridgeTable[first]) << narrow(r.title);
  }
}

}  // namespace
