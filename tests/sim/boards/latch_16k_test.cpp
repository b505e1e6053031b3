// Discrete 16 KB PRG switchers with bus conflicts: mappers 70 and 152 (pages
// "INES Mapper 070", with 152 as its one-screen variant), 94 ("INES Mapper
// 094", UN1ROM) and 180 ("INES Mapper 180"). The indexed ROM holds each 1 KB's
// index at its first byte, so a write at 0xD400 of a 256 KB image meets 0xF5.
#include "board_cases.h"

namespace {

using namespace boardtest;

std::vector<int> chr_8k(int bank) {
  std::vector<int> slots;
  for (int i = 0; i < 8; ++i) slots.push_back(bank * 8 + i);
  return slots;
}

INSTANTIATE_TEST_SUITE_P(
    Latch16k, Banking,
    testing::Values(
        BankingCase{"m70_power_on", rom(70, 256, 128), {}, {0, 1, 30, 31}, chr_8k(0)},
        BankingCase{"m70_prg_and_chr", rom(70, 256, 128), {{0xD400, 0x35}}, {6, 7, 30, 31}, chr_8k(5)},
        BankingCase{"m70_bus_conflict", rom(70, 256, 128), {{0xC000, 0x35}}, {6, 7, 30, 31}, chr_8k(0)},
        BankingCase{"m70_four_prg_bits", rom(70, 256, 128), {{0xFC00, 0xBF}}, {22, 23, 30, 31}, chr_8k(15)},
        BankingCase{"m152_one_screen_upper", rom(152, 256, 128), {{0xD400, 0xB5}}, {6, 7, 30, 31}, chr_8k(5),
                    Mirroring::OneScreenUpper},
        BankingCase{"m152_three_prg_bits", rom(152, 256, 128), {{0xD400, 0xF5}}, {14, 15, 30, 31}, chr_8k(5),
                    Mirroring::OneScreenUpper},
        BankingCase{"m152_one_screen_lower", rom(152, 256, 128, Mirroring::Vertical), {{0xD400, 0x35}}, {}, {},
                    Mirroring::OneScreenLower},
        BankingCase{"m94_bits_2_to_4", rom(94, 128, 0), {{0xF000, 0x0C}}, {6, 7, 14, 15}, {}},
        BankingCase{"m94_ignores_bits_0_1", rom(94, 128, 0), {{0xF400, 0x7D}}, {14, 15, 14, 15}, {}},
        BankingCase{"m94_bus_conflict", rom(94, 128, 0), {{0xC400, 0x0C}}, {0, 1, 14, 15}, {}},
        BankingCase{"m180_first_bank_fixed", rom(180, 128, 0), {}, {0, 1, 0, 1}, {}},
        BankingCase{"m180_switches_c000", rom(180, 128, 0), {{0x9400, 0x05}}, {0, 1, 10, 11}, {}},
        BankingCase{"m180_bus_conflict", rom(180, 128, 0), {{0x9000, 0x07}}, {0, 1, 8, 9}, {}}),
    case_name);

}  // namespace
