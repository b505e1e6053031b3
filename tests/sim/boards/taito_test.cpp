// Taito TC0190 (mapper 33) and TC0690 (mapper 48), pages "INES Mapper 033" and
// "INES Mapper 048": two 8 KB PRG banks before the last two fixed, two 2 KB
// CHR banks counted in 2 KB and four 1 KB banks, the registers' mirrors, and
// where each chip keeps its mirroring bit. Taito X1-005 (mappers 80 and 207),
// as traced on the hardware (the X1-005 notes beside page "Taito X1-017"):
// registers at 0x7EF0-0x7EFF, paired from 0x7EF6 on, the chip's 128 bytes of
// RAM behind the key 0xA3, and mapper 207's nametables chosen by CHR bank bit 7.
// Taito X1-017 (mapper 82), page "Taito X1-017": PRG banks in bits 2-7, the CHR
// mode swapping the pattern tables, 5 KB of RAM in three parts with a key each.
#include "board_cases.h"

namespace {

using namespace boardtest;

const std::vector<Write> kTc0190Banks = {{0x8000, 3}, {0x8001, 4}, {0x8002, 5}, {0x8003, 0x86},
                                         {0xA000, 9}, {0xA001, 10}, {0xA002, 11}, {0xA003, 0xF4}};

const std::vector<Write> kX1017Banks = {{0x7EFA, 3 << 2}, {0x7EFB, 4 << 2}, {0x7EFC, 5 << 2}, {0x7EF0, 0x11},
                                       {0x7EF1, 0x20}, {0x7EF2, 40},     {0x7EF3, 41},     {0x7EF4, 0x80},
                                       {0x7EF5, 0xFF}};

INSTANTIATE_TEST_SUITE_P(
    Taito, Banking,
    testing::Values(
        BankingCase{"tc0190_power_on", rom(33, 128, 256), {}, {0, 0, 14, 15}, {0, 1, 0, 1, 0, 0, 0, 0}},
        // 2 KB banks take the whole value: 0x86 is the 135th 2 KB, not 0x86 in 1 KB.
        BankingCase{"tc0190_banks", rom(33, 128, 512), kTc0190Banks, {3, 4, 14, 15},
                    {10, 11, 0x10C, 0x10D, 9, 10, 11, 0xF4}},
        BankingCase{"tc0190_prg_six_bits", rom(33, 512, 8), {{0x8000, 0xFF}, {0x8001, 0x41}}, {63, 1, 62, 63}, {}},
        // A13, A1 and A0 choose the register: 0x9FFE is 0x8002, 0xBFFD is 0xA001.
        BankingCase{"tc0190_register_mirrors", rom(33, 128, 256), {{0x9FFE, 7}, {0xBFFD, 0x21}, {0x8FF4, 2}},
                    {2, -1, -1, -1}, {14, 15, 0, 1, 0, 0x21, 0, 0}},
        BankingCase{"tc0190_nothing_above_bfff", rom(33, 128, 256), {{0xC000, 5}, {0xE001, 5}, {0xF002, 5}},
                    {0, 0, 14, 15}, {0, 1, 0, 1, 0, 0, 0, 0}},
        BankingCase{"tc0190_mirroring_in_8000", rom(33, 128, 128), {{0x8000, 0x41}}, {1, -1, -1, -1}, {},
                    Mirroring::Horizontal},
        BankingCase{"tc0190_e000_is_no_mirroring", rom(33, 128, 128), {{0x8000, 0x40}, {0xE000, 0}}, {}, {},
                    Mirroring::Horizontal},
        BankingCase{"tc0690_banks", rom(48, 256, 256), kTc0190Banks, {3, 4, 30, 31},
                    {10, 11, 0x10C % 256, 0x10D % 256, 9, 10, 11, 0xF4}},
        // A14 is decoded too, so 0xC000-0xFFFF reach no bank register.
        BankingCase{"tc0690_register_mirrors", rom(48, 256, 256), {{0x9FFC, 6}, {0xDFFF, 9}, {0xC001, 9}},
                    {6, 0, 30, 31}, {0, 1, 0, 1, 0, 0, 0, 0}},
        BankingCase{"tc0690_mirroring_in_e000", rom(48, 256, 256), {{0x8000, 0x41}, {0xFFFC, 0x40}},
                    {1, -1, -1, -1}, {}, Mirroring::Horizontal},
        BankingCase{"tc0690_8000_is_no_mirroring", rom(48, 256, 256), {{0x8000, 0x40}}, {0, -1, -1, -1}, {},
                    Mirroring::Vertical},
        BankingCase{"x1005_power_on", rom(80, 128, 128), {}, {0, 0, 0, 15}, {0, 1, 0, 1, 0, 0, 0, 0}},
        // The 2 KB registers count in 1 KB and drop bit 0.
        BankingCase{"x1005_banks", rom(80, 128, 256),
                    {{0x7EF0, 0x11}, {0x7EF1, 0x20}, {0x7EF2, 40}, {0x7EF3, 41}, {0x7EF4, 0x80}, {0x7EF5, 0xFF},
                     {0x7EFA, 3}, {0x7EFC, 5}, {0x7EFE, 9}},
                    {3, 5, 9, 15}, {0x10, 0x11, 0x20, 0x21, 40, 41, 0x80, 0xFF}},
        BankingCase{"x1005_register_pairs", rom(80, 128, 128), {{0x7EFB, 4}, {0x7EFD, 6}, {0x7EFF, 8}, {0x7EF7, 1}},
                    {4, 6, 8, 15}, {}, Mirroring::Vertical},
        BankingCase{"x1005_mirroring_horizontal", rom(80, 128, 128, Mirroring::Vertical), {{0x7EF6, 0xFE}}, {},
                    {}, Mirroring::Horizontal},
        BankingCase{"x1005_nothing_at_8000", rom(80, 128, 128), {{0x8000, 5}, {0xFFFF, 5}, {0x6EFA, 5}},
                    {0, 0, 0, 15}, {0, 1, 0, 1, 0, 0, 0, 0}},
        BankingCase{"x1005_207_chr_seven_bits", rom(207, 128, 256), {{0x7EF0, 0x84}, {0x7EF2, 0xFF}},
                    {}, {4, 5, 0, 1, 0x7F, 0, 0, 0}},
        BankingCase{"x1017_power_on", rom(82, 256, 256), {{0x8000, 5}, {0xFFFF, 5}}, {0, 0, 0, 31},
                    {0, 1, 0, 1, 0, 0, 0, 0}, Mirroring::Horizontal},
        BankingCase{"x1017_banks", rom(82, 256, 256), kX1017Banks, {3, 4, 5, 31},
                    {0x10, 0x11, 0x20, 0x21, 40, 41, 0x80, 0xFF}},
        BankingCase{"x1017_chr_mode_swaps_halves", rom(82, 256, 256), kX1017Banks + std::vector<Write>{{0x7EF6, 3}},
                    {}, {40, 41, 0x80, 0xFF, 0x10, 0x11, 0x20, 0x21}, Mirroring::Vertical},
        BankingCase{"x1017_prg_bits_0_1_ignored", rom(82, 256, 8), {{0x7EFA, 0x0F}, {0x7EFB, 0x7F}}, {3, 31, 0, 31},
                    {}}),
    case_name);

TEST(Taito, Tc0190HasNoPrgRam) {
  sim::TestRomSpec shape = rom(33, 128, 128);
  shape.battery = true;
  auto board = indexed_board(shape);
  board->cpu_write(0x6000, 0x5A);
  EXPECT_EQ(board->cpu_read(0x6000), 0x60) << "open bus";
}

TEST(TaitoX1005, RamNeedsItsKeyAndRepeats) {
  const struct {
    const char* name;
    uint16_t key_at;
    uint8_t key;
    bool enabled;
  } cases[] = {
      {"power_on", 0x7EF8, 0x00, false},
      {"key", 0x7EF8, 0xA3, true},
      {"key_at_the_pair", 0x7EF9, 0xA3, true},
      {"wrong_key", 0x7EF8, 0xA2, false},
  };
  for (const auto& c : cases) {
    auto board = indexed_board(rom(80, 128, 128));
    write_all(*board, {{c.key_at, c.key}, {0x7F85, 0x5A}});
    EXPECT_EQ(board->internal_ram()[5] == 0x5A, c.enabled) << c.name;
    EXPECT_EQ(board->cpu_read(0x7F05) == 0x5A, c.enabled) << c.name << ": 0x7F80 repeats 0x7F00";
  }
  auto board = indexed_board(rom(80, 128, 128));
  write_all(*board, {{0x7EF8, 0xA3}, {0x7F00, 1}, {0x7EF8, 0x5C}, {0x7F00, 2}});
  EXPECT_EQ(board->internal_ram()[0], 1) << "another value locks the RAM again";
  EXPECT_EQ(board->cpu_read(0x7F00), 0x7F) << "open bus";
  EXPECT_EQ(board->cpu_read(0x6000), 0x60) << "no PRG-RAM at 0x6000";
}

// Mapper 207: bit 7 of 0x7EF0 gives 0x2000-0x27FF its page, of 0x7EF1 0x2800-0x2FFF.
TEST(TaitoX1005, Mapper207NametablesFollowChrBit7) {
  auto board = indexed_board(rom(207, 128, 128));
  write_all(*board, {{0x7EF0, 0x80}, {0x7EF1, 0x00}, {0x7EF6, 1}});  // 0x7EF6: vertical on mapper 80
  board->ppu_write(0x2010, 0x11);
  board->ppu_write(0x2810, 0x22);
  EXPECT_EQ(board->ppu_read(0x2410), 0x11);
  EXPECT_EQ(board->ppu_read(0x2C10), 0x22);
  write_all(*board, {{0x7EF0, 0x00}, {0x7EF1, 0x80}});
  EXPECT_EQ(board->ppu_read(0x2010), 0x22) << "the pages swapped";
  EXPECT_EQ(board->ppu_read(0x2810), 0x11);
}

// Each part of the X1-017's RAM opens only to its own key; locked, it reads 0.
TEST(TaitoX1017, EachRamPartHasItsKey) {
  const struct {
    const char* name;
    std::vector<Write> keys;
    bool first, second, third;  // 0x6000-0x67FF, 0x6800-0x6FFF, 0x7000-0x73FF take writes
  } cases[] = {
      {"power_on", {}, false, false, false},
      {"first", {{0x7EF7, 0xCA}}, true, false, false},
      {"second", {{0x7EF8, 0x69}}, false, true, false},
      {"third", {{0x7EF9, 0x84}}, false, false, true},
      {"all", {{0x7EF7, 0xCA}, {0x7EF8, 0x69}, {0x7EF9, 0x84}}, true, true, true},
      {"keys_swapped", {{0x7EF7, 0x69}, {0x7EF8, 0xCA}, {0x7EF9, 0x85}}, false, false, false},
  };
  for (const auto& c : cases) {
    sim::TestRomSpec shape = rom(82, 128, 128);
    shape.battery = true;
    auto board = indexed_board(shape);
    write_all(*board, c.keys + std::vector<Write>{{0x67FF, 1}, {0x6800, 2}, {0x73FF, 3}, {0x7400, 4}});
    const std::vector<uint8_t>& ram = board->internal_ram();
    ASSERT_EQ(ram.size(), 0x1400u);
    EXPECT_EQ(ram[0x07FF] == 1, c.first) << c.name;
    EXPECT_EQ(ram[0x0800] == 2, c.second) << c.name;
    EXPECT_EQ(ram[0x13FF] == 3, c.third) << c.name;
    EXPECT_EQ(board->cpu_read(0x67FF), c.first ? 1 : 0) << c.name << ": locked RAM reads 0";
    EXPECT_EQ(board->cpu_read(0x7400), 0) << c.name << ": nothing past 5 KB";
  }
}

}  // namespace
