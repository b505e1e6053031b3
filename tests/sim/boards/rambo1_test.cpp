// Tengen RAMBO-1 (64, page "RAMBO-1"): the MMC3's layout with a third PRG bank
// register (RF), the full 1 KB CHR mode (R8, R9) and four register pairs
// repeated through each 8 KB of 0x8000-0xFFFF.
#include "board_cases.h"

namespace {

using namespace boardtest;

// Loads bank register r (bits 0-3) with the mode bits in `mode`.
std::vector<Write> bank(uint8_t r, uint8_t value, uint8_t mode = 0) {
  return {{0x8000, static_cast<uint8_t>(mode | r)}, {0x8001, value}};
}

std::vector<Write> chr_regs(uint8_t mode) {
  return bank(0, 0x11, mode) + bank(8, 0x40, mode) + bank(1, 0x22, mode) + bank(9, 0x51, mode) +
         bank(2, 5, mode) + bank(3, 6, mode) + bank(4, 7, mode) + bank(5, 8, mode);
}

INSTANTIATE_TEST_SUITE_P(
    Rambo1, Banking,
    testing::Values(
        BankingCase{"prg_mode_0_r6_r7_rf_last", rom(64, 256, 256), bank(6, 3) + bank(7, 9) + bank(15, 20),
                    {3, 9, 20, 31}, {}},
        BankingCase{"prg_mode_1_swaps_r6_and_rf", rom(64, 256, 256),
                    bank(6, 3, 0x40) + bank(7, 9, 0x40) + bank(15, 20, 0x40), {20, 9, 3, 31}, {}},
        BankingCase{"chr_2k_mode_ignores_r8_r9", rom(64, 256, 256), chr_regs(0), {},
                    {0x10, 0x11, 0x22, 0x23, 5, 6, 7, 8}},
        BankingCase{"chr_1k_mode_r0_r8_r1_r9", rom(64, 256, 256), chr_regs(0x20), {},
                    {0x11, 0x40, 0x22, 0x51, 5, 6, 7, 8}},
        BankingCase{"chr_inversion_in_1k_mode", rom(64, 256, 256), chr_regs(0xA0), {},
                    {5, 6, 7, 8, 0x11, 0x40, 0x22, 0x51}},
        BankingCase{"chr_inversion_in_2k_mode", rom(64, 256, 256), chr_regs(0x80), {},
                    {5, 6, 7, 8, 0x10, 0x11, 0x22, 0x23}},
        BankingCase{"registers_repeat_through_9fff", rom(64, 256, 256),
                    {{0x9FFE, 6}, {0x9FFF, 12}, {0x8E02, 7}, {0x9001, 13}}, {12, 13, 0, 31}, {}},
        // The IRQ registers and odd addresses of 0xA000-0xBFFF switch no bank.
        BankingCase{"irq_registers_bank_nothing", rom(64, 256, 256),
                    bank(6, 3) + std::vector<Write>{{0xC000, 9}, {0xC001, 9}, {0xE000, 9}, {0xE001, 9}, {0xA001, 9}},
                    {3, 0, 0, 31}, {0, 1, 0, 1, 0, 0, 0, 0}},
        BankingCase{"mirroring_horizontal", rom(64, 128, 128), {{0xA000, 1}}, {}, {}, Mirroring::Horizontal},
        BankingCase{"mirroring_vertical_through_bffe", rom(64, 128, 128), {{0xA000, 1}, {0xBFFE, 0}}, {}, {},
                    Mirroring::Vertical},
        BankingCase{"mirroring_ignores_odd_addresses", rom(64, 128, 128), {{0xA001, 1}}, {}, {},
                    Mirroring::Vertical},
        BankingCase{"banks_wrap_at_the_rom_size", rom(64, 64, 64), bank(6, 0x0B) + bank(0, 0x45, 0x20), {3, 0, 0, 7},
                    {5}}),
    case_name);

}  // namespace
