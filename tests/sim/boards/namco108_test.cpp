// The Namco 108 family, page "INES Mapper 206" (with "Namcot 108 family
// pinout"), and the boards that rewire the chip: 76 (page "INES Mapper 076"),
// 88 ("INES Mapper 088"), 154 ("INES Mapper 154") and 95 ("INES Mapper 095").
#include "board_cases.h"

namespace {

using namespace boardtest;

// Loads bank register r with value v through the even/odd pair at 0x8000.
std::vector<Write> reg(uint8_t r, uint8_t v) { return {{0x8000, r}, {0x8001, v}}; }

const std::vector<Write> kChr = reg(0, 0x10) + reg(1, 0x21) + reg(2, 40) + reg(3, 41) + reg(4, 50) + reg(5, 63);

INSTANTIATE_TEST_SUITE_P(
    Namco108, Banking,
    testing::Values(
        // R6 and R7 switch 0x8000 and 0xA000; the last two 8 KB stay put.
        BankingCase{"n108_prg_r6_r7_last_two_fixed", rom(206, 128, 64), reg(6, 3) + reg(7, 9), {3, 9, 14, 15}, {}},
        // "PRG registers use only 4 bits": 0x13 is bank 3 even where 19 exists.
        BankingCase{"n108_prg_takes_four_bits", rom(206, 256, 64), reg(6, 0x13), {3, 0, 30, 31}, {}},
        // R0/R1 are 2 KB banks (bit 0 ignored), R2-R5 1 KB banks.
        BankingCase{"n108_chr_banks", rom(206, 128, 64), kChr, {}, {0x10, 0x11, 0x20, 0x21, 40, 41, 50, 63}},
        // The data register takes six bits.
        BankingCase{"n108_chr_takes_six_bits", rom(206, 128, 64), reg(2, 0xC5), {}, {0, 1, 0, 1, 5}},
        // Register mask 0xE001: the pair repeats through 0x8000-0x9FFF ...
        BankingCase{"n108_registers_repeat_to_9fff", rom(206, 128, 64),
                    {{0x9FFE, 6}, {0x9FFF, 5}, {0x8F00, 7}, {0x8F01, 2}}, {5, 2, 14, 15}, {}},
        // ... and nothing answers at 0xA000-0xFFFF, where the MMC3 has more.
        BankingCase{"n108_nothing_above_9fff", rom(206, 128, 64, Mirroring::Vertical),
                    {{0xA000, 6}, {0xA001, 5}, {0xC000, 7}, {0xE001, 9}, {0xA000, 1}}, {0, 0, 14, 15}, {},
                    Mirroring::Vertical},
        // No PRG mode or CHR inversion bits in the bank select register.
        BankingCase{"n108_select_has_no_mode_bits", rom(206, 128, 64), reg(0xC6, 5) + reg(0x82, 7), {5, 0, 14, 15},
                    {0, 1, 0, 1, 7}},
        BankingCase{"n108_mirroring_hard_wired", rom(206, 32, 32, Mirroring::Horizontal), {}, {0, 0, 2, 3}, {},
                    Mirroring::Horizontal},
        BankingCase{"n108_four_screen_drrom", rom(206, 128, 64, Mirroring::FourScreen), {}, {}, {},
                    Mirroring::FourScreen},
        // 76: R2-R5 are 2 KB banks covering the whole pattern space; R0/R1 do nothing.
        BankingCase{"n3446_chr_2k_banks", rom(76, 128, 128), reg(0, 9) + reg(2, 5) + reg(3, 0x3F) + reg(4, 0x20) + reg(5, 1),
                    {0, 0, 14, 15}, {10, 11, 126, 127, 64, 65, 2, 3}},
        BankingCase{"n3446_prg_as_206", rom(76, 128, 128), reg(6, 7) + reg(7, 8), {7, 8, 14, 15}, {}},
        // 88: PPU A12 is CHR A16: the right pattern table reads the second 64 KB.
        BankingCase{"n3443_chr_halves", rom(88, 128, 128), reg(0, 2) + reg(1, 0x3F) + reg(2, 2) + reg(5, 0x3F),
                    {}, {2, 3, 62, 63, 66, 64, 64, 127}},
        BankingCase{"n3443_mirroring_hard_wired", rom(88, 128, 128, Mirroring::Vertical), {{0x8000, 0x40}}, {}, {},
                    Mirroring::Vertical},
        // 154: as 88, with one-screen mirroring in bit 6 of a write anywhere in 0x8000-0xFFFF.
        BankingCase{"n3453_chr_halves", rom(154, 128, 128), reg(1, 4) + reg(3, 9), {}, {0, 1, 4, 5, 64, 73, 64, 64},
                    Mirroring::OneScreenLower},
        BankingCase{"n3453_one_screen_upper_from_c000", rom(154, 128, 128), {{0xC000, 0x40}}, {0, 0, 14, 15}, {},
                    Mirroring::OneScreenUpper},
        BankingCase{"n3453_one_screen_lower_again", rom(154, 128, 128), {{0x8001, 0x40}, {0xFFFF, 0x3F}}, {}, {},
                    Mirroring::OneScreenLower},
        // 95: CHR A15 is the nametable's, so the ROM sees bank bits 0-4 (even
        // with more CHR in the image than the board can reach).
        BankingCase{"n3425_chr_five_bits", rom(95, 128, 64), reg(0, 0x22) + reg(2, 0x25), {}, {2, 3, 0, 1, 5}}),
    case_name);

// 95: the chip banks nametable fetches as pattern fetches at 0x0000-0x0FFF, so
// bit 5 of R0 picks the nametable page for 0x2000-0x27FF and R1 for
// 0x2800-0x2FFF; the header's mirroring does nothing.
TEST(Namcot3425, NametablePageFromR0AndR1) {
  auto board = indexed_board(rom(95, 128, 32, Mirroring::Vertical));
  write_all(*board, reg(0, 0x20) + reg(1, 0x00));
  board->ppu_write(0x2010, 0xAA);  // R0: page 1
  board->ppu_write(0x2810, 0x55);  // R1: page 0
  EXPECT_EQ(board->ppu_read(0x2410), 0xAA);
  EXPECT_EQ(board->ppu_read(0x2C10), 0x55);
  EXPECT_EQ(board->ppu_read(0x3010), 0xAA) << "0x3000 repeats 0x2000";
  write_all(*board, reg(1, 0x20));
  EXPECT_EQ(board->ppu_read(0x2810), 0xAA);
  write_all(*board, reg(0, 0x1F));
  EXPECT_EQ(board->ppu_read(0x2010), 0x55);
}

}  // namespace
