// The Sachen "74LS374N" ASIC on its two boards: SA-015 (150, page "INES Mapper
// 150") and SA-020A (243, page "INES Mapper 243"): an index at 0x4100 and a
// data register at 0x4101, both with the mask 0xC101.
#include "board_cases.h"

namespace {

using namespace boardtest;

std::vector<Write> reg(uint8_t index, uint8_t value, uint16_t at = 0x4100) {
  return {{at, index}, {static_cast<uint16_t>(at + 1), value}};
}

// CHR banks are 8 KB: eight 1 KB units from bank * 8.
std::vector<int> chr_8k(int bank) {
  std::vector<int> units;
  for (int i = 0; i < 8; ++i) units.push_back(bank * 8 + i);
  return units;
}

INSTANTIATE_TEST_SUITE_P(
    Sachen, Banking,
    testing::Values(
        BankingCase{"sa015_power_on", rom(150, 128, 64), {}, {0, 1, 2, 3}, chr_8k(0)},
        BankingCase{"sa015_prg_r5", rom(150, 128, 64), reg(5, 3), {12, 13, 14, 15}, chr_8k(0)},
        BankingCase{"sa015_chr_r4_above_r6", rom(150, 128, 64), reg(4, 1) + reg(6, 2), {0, 1, 2, 3}, chr_8k(6)},
        BankingCase{"sa015_r2_is_no_chr_bit", rom(150, 128, 64), reg(2, 1) + reg(6, 1), {}, chr_8k(1)},
        BankingCase{"sa015_registers_mirror_by_mask", rom(150, 128, 64), reg(5, 2, 0x5F00) + reg(6, 3, 0x41FE), {8, 9, 10, 11},
                    chr_8k(3)},
        BankingCase{"sa015_a8_clear_is_no_register", rom(150, 128, 64), reg(5, 2, 0x4000), {0, 1, 2, 3}, {}},
        BankingCase{"sa020a_chr_bits", rom(243, 32, 128), reg(2, 1) + reg(4, 0) + reg(6, 3), {}, chr_8k(13)},
        BankingCase{"sa020a_chr_a14", rom(243, 32, 128), reg(4, 1), {}, chr_8k(2)},
        BankingCase{"sa015_mirroring_horizontal", rom(150, 32, 16), reg(7, 2), {}, {}, Mirroring::Horizontal},
        BankingCase{"sa015_mirroring_vertical", rom(150, 32, 16), reg(7, 4), {}, {}, Mirroring::Vertical},
        BankingCase{"sa015_mirroring_one_screen", rom(150, 32, 16), reg(7, 6), {}, {}, Mirroring::OneScreenUpper}),
    case_name);

TEST(Sachen74ls374n, DataRegisterReadsBackThreeBits) {
  auto board = indexed_board(rom(150, 32, 16));
  write_all(*board, reg(3, 0xFD) + reg(1, 2));
  board->cpu_write(0x4100, 3);
  EXPECT_EQ(board->cpu_read(0x4101), 0x40 | 5) << "open bus above the register's bits";
  board->cpu_write(0x4100, 1);
  EXPECT_EQ(board->cpu_read(0x4101) & 7, 2);
}

TEST(Sachen74ls374n, MirroringZeroGivesTheLowerRightScreenItsOwnPage) {
  auto board = indexed_board(rom(150, 32, 16));
  for (int screen = 0; screen < 4; ++screen)
    board->ppu_write(static_cast<uint16_t>(0x2005 + screen * 0x400), static_cast<uint8_t>(0x10 + screen));
  std::vector<int> seen;
  for (int screen = 0; screen < 4; ++screen)
    seen.push_back(board->ppu_read(static_cast<uint16_t>(0x2005 + screen * 0x400)));
  EXPECT_EQ(seen, (std::vector<int>{0x12, 0x12, 0x12, 0x13}));
}

}  // namespace
