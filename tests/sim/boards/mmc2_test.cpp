// MMC2 (mapper 9) and MMC4 (mapper 10), page "MMC2" and "MMC4": PRG banking,
// the two CHR registers per half chosen by latches that PPU fetches of tiles
// FD and FE switch, mirroring.
#include "board_cases.h"

namespace {

using namespace boardtest;

const auto V = Mirroring::Vertical;
const auto H = Mirroring::Horizontal;

// CHR registers: 0x0000 uses bank 1 (FD) or 2 (FE), 0x1000 bank 3 (FD) or 4 (FE).
const std::vector<Write> kChr = {{0xB000, 1}, {0xC000, 2}, {0xD000, 3}, {0xE000, 4}};

std::vector<int> chr(int low, int high) {
  return {low * 4, low * 4 + 1, low * 4 + 2, low * 4 + 3, high * 4, high * 4 + 1, high * 4 + 2, high * 4 + 3};
}

INSTANTIATE_TEST_SUITE_P(
    Mmc2, Banking,
    testing::Values(
        BankingCase{"mmc2_power_on_last_three_fixed", rom(9, 128, 128), {}, {0, 13, 14, 15}, chr(0, 0), V},
        BankingCase{"mmc2_prg_bank_at_8000", rom(9, 128, 128), {{0xA000, 5}}, {5, 13, 14, 15}, {}, V},
        BankingCase{"mmc2_prg_register_fills_its_4k", rom(9, 128, 128), {{0xAFFF, 6}}, {6, 13, 14, 15}, {}, V},
        BankingCase{"mmc2_no_register_below_a000", rom(9, 128, 128), {{0x8000, 6}, {0x9FFF, 6}}, {0, 13, 14, 15},
                    {}, V},
        BankingCase{"mmc2_latches_start_at_fe", rom(9, 128, 128), kChr, {0, 13, 14, 15}, chr(2, 4), V},
        BankingCase{"mmc2_mirroring_horizontal", rom(9, 128, 128), {{0xF000, 1}}, {0, 13, 14, 15}, {}, H},
        BankingCase{"mmc4_power_on_last_fixed", rom(10, 256, 128), {}, {0, 1, 30, 31}, chr(0, 0), V},
        BankingCase{"mmc4_prg_16k_at_8000", rom(10, 256, 128), {{0xA000, 3}}, {6, 7, 30, 31}, {}, V},
        BankingCase{"mmc4_latches_start_at_fe", rom(10, 256, 128), kChr + std::vector<Write>{{0xFFFF, 1}},
                    {0, 1, 30, 31}, chr(2, 4), H}),
    case_name);

// Which bank each half shows after the PPU reads `fetches` in order.
struct LatchCase {
  const char* name;
  int mapper;
  std::vector<uint16_t> fetches;
  int low, high;
};

TEST(Mmc2Latches, FollowTheTilesThePpuFetches) {
  const LatchCase cases[] = {
      {"mmc2_fd_tile_of_latch0", 9, {0x0FD8}, 1, 4},
      {"mmc2_latch0_answers_only_0fd8", 9, {0x0FD9, 0x0FDF}, 2, 4},
      {"mmc2_fd_then_fe", 9, {0x0FD8, 0x0FE8}, 2, 4},
      {"mmc2_latch1_takes_the_tile", 9, {0x1FDA}, 2, 3},
      {"mmc2_latch1_back_to_fe", 9, {0x1FDF, 0x1FEF}, 2, 4},
      {"mmc2_other_tiles_leave_them", 9, {0x0FC8, 0x0FF8, 0x1FC0, 0x1FF0}, 2, 4},
      {"mmc4_latch0_takes_the_tile", 10, {0x0FDC}, 1, 4},
      {"mmc4_latches_independent", 10, {0x0FDF, 0x1FDB, 0x0FE9}, 2, 3},
  };
  for (const LatchCase& c : cases) {
    auto board = indexed_board(rom(c.mapper, 128, 128));
    write_all(*board, kChr);
    for (uint16_t address : c.fetches) board->ppu_read(address);
    EXPECT_EQ(chr_1k_at(*board, 0x0000), c.low * 4) << c.name;
    EXPECT_EQ(chr_1k_at(*board, 0x1000), c.high * 4) << c.name;
  }
}

// The switch comes after the fetch: the FE tile itself is still drawn from the FD bank.
TEST(Mmc2Latches, SwitchAfterTheFetch) {
  auto board = indexed_board(rom(9, 128, 128));
  auto reference = indexed_board(rom(9, 128, 128));
  write_all(*board, kChr);
  write_all(*reference, {{0xC000, 1}});  // the FD bank, under latch FE
  board->ppu_read(0x0FD8);
  EXPECT_EQ(board->ppu_read(0x0FE8), reference->ppu_read(0x0FE8));
  EXPECT_EQ(chr_1k_at(*board, 0x0000), 2 * 4);
}

TEST(Mmc4, PrgRamWithBattery) {
  sim::TestRomSpec shape = rom(10, 128, 128);
  shape.battery = true;
  auto board = indexed_board(shape);
  board->cpu_write(0x7123, 0x5A);
  EXPECT_EQ(board->cpu_read(0x7123), 0x5A);
  EXPECT_EQ(board->prg_ram()[0x1123], 0x5A);
}

}  // namespace
