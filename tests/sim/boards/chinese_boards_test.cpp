// Boards of Chinese makers against their documented registers: the Nanjing
// FC-001 (163, page "INES Mapper 163"), the FS305 chipset (178, page "INES
// Mapper 178"), the Jncota KT-008 (224, page "INES Mapper 224") and the BxROM
// boards with PRG-RAM (241 and 177, pages "INES Mapper 241" and "INES Mapper 177");
// the GA23C multicart MMC3 (45, page "INES Mapper 045"), the address-latch
// multicarts (58, page "INES Mapper 058") and the MMC3 with a 32 KB PRG register
// (189, page "INES Mapper 189").
#include "board_cases.h"

namespace {

using namespace boardtest;

std::vector<Write> mmc3_bank(uint8_t r, uint8_t value) { return {{0x8000, r}, {0x8001, value}}; }

// The GA23C's four outer registers, written in turn from the first.
std::vector<Write> ga23c(uint8_t r0, uint8_t r1, uint8_t r2, uint8_t r3) {
  return {{0x6001, 0}, {0x6000, r0}, {0x6000, r1}, {0x6000, r2}, {0x6000, r3}};
}

INSTANTIATE_TEST_SUITE_P(
    ChineseBoards, Banking,
    testing::Values(
        // 163: 32 KB banks, A18-A15 from 0x5000, A20-A19 from 0x5200, each answering its whole page.
        BankingCase{"fc001_power_on_bank_0", rom(163, 2048, 0), {}, {0, 1, 2, 3}, {}},
        BankingCase{"fc001_low_bits", rom(163, 2048, 0), {{0x5000, 0x05}}, {20, 21, 22, 23}, {}},
        BankingCase{"fc001_high_and_low", rom(163, 2048, 0), {{0x5200, 2}, {0x5000, 0x0F}}, {188, 189, 190, 191}, {}},
        BankingCase{"fc001_page_mirror_and_switch_bit", rom(163, 2048, 0), {{0x50FF, 0x83}}, {12, 13, 14, 15}, {}},
        BankingCase{"fc001_feedback_page_is_no_bank", rom(163, 2048, 0), {{0x5000, 1}, {0x5100, 7}, {0x5300, 7}},
                    {4, 5, 6, 7}, {}},
        BankingCase{"fc001_1mb_both_a19_outputs_set", rom(163, 1024, 0), {{0x5200, 3}, {0x5000, 1}},
                    {68, 69, 70, 71}, {}},
        // 178: 16 KB bank = 0x4802 << 3 | 0x4801, shaped by the mode in 0x4800 bits 1-2.
        BankingCase{"fs305_power_on_32k", rom(178, 1024, 0), {}, {0, 1, 2, 3}, {}, Mirroring::Vertical},
        BankingCase{"fs305_32k_ignores_low_bit_0", rom(178, 1024, 0), {{0x4801, 3}, {0x4802, 2}},
                    {36, 37, 38, 39}, {}},
        BankingCase{"fs305_unrom", rom(178, 1024, 0), {{0x4800, 2}, {0x4801, 3}, {0x4802, 2}}, {38, 39, 46, 47}, {}},
        BankingCase{"fs305_16k_twice", rom(178, 1024, 0), {{0x4800, 4}, {0x4801, 5}, {0x4802, 1}},
                    {26, 27, 26, 27}, {}},
        BankingCase{"fs305_unrom_fixed_bank_keeps_bit_0", rom(178, 1024, 0),
                    {{0x4800, 6}, {0x4801, 5}, {0x4802, 1}}, {26, 27, 30, 31}, {}},
        BankingCase{"fs305_unrom_fixed_bank_even", rom(178, 1024, 0), {{0x4800, 6}, {0x4801, 4}, {0x4802, 1}},
                    {24, 25, 28, 29}, {}},
        BankingCase{"fs305_horizontal", rom(178, 128, 0), {{0x4800, 1}}, {0, 1, 2, 3}, {}, Mirroring::Horizontal},
        BankingCase{"fs305_only_four_addresses", rom(178, 1024, 0), {{0x4804, 4}, {0x4805, 3}, {0x4C02, 1}},
                    {0, 1, 2, 3}, {}},
        // 224: MMC3 banks counted inside the 512 KB half that 0x5000 bit 2 picks.
        BankingCase{"kt008_power_on_first_half", rom(224, 1024, 0), {}, {0, 1, 62, 63}, {}},
        BankingCase{"kt008_second_half", rom(224, 1024, 0), {{0x5000, 4}}, {64, 65, 126, 127}, {}},
        BankingCase{"kt008_inner_banks_in_second_half", rom(224, 1024, 0),
                    mmc3_bank(6, 5) + mmc3_bank(7, 9) + std::vector<Write>{{0x5000, 4}}, {69, 73, 126, 127}, {}},
        BankingCase{"kt008_swapped_prg_mode", rom(224, 1024, 0),
                    mmc3_bank(0x46, 5) + std::vector<Write>{{0x5000, 4}}, {126, 65, 69, 127}, {}},
        BankingCase{"kt008_register_mirror", rom(224, 1024, 0), {{0x5FFC, 4}}, {64, 65, 126, 127}, {}},
        BankingCase{"kt008_other_registers_and_bits", rom(224, 1024, 0), {{0x5001, 4}, {0x5000, 0xFB}},
                    {0, 1, 62, 63}, {}},
        BankingCase{"kt008_chr_as_mmc3", rom(224, 256, 256), mmc3_bank(0, 0x10) + mmc3_bank(5, 0xF3), {},
                    {0x10, 0x11, 2, 3, 4, 5, 6, 0xF3}},
        // 241: the whole latch picks the 32 KB bank, mirroring stays as wired; 177: bits 0-4 and bit 5.
        BankingCase{"bxrom_wram_latch", rom(241, 2048, 0, Mirroring::Vertical), {{0xFFFF, 0x25}}, {148, 149, 150, 151},
                    {}, Mirroring::Vertical},
        BankingCase{"hengedianzi_bank_and_horizontal", rom(177, 2048, 0), {{0x8000, 0x25}}, {20, 21, 22, 23}, {},
                    Mirroring::Horizontal},
        // 45: the MMC3's banks masked by #3 (PRG) and #2 (CHR), ORed with #1 and #0.
        BankingCase{"ga23c_power_on_mmc3_prg_one_chr_bank", rom(45, 1024, 1024), {}, {0, 1, 62, 63},
                    {0, 0, 0, 0, 0, 0, 0, 0}},
        BankingCase{"ga23c_full_mmc3_banks", rom(45, 1024, 1024), ga23c(0, 0, 0x0F, 0) + mmc3_bank(6, 9), {9, 1, 62, 63},
                    {0, 1, 2, 3, 4, 5, 6, 7}},
        BankingCase{"ga23c_prg_128k_outer", rom(45, 1024, 1024), ga23c(0, 0x10, 0x0F, 0x30) + mmc3_bank(6, 0x25),
                    {0x15, 0x11, 0x1E, 0x1F}, {}},
        BankingCase{"ga23c_prg_a19_a22", rom(45, 4096, 0), ga23c(0, 0xC0, 0x40, 0), {0xC0 + 0x100, 0xC1 + 0x100,
                    0xFE + 0x100, 0xFF + 0x100}, {}},
        BankingCase{"ga23c_chr_half_of_mmc3_and_high_bits", rom(45, 1024, 2048),
                    ga23c(0x40, 0, 0x5E, 0) + mmc3_bank(2, 0xF5), {},
                    {0x540, 0x541, 0x542, 0x543, 0x575, 0x545, 0x546, 0x547}},
        BankingCase{"ga23c_locked_ignores_writes", rom(45, 1024, 1024),
                    ga23c(0, 0, 0x0F, 0x40) + std::vector<Write>{{0x6000, 0x20}}, {}, {0, 1, 2, 3, 4, 5, 6, 7}},
        BankingCase{"ga23c_0x6001_unlocks", rom(45, 1024, 1024),
                    ga23c(0, 0, 0x0F, 0x40) + std::vector<Write>{{0x6001, 0}, {0x6000, 0x20}}, {},
                    {0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27}},
        // 58: the address written, not the data: A0-A2 PRG, A3-A5 CHR, A6 16 KB mode, A7 mirroring.
        BankingCase{"latch58_32k_mode", rom(58, 128, 64), {{0x8000 | 0x2B, 0xFF}}, {4, 5, 6, 7}, {40, 41, 42, 43, 44, 45, 46, 47},
                    Mirroring::Vertical},
        BankingCase{"latch58_16k_mode_horizontal", rom(58, 128, 64), {{0xFFC3, 0}}, {6, 7, 6, 7}, {}, Mirroring::Horizontal},
        // 189: one 32 KB bank from the two nibbles of 0x4120 ORed; R6/R7 ignored; CHR as the MMC3.
        BankingCase{"txc_32k_power_on", rom(189, 256, 256), {}, {0, 1, 2, 3}, {}},
        BankingCase{"txc_32k_nibbles_ored", rom(189, 256, 256), mmc3_bank(6, 9) + std::vector<Write>{{0x4120, 0x21}},
                    {12, 13, 14, 15}, {}},
        BankingCase{"txc_32k_decoded_by_a8", rom(189, 256, 256), {{0x6132, 0x05}, {0x4020, 0x07}, {0x5000, 0x02}},
                    {20, 21, 22, 23}, {}},
        BankingCase{"txc_32k_chr_as_mmc3", rom(189, 256, 256), mmc3_bank(0, 0x40) + mmc3_bank(5, 0xFF), {},
                    {0x40, 0x41, 2, 3, 4, 5, 6, 0xFF}},
        BankingCase{"hengedianzi_vertical", rom(177, 1024, 0), {{0xC123, 0x1F}}, {124, 125, 126, 127}, {},
                    Mirroring::Vertical}),
    case_name);

TEST(NanjingFc001, OneMegabyteBoardReadsNothingWhileItsA19OutputsDisagree) {
  auto board = indexed_board(rom(163, 1024, 0));
  for (uint8_t high : {1, 2}) {
    SCOPED_TRACE(high);
    write_all(*board, {{0x5200, high}, {0x5000, 1}});
    EXPECT_EQ(board->cpu_read(0x9234), 0x92) << "open bus";
  }
  auto two_mb = indexed_board(rom(163, 2048, 0));
  write_all(*two_mb, {{0x5200, 1}, {0x5000, 1}});
  EXPECT_EQ(prg_8k_at(*two_mb, 0x8000), 68) << "a 2 MB board uses A20 as its own line";
}

TEST(NanjingFc001, CarriesEightKilobytesOfRamAtAllTimes) {
  auto board = indexed_board(rom(163, 512, 0));
  ASSERT_EQ(board->prg_ram().size(), 0x2000u) << "even when the iNES header names no battery";
  board->cpu_write(0x7ABC, 0x5A);
  EXPECT_EQ(board->prg_ram()[0x1ABC], 0x5A);
  EXPECT_EQ(board->cpu_read(0x7ABC), 0x5A);
}

TEST(WaixingFs305, PrgRamBankAt0x6000FollowsRegister4803) {
  sim::TestRomSpec shape = rom(178, 512, 0);
  shape.prg_nvram = 0x8000;
  auto board = indexed_board(shape);
  ASSERT_EQ(board->prg_ram().size(), 0x8000u);
  for (uint8_t bank = 0; bank < 4; ++bank) {
    board->cpu_write(0x4803, bank);
    board->cpu_write(0x6010, static_cast<uint8_t>(0xA0 + bank));
  }
  for (uint8_t bank = 0; bank < 4; ++bank) EXPECT_EQ(board->prg_ram()[bank * 0x2000 + 0x10], 0xA0 + bank);
  board->cpu_write(0x4803, 6);  // wraps at the RAM's size
  EXPECT_EQ(board->cpu_read(0x6010), 0xA2);
}

TEST(BxromWithWram, LatchSeesNoBusConflictAndRamIsAlwaysThere) {
  for (int mapper : {241, 177}) {
    SCOPED_TRACE(mapper);
    auto board = indexed_board(rom(mapper, 512, 0));
    ASSERT_EQ(board->prg_ram().size(), 0x2000u) << "8 KB of RAM even without a battery in the header";
    board->cpu_write(0x8000, 0x0F);  // the ROM there holds 0x00: a bus conflict would leave bank 0
    EXPECT_EQ(prg_8k_at(*board, 0x8000), 60);
    board->cpu_write(0x6001, 0x33);
    EXPECT_EQ(board->cpu_read(0x6001), 0x33);
  }
}

}  // namespace
