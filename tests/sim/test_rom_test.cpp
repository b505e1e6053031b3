// Synthetic images: header fields, distinguishable banks, and CRC forging.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include <common/crc32.h>

#include "sim/board.h"
#include "sim/test_rom.h"

namespace {

TEST(TestRom, HeaderDescribesTheSpec) {
  for (int mapper : {0, 1, 4, 7, 0x42}) {
    for (auto mirroring : {sim::Mirroring::Horizontal, sim::Mirroring::Vertical, sim::Mirroring::FourScreen}) {
      sim::TestRomSpec shape;
      shape.mapper = mapper;
      shape.prg_kb = 64;
      shape.chr_kb = mapper == 7 ? 0 : 16;
      shape.battery = mapper == 1;
      shape.mirroring = mirroring;
      const auto nes = sim::make_test_rom(shape);
      sim::NesHeader header;
      ASSERT_TRUE(sim::parse_nes_header(nes.data(), nes.size(), header, nullptr));
      EXPECT_EQ(header.mapper, mapper);
      EXPECT_EQ(header.prg_size, 64u * 1024);
      EXPECT_EQ(header.chr_size, shape.chr_kb * 1024);
      EXPECT_EQ(header.battery, shape.battery);
      EXPECT_EQ(header.mirroring, mirroring);
      EXPECT_EQ(nes.size(), 16 + header.prg_size + header.chr_size);
    }
  }
}

TEST(NesHeader, MapperNibbleOfByte7IsIgnoredUnderTrailingText) {
  sim::TestRomSpec shape;
  shape.mapper = 0x42;
  auto nes = sim::make_test_rom(shape);
  sim::NesHeader header;
  ASSERT_TRUE(sim::parse_nes_header(nes.data(), nes.size(), header, nullptr));
  EXPECT_EQ(header.mapper, 0x42);
  std::memcpy(&nes[7], "DiskDude!", 9);
  ASSERT_TRUE(sim::parse_nes_header(nes.data(), nes.size(), header, nullptr));
  EXPECT_EQ(header.mapper, 2);
}

TEST(TestRom, EveryBankDiffers) {
  sim::TestRomSpec shape;
  shape.prg_kb = 512;
  shape.chr_kb = 256;
  const auto nes = sim::make_test_rom(shape);
  std::set<std::vector<uint8_t>> banks;
  for (size_t at = 16; at < nes.size(); at += 0x2000) banks.emplace(nes.begin() + at, nes.begin() + at + 0x2000);
  EXPECT_EQ(banks.size(), (512 + 256) / 8u);
  std::set<uint32_t> crcs;
  for (const auto& bank : banks) crcs.insert(crc32(bank.data(), bank.size()));
  EXPECT_EQ(crcs.size(), banks.size());
}

TEST(TestRom, ForgedKeyIsTheCrcOfTheLastPrgBank) {
  for (uint32_t key : {0x00000000u, 0xFFFFFFFFu, 0x1234ABCDu, 0x80000001u}) {
    sim::TestRomSpec shape;
    shape.prg_kb = 32;
    shape.chr_kb = 8;
    auto nes = sim::make_test_rom(shape);
    const auto before = nes;
    ASSERT_TRUE(sim::forge_last_prg_bank_crc(nes, key));
    EXPECT_EQ(crc32(nes.data() + 16 + 0x6000, 0x2000), key);
    size_t changed = 0;
    for (size_t i = 0; i < nes.size(); ++i) changed += nes[i] != before[i];
    EXPECT_LE(changed, 4u);
  }
  std::vector<uint8_t> not_an_image(100, 0);
  EXPECT_FALSE(sim::forge_last_prg_bank_crc(not_an_image, 1));
}

}  // namespace
