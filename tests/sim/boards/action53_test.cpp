// Action 53 (mapper 28, page "Action 53 mapper"): the register select at
// 0x5000-0x5FFF (bits 7 and 0), the PRG modes with the outer bank and its
// size, the one-screen page from bit 4 of the user registers, the CHR-RAM bank.
#include "board_cases.h"

namespace {

using namespace boardtest;

// Register `reg` (0x00, 0x01, 0x80, 0x81) set to `value`.
std::vector<Write> a53(uint8_t reg, uint8_t value) { return {{0x5000, reg}, {0x8000, value}}; }

INSTANTIATE_TEST_SUITE_P(
    Action53, Banking,
    testing::Values(
        BankingCase{"a53_32k_by_outer_bank", rom(28, 512, 0), a53(0x80, 0x02) + a53(0x81, 5), {20, 21, 22, 23},
                    {}, Mirroring::Vertical},
        BankingCase{"a53_32k_inner_within_64k_outer", rom(28, 512, 0), a53(0x80, 0x13) + a53(0x81, 4) + a53(0x01, 1),
                    {20, 21, 22, 23}, {}, Mirroring::Horizontal},
        BankingCase{"a53_unrom_last_half_fixed", rom(28, 512, 0), a53(0x80, 0x2E) + a53(0x81, 3) + a53(0x01, 2),
                    {4, 5, 14, 15}, {}},
        BankingCase{"a53_unrom_first_half_fixed", rom(28, 512, 0), a53(0x80, 0x2A) + a53(0x81, 3) + a53(0x01, 2),
                    {12, 13, 4, 5}, {}},
        BankingCase{"a53_inner_masked_by_32k_outer", rom(28, 512, 0), a53(0x80, 0x0E) + a53(0x81, 3) + a53(0x01, 3),
                    {14, 15, 14, 15}, {}},
        BankingCase{"a53_select_bits_7_and_0_anywhere", rom(28, 512, 0), {{0x5FFF, 0xFF}, {0xFFFF, 4}},
                    {16, 17, 18, 19}, {}},
        // 0xFE selects the mode register (bits 7 and 0 only): vertical, PRG mode 3.
        BankingCase{"a53_select_ignores_middle_bits", rom(28, 512, 0), {{0x5ABC, 0xFE}, {0x9000, 0x0E}},
                    {0, 1, 2, 3}, {}, Mirroring::Vertical},
        BankingCase{"a53_outer_bank_reaches_2m", rom(28, 2048, 0), a53(0x80, 0x02) + a53(0x81, 0x3F),
                    {252, 253, 254, 255}, {}},
        BankingCase{"a53_one_screen_page_from_bit4", rom(28, 512, 0), a53(0x01, 0x10), {0, 1, 2, 3}, {},
                    Mirroring::OneScreenUpper},
        BankingCase{"a53_one_screen_page_from_chr_register", rom(28, 512, 0), a53(0x80, 0x01) + a53(0x00, 0x00),
                    {0, 1, 2, 3}, {}, Mirroring::OneScreenLower},
        BankingCase{"a53_bit4_ignored_when_vertical", rom(28, 512, 0), a53(0x80, 0x02) + a53(0x01, 0x10),
                    {0, 1, 2, 3}, {}, Mirroring::Vertical}),
    case_name);

// Bits 0-1 of register 0x00 choose one of four 8 KB CHR-RAM banks.
TEST(Action53, ChrRamBanks) {
  sim::TestRomSpec shape = rom(28, 64, 0);
  shape.nes2 = true;
  shape.chr_ram = 0x8000;
  auto board = indexed_board(shape);
  ASSERT_EQ(board->chr_ram().size(), 0x8000u);
  board->cpu_write(0x5000, 0x00);
  for (int bank = 0; bank < 4; ++bank) {
    board->cpu_write(0x8000, static_cast<uint8_t>(bank));
    board->ppu_write(0x0456, static_cast<uint8_t>(0xC0 + bank));
  }
  for (int bank = 0; bank < 4; ++bank) EXPECT_EQ(board->chr_ram()[bank * 0x2000 + 0x456], 0xC0 + bank) << bank;
}

}  // namespace
