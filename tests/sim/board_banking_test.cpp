// Each board's banking against the mapper's documented register behaviour,
// driven by CPU writes straight to the board (no script, no command file).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board_cases.h"
#include "sim/board.h"

namespace {

using namespace boardtest;

// MMC1 takes a register in five single-bit writes, least significant bit first.
std::vector<Write> mmc1(uint16_t address, uint8_t value) {
  std::vector<Write> writes;
  for (int i = 0; i < 5; ++i) writes.push_back({address, static_cast<uint8_t>((value >> i) & 1)});
  return writes;
}

const std::vector<Write> kNone;

std::vector<BankingCase> cases() {
  const auto H = Mirroring::Horizontal, V = Mirroring::Vertical;
  const std::vector<int> chr_all8 = {0, 1, 2, 3, 4, 5, 6, 7};
  return {
      {"nrom_16k_appears_twice", rom(0, 16, 8, V), kNone, {0, 1, 0, 1}, chr_all8, V},
      {"nrom_32k", rom(0, 32, 8, H), kNone, {0, 1, 2, 3}, chr_all8, H},
      {"nrom_ignores_writes", rom(0, 32, 8), {{0x8000, 0xFF}}, {0, 1, 2, 3}, chr_all8, H},

      {"mmc1_power_on_mode3", rom(1, 256, 128), kNone, {0, 1, 30, 31}, chr_all8, Mirroring::OneScreenLower},
      {"mmc1_mode3_switches_8000", rom(1, 256, 128), mmc1(0xE000, 5), {10, 11, 30, 31}, chr_all8,
       Mirroring::OneScreenLower},
      {"mmc1_mode2_fixes_first", rom(1, 256, 128), mmc1(0x8000, 0x08) + mmc1(0xE000, 5), {0, 1, 10, 11},
       chr_all8, Mirroring::OneScreenLower},
      {"mmc1_mode0_32k_ignores_low_bit", rom(1, 256, 128), mmc1(0x8000, 0x00) + mmc1(0xE000, 5),
       {8, 9, 10, 11}, chr_all8, Mirroring::OneScreenLower},
      {"mmc1_chr_4k_mode_vertical", rom(1, 256, 128), mmc1(0x8000, 0x1E) + mmc1(0xA000, 3) + mmc1(0xC000, 9),
       {0, 1, 30, 31}, {12, 13, 14, 15, 36, 37, 38, 39}, V},
      {"mmc1_chr_8k_mode_ignores_low_bit", rom(1, 256, 128), mmc1(0x8000, 0x0F) + mmc1(0xA000, 3),
       {0, 1, 30, 31}, {8, 9, 10, 11, 12, 13, 14, 15}, H},
      {"mmc1_one_screen_upper", rom(1, 128, 8), mmc1(0x8000, 0x0D), {0, 1, 14, 15}, chr_all8,
       Mirroring::OneScreenUpper},
      // Bit 7 empties the shift register: the three bits before it are lost,
      // and PRG mode 3 comes back even after mode 2 was chosen.
      {"mmc1_reset_bit", rom(1, 256, 8),
       mmc1(0x8000, 0x08) + std::vector<Write>{{0xE000, 1}, {0xE000, 1}, {0xE000, 1}, {0x8000, 0x80}} +
           mmc1(0xE000, 2),
       {4, 5, 30, 31}, chr_all8, Mirroring::OneScreenLower},
      {"mmc1_512k_outer_half", rom(1, 512, 0), mmc1(0xA000, 0x10) + mmc1(0xE000, 1), {34, 35, 62, 63}, {},
       Mirroring::OneScreenLower},

      // The indexed ROM holds its 1 KB index at the start of every 1 KB: the
      // byte at 0xC400 of a 128 KB UxROM is 0x71, at 0xC800 0x72.
      {"uxrom_power_on", rom(2, 128, 0, V), kNone, {0, 1, 14, 15}, {}, V},
      {"uxrom_switches_8000", rom(2, 128, 0, V), {{0xCC00, 0x73}}, {6, 7, 14, 15}, {}, V},
      {"uxrom_bus_conflict_ands_the_rom_byte", rom(2, 128, 0), {{0xC400, 0x03}}, {2, 3, 14, 15}, {}, H},
      {"uxrom_submapper1_has_no_conflict", with_submapper(rom(2, 128, 0), 1), {{0xC400, 0x03}}, {6, 7, 14, 15},
       {}, H},
      {"uxrom_submapper2_has_the_conflict", with_submapper(rom(2, 128, 0), 2), {{0xC400, 0x03}}, {2, 3, 14, 15},
       {}, H},
      {"uxrom_bank_wraps", with_submapper(rom(2, 128, 0), 1), {{0x8000, 9}}, {2, 3, 14, 15}, {}, H},

      {"cnrom_switches_chr", rom(3, 32, 32, V), {{0x8800, 2}}, {0, 1, 2, 3}, {16, 17, 18, 19, 20, 21, 22, 23}, V},
      {"cnrom_bus_conflict", rom(3, 32, 32, V), {{0x8400, 2}}, {0, 1, 2, 3}, {0, 1, 2, 3, 4, 5, 6, 7}, V},
      {"cnrom_submapper1_has_no_conflict", with_submapper(rom(3, 32, 32, V), 1), {{0x8400, 2}}, {0, 1, 2, 3},
       {16, 17, 18, 19, 20, 21, 22, 23}, V},

      {"mmc3_power_on", rom(4, 256, 256), kNone, {0, 1, 30, 31}, {0, 1, 2, 3, 4, 5, 6, 7}, V},
      {"mmc3_prg_mode0", rom(4, 256, 256), {{0x8000, 6}, {0x8001, 5}, {0x8000, 7}, {0x8001, 9}},
       {5, 9, 30, 31}, {0, 1, 2, 3, 4, 5, 6, 7}, V},
      {"mmc3_prg_mode1", rom(4, 256, 256), {{0x8000, 0x46}, {0x8001, 5}, {0x8000, 0x47}, {0x8001, 9}},
       {30, 9, 5, 31}, {0, 1, 2, 3, 4, 5, 6, 7}, V},
      {"mmc3_chr_banks",
       rom(4, 128, 256),
       {{0x8000, 0}, {0x8001, 0x11}, {0x8000, 1}, {0x8001, 0x20}, {0x8000, 2}, {0x8001, 40},
        {0x8000, 3}, {0x8001, 41}, {0x8000, 4}, {0x8001, 50}, {0x8000, 5}, {0x8001, 99}, {0xA000, 1}},
       {0, 1, 14, 15}, {0x10, 0x11, 0x20, 0x21, 40, 41, 50, 99}, H},
      {"mmc3_chr_inversion",
       rom(4, 128, 256),
       {{0x8000, 0}, {0x8001, 0x10}, {0x8000, 2}, {0x8001, 40}, {0x8000, 0x80}},
       {0, 1, 14, 15}, {40, 5, 6, 7, 0x10, 0x11, 2, 3}, V},
      {"mmc3_registers_mirror_in_their_range", rom(4, 256, 256), {{0x9FFE, 6}, {0x9FFF, 3}, {0xBFFF, 0}},
       {3, 1, 30, 31}, {0, 1, 2, 3, 4, 5, 6, 7}, V},

      {"axrom_power_on", rom(7, 256, 0), kNone, {0, 1, 2, 3}, {}, Mirroring::OneScreenLower},
      {"axrom_bank_and_page", rom(7, 256, 0), {{0xCC00, 0x13}}, {12, 13, 14, 15}, {}, Mirroring::OneScreenUpper},
      {"axrom_bus_conflict", rom(7, 256, 0), {{0x8400, 0x13}}, {4, 5, 6, 7}, {}, Mirroring::OneScreenLower},
      {"axrom_submapper1_has_no_conflict", with_submapper(rom(7, 256, 0), 1), {{0x8400, 0x13}}, {12, 13, 14, 15},
       {}, Mirroring::OneScreenUpper},
  };
}

TEST_P(Banking, MapsTheDocumentedBanks) {
  const BankingCase& c = GetParam();
  auto board = indexed_board(c.shape);
  ASSERT_TRUE(board);
  write_all(*board, c.writes);
  for (size_t slot = 0; slot < c.prg_8k.size(); ++slot) {
    if (c.prg_8k[slot] < 0) continue;
    EXPECT_EQ(prg_8k_at(*board, static_cast<uint16_t>(0x8000 + slot * 0x2000)), c.prg_8k[slot])
        << "PRG slot " << slot;
  }
  for (size_t slot = 0; slot < c.chr_1k.size(); ++slot)
    EXPECT_EQ(chr_1k_at(*board, static_cast<uint16_t>(slot * 0x400)), c.chr_1k[slot]) << "CHR slot " << slot;
  if (c.mirroring) {
    EXPECT_EQ(board->mirroring(), *c.mirroring);
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, Banking, testing::ValuesIn(cases()), case_name);

TEST(Banking, ResetRestoresPowerOnState) {
  auto board = sim::make_board(simtest::indexed_rom(rom(4, 256, 256)), {}, nullptr);
  for (Write w : std::vector<Write>{{0x8000, 0x46}, {0x8001, 9}, {0xA000, 1}}) board->cpu_write(w.address, w.value);
  board->reset();
  EXPECT_EQ(prg_8k_at(*board, 0x8000), 0);
  EXPECT_EQ(board->mirroring(), Mirroring::Vertical);
}

// Which of the four nametables show the byte written to the first one.
TEST(Nametables, FollowTheBoardsMirroring) {
  struct Case {
    sim::TestRomSpec shape;
    std::vector<Write> writes;
    std::vector<bool> aliases;  // 0x2400, 0x2800, 0x2C00
  };
  const std::vector<Case> cases = {
      {rom(0, 32, 8, Mirroring::Horizontal), {}, {true, false, false}},
      {rom(0, 32, 8, Mirroring::Vertical), {}, {false, true, false}},
      {rom(0, 32, 8, Mirroring::FourScreen), {}, {false, false, false}},
      {rom(7, 128, 0), {}, {true, true, true}},
      {rom(4, 128, 128), {{0xA000, 1}}, {true, false, false}},
  };
  for (const Case& c : cases) {
    auto board = sim::make_board(sim::make_test_rom(c.shape), {}, nullptr);
    for (const Write& w : c.writes) board->cpu_write(w.address, w.value);
    board->ppu_write(0x2005, 0x5A);
    for (int t = 1; t < 4; ++t)
      EXPECT_EQ(board->ppu_read(static_cast<uint16_t>(0x2005 + t * 0x400)) == 0x5A, c.aliases[t - 1])
          << "mapper " << c.shape.mapper << " table " << t;
    EXPECT_EQ(board->ppu_read(0x3005), 0x5A) << "0x3000 mirrors 0x2000";
  }
}

TEST(PrgRam, PresentWithBatteryAndGuardedByTheMapper) {
  struct Case {
    const char* name;
    int mapper;
    bool battery;
    std::vector<Write> writes;
    bool keeps_value;
  };
  const std::vector<Case> cases = {
      {"nrom_battery", 0, true, {}, true},
      {"nrom_without_battery", 0, false, {}, false},
      {"mmc1_enabled_at_power_on", 1, true, {}, true},
      {"mmc1_disabled_by_prg_bit4", 1, true, mmc1(0xE000, 0x10), false},
      {"mmc3_disabled_at_power_on", 4, true, {}, false},
      {"mmc3_enabled", 4, true, {{0xA001, 0x80}}, true},
      {"mmc3_write_protected", 4, true, {{0xA001, 0xC0}}, false},
  };
  for (const Case& c : cases) {
    sim::TestRomSpec shape = rom(c.mapper, 128, 128);
    shape.battery = c.battery;
    auto board = sim::make_board(sim::make_test_rom(shape), {}, nullptr);
    for (const Write& w : c.writes) board->cpu_write(w.address, w.value);
    board->cpu_write(0x6123, 0xA5);
    if (c.mapper == 4) board->cpu_write(0xA001, 0x80);  // read it back whatever the protection was
    if (c.mapper == 1) write_all(*board, mmc1(0xE000, 0));
    EXPECT_EQ(board->cpu_read(0x6123) == 0xA5, c.keeps_value) << c.name;
  }
}

TEST(ChrRam, WritesAreKeptAndBanked) {
  auto board = sim::make_board(sim::make_test_rom(rom(2, 64, 0)), {}, nullptr);
  board->ppu_write(0x1234, 0x77);
  EXPECT_EQ(board->ppu_read(0x1234), 0x77);
  EXPECT_EQ(board->chr()[0x1234], 0x77);
}

TEST(ChrRom, IgnoresWritesWithoutFlash) {
  auto board = sim::make_board(sim::make_test_rom(rom(0, 32, 8)), {}, nullptr);
  const uint8_t before = board->ppu_read(0x0100);
  board->ppu_write(0x0100, static_cast<uint8_t>(~before));
  EXPECT_EQ(board->ppu_read(0x0100), before);
}

TEST(MakeBoard, RefusesUnusableImages) {
  std::string error;
  auto nes = sim::make_test_rom(rom(6, 32, 8));
  EXPECT_FALSE(sim::make_board(nes, {}, &error));
  EXPECT_NE(error.find("mapper 6"), std::string::npos);
  nes = sim::make_test_rom(rom(0, 32, 8));
  nes.resize(nes.size() - 1);
  EXPECT_FALSE(sim::make_board(nes, {}, &error));
  nes[0] = 'X';
  EXPECT_FALSE(sim::make_board(nes, {}, &error));
}

}  // namespace
