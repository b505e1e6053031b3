// Nintendo's MMC3 multicarts: mapper 37 (page "INES Mapper 037") and mapper 47
// (NES-QJ, page "NES-QJ"), whose outer register sits where the PRG-RAM would,
// takes writes only while the MMC3 lets PRG-RAM writes through, and cuts the
// MMC3's banks (its fixed ones included) down to a window.
#include "board_cases.h"

namespace {

using namespace boardtest;

std::vector<Write> bank(uint8_t r, uint8_t value) { return {{0x8000, r}, {0x8001, value}}; }
std::vector<Write> outer(uint8_t value) { return {{0xA001, 0x80}, {0x6000, value}}; }

// R6 = 9 and R7 = 2 show where A16 comes from: bank 9 has the MMC3's A16 set,
// bank 2 has it clear; the fixed 0xC000/0xE000 are the MMC3's banks 62 and 63.
const std::vector<Write> kR6R7 = bank(6, 9) + bank(7, 2);
// The power-on CHR registers (R0-R5: 0, 2, 4, 5, 6, 7) with R2 changed, in 1 KB.
const std::vector<Write> kR2 = bank(2, 0x10);

INSTANTIATE_TEST_SUITE_P(
    Multicart37, Banking,
    testing::Values(
        BankingCase{"values_0_1_2_first_64k", rom(37, 256, 256), outer(2) + kR6R7, {1, 2, 6, 7}, {}},
        BankingCase{"value_3_second_64k", rom(37, 256, 256), outer(3) + kR6R7, {9, 10, 14, 15}, {}},
        BankingCase{"values_4_5_6_upper_128k_with_mmc3_a16", rom(37, 256, 256), outer(5) + kR6R7,
                    {25, 18, 30, 31}, {}},
        BankingCase{"value_7_last_64k", rom(37, 256, 256), outer(7) + kR6R7, {25, 26, 30, 31}, {}},
        BankingCase{"q_picks_the_chr_half", rom(37, 256, 256), outer(4) + kR2, {},
                    {128, 129, 130, 131, 144, 133, 134, 135}},
        BankingCase{"chr_lower_half", rom(37, 256, 256), outer(3) + kR2, {}, {0, 1, 2, 3, 16, 5, 6, 7}},
        BankingCase{"register_answers_through_7fff", rom(37, 256, 256),
                    std::vector<Write>{{0xA001, 0x80}, {0x7FFF, 3}}, {8, 9, 14, 15}, {}},
        BankingCase{"register_closed_without_prg_ram_enable", rom(37, 256, 256),
                    std::vector<Write>{{0x6000, 4}}, {0, 1, 6, 7}, {}},
        BankingCase{"register_closed_when_write_protected", rom(37, 256, 256),
                    std::vector<Write>{{0xA001, 0xC0}, {0x6000, 4}}, {0, 1, 6, 7}, {}}),
    case_name);

INSTANTIATE_TEST_SUITE_P(
    NesQj, Banking,
    testing::Values(
        BankingCase{"bit_0_upper_half", rom(47, 256, 256), outer(1) + bank(6, 0x13), {19, 17, 30, 31},
                    {128, 129, 130, 131, 132, 133, 134, 135}},
        BankingCase{"bit_0_clear_lower_half", rom(47, 256, 256), outer(0x0E) + bank(6, 0x13), {3, 1, 14, 15},
                    {0, 1, 2, 3, 4, 5, 6, 7}},
        BankingCase{"register_closed_without_prg_ram_enable", rom(47, 256, 256), std::vector<Write>{{0x6000, 1}},
                    {0, 1, 14, 15}, {}}),
    case_name);

TEST(Multicart37, RegisterReadsAsNothing) {
  auto board = indexed_board(rom(37, 256, 256));
  write_all(*board, {{0xA001, 0x80}});
  const uint8_t before = board->cpu_read(0x6000);
  write_all(*board, outer(5));
  EXPECT_EQ(board->cpu_read(0x6000), before) << "no RAM behind the register";
  EXPECT_TRUE(board->prg_ram().empty());
}

}  // namespace
