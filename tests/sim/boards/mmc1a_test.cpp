// The MMC1A (155, page "INES Mapper 155"): bit 4 of the PRG bank register does
// not disable the PRG-RAM, and while it is set bit 3 drives PRG A17 past the
// fixed-bank logic. Mapper 1 (the later MMC1) beside it shows the difference.
#include "board_cases.h"

namespace {

using namespace boardtest;

// The five serial writes that load an MMC1 register.
std::vector<Write> load(uint16_t address, uint8_t value) {
  std::vector<Write> writes;
  for (int bit = 0; bit < 5; ++bit) writes.push_back({address, static_cast<uint8_t>(value >> bit)});
  return writes;
}

INSTANTIATE_TEST_SUITE_P(
    Mmc1a, Banking,
    testing::Values(
        // Power-on mode 3: the 16 KB bank at 0x8000, the last bank of the
        // 128 KB that bit 3 picks at 0xC000.
        BankingCase{"bit_4_lets_bit_3_pick_the_low_128k", rom(155, 256, 128), load(0xE000, 0x12), {4, 5, 14, 15}, {}},
        BankingCase{"bit_4_lets_bit_3_pick_the_high_128k", rom(155, 256, 128), load(0xE000, 0x1A), {20, 21, 30, 31},
                    {}},
        BankingCase{"mmc1b_keeps_the_last_bank_fixed", rom(1, 256, 128), load(0xE000, 0x12), {4, 5, 30, 31}, {}},
        BankingCase{"bit_4_clear_as_mmc1b", rom(155, 256, 128), load(0xE000, 0x02), {4, 5, 30, 31}, {}},
        BankingCase{"mode_2_within_the_chosen_128k", rom(155, 256, 128), load(0x8000, 0x08) + load(0xE000, 0x1B),
                    {16, 17, 22, 23}, {}}),
    case_name);

TEST(Mmc1a, PrgRamStaysEnabledWithBit4Set) {
  for (int mapper : {1, 155}) {
    sim::TestRomSpec shape = rom(mapper, 128, 128);
    shape.battery = true;
    auto board = indexed_board(shape);
    write_all(*board, load(0xE000, 0x10));
    board->cpu_write(0x6123, 0x5A);
    const bool enabled = mapper == 155;
    EXPECT_EQ(board->prg_ram()[0x123] == 0x5A, enabled) << "mapper " << mapper << " write";
    board->prg_ram()[0x124] = 0xA5;
    EXPECT_EQ(board->cpu_read(0x6124) == 0xA5, enabled) << "mapper " << mapper << " read";
  }
}

}  // namespace
