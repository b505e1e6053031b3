// Konami VRC1 (mapper 75), page "VRC1": three 8 KB PRG banks and the fixed
// last one, two 4 KB CHR banks whose high bits sit in the mirroring register,
// and each register repeated through its 4 KB.
#include "board_cases.h"

namespace {

using namespace boardtest;

// A 4 KB CHR bank n shows 1 KB banks 4n to 4n+3.
std::vector<int> chr_4k(int low, int high) { return {low * 4, low * 4 + 1, low * 4 + 2, low * 4 + 3,
                                                      high * 4, high * 4 + 1, high * 4 + 2, high * 4 + 3}; }

INSTANTIATE_TEST_SUITE_P(
    Vrc1, Banking,
    testing::Values(
        BankingCase{"vrc1_prg_banks_last_fixed", rom(75, 128, 128), {{0x8000, 3}, {0xA000, 5}, {0xC000, 9}},
                    {3, 5, 9, 15}, {}},
        BankingCase{"vrc1_prg_banks_four_bits", rom(75, 256, 8), {{0x8000, 0x13}, {0xA000, 0xFF}, {0xC000, 0x10}},
                    {3, 15, 0, 31}, {}},
        BankingCase{"vrc1_registers_repeat_through_4k", rom(75, 128, 128),
                    {{0x8FFF, 1}, {0xAABC, 2}, {0xCFFF, 4}, {0xEFFF, 6}, {0xF123, 7}}, {1, 2, 4, 15},
                    chr_4k(6, 7)},
        BankingCase{"vrc1_chr_low_bits", rom(75, 128, 128), {{0xE000, 0x1A}, {0xF000, 0x05}}, {}, chr_4k(10, 5)},
        BankingCase{"vrc1_chr_high_bits_in_9000", rom(75, 128, 128), {{0xE000, 3}, {0xF000, 4}, {0x9000, 0x06}},
                    {}, chr_4k(19, 20), Mirroring::Vertical},
        BankingCase{"vrc1_chr_high_bit_0_only", rom(75, 128, 128), {{0xE000, 3}, {0xF000, 4}, {0x9000, 0x03}},
                    {}, chr_4k(19, 4), Mirroring::Horizontal},
        BankingCase{"vrc1_b000_d000_hold_nothing", rom(75, 128, 128), {{0xB000, 7}, {0xD000, 7}}, {0, 0, 0, 15},
                    chr_4k(0, 0), Mirroring::Vertical},
        BankingCase{"vrc1_four_screen_board_keeps_it", rom(75, 128, 128, Mirroring::FourScreen), {{0x9000, 1}},
                    {}, {}, Mirroring::FourScreen}),
    case_name);

TEST(Vrc1, HasNoPrgRam) {
  auto board = indexed_board(rom(75, 128, 128));
  board->cpu_write(0x6000, 0x55);
  EXPECT_EQ(board->cpu_read(0x6000), 0x60) << "open bus";
}

}  // namespace
