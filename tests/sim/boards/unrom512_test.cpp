// UNROM 512 (mapper 30, page "UNROM 512"): the latch [MCCP PPPP], its two
// configurations (bus conflicts and a latch at 0x8000-0xFFFF when it cannot
// flash itself; no conflicts, the latch at 0xC000-0xFFFF and the flash chip's
// writes at 0x8000-0xBFFF when it can), the nametable wirings of byte 6 and
// submapper 3, and the CHR-RAM banks.
#include "board_cases.h"

namespace {

using namespace boardtest;

sim::TestRomSpec battery(sim::TestRomSpec shape) {
  shape.battery = true;
  return shape;
}

// The indexed ROM holds each 1 KB's index at its first byte: in the fixed last
// bank of a 512 KB image the byte at 0xC000 + 0x400 * i is 0xF0 + i, and at
// 0x8000 + 0x400 * i of bank 0 it is i.
INSTANTIATE_TEST_SUITE_P(
    Unrom512, Banking,
    testing::Values(
        BankingCase{"m30_power_on", rom(30, 512, 0), {}, {0, 1, 62, 63}, {}},
        BankingCase{"m30_latch_in_fixed_bank", rom(30, 512, 0), {{0xD400, 0x05}}, {10, 11, 62, 63}, {}},
        BankingCase{"m30_bus_conflict_without_battery", rom(30, 512, 0), {{0xC400, 0x07}}, {2, 3, 62, 63}, {}},
        BankingCase{"m30_latch_at_8000_without_battery", rom(30, 512, 0), {{0x8C00, 0x03}}, {6, 7, 62, 63}, {}},
        BankingCase{"m30_flashable_has_no_conflict", battery(rom(30, 512, 0)), {{0xC400, 0x07}}, {14, 15, 62, 63},
                    {}},
        BankingCase{"m30_flashable_latch_not_at_8000", battery(rom(30, 512, 0)), {{0x8C00, 0x03}},
                    {0, 1, 62, 63}, {}},
        BankingCase{"m30_five_prg_bits", battery(rom(30, 512, 0)), {{0xC000, 0xFF}}, {62, 63, 62, 63}, {}},
        BankingCase{"m30_upper_bits_not_prg", battery(rom(30, 512, 0)), {{0xC000, 0xE3}}, {6, 7, 62, 63}, {}},
        BankingCase{"m30_256k_wraps", battery(rom(30, 256, 0)), {{0xC000, 0x13}}, {6, 7, 30, 31}, {}},
        BankingCase{"m30_submapper1_no_conflict", with_submapper(rom(30, 512, 0), 1), {{0xC400, 0x07}},
                    {14, 15, 62, 63}, {}},
        BankingCase{"m30_submapper2_conflicts_with_battery", with_submapper(battery(rom(30, 512, 0)), 2),
                    {{0xC400, 0x07}}, {2, 3, 62, 63}, {}},
        BankingCase{"m30_one_screen_lower", rom(30, 512, 0, Mirroring::FourScreen), {}, {0, 1, 62, 63}, {},
                    Mirroring::OneScreenLower},
        BankingCase{"m30_one_screen_upper_by_bit7", rom(30, 512, 0, Mirroring::FourScreen), {{0xC000, 0x80}},
                    {0, 1, 62, 63}, {}, Mirroring::OneScreenUpper},
        BankingCase{"m30_vertical_pads_ignore_bit7", rom(30, 512, 0, Mirroring::Vertical), {{0xC000, 0x80}},
                    {0, 1, 62, 63}, {}, Mirroring::Vertical},
        BankingCase{"m30_submapper3_horizontal", with_submapper(rom(30, 512, 0), 3), {}, {0, 1, 62, 63}, {},
                    Mirroring::Horizontal},
        BankingCase{"m30_submapper3_vertical_by_bit7", with_submapper(rom(30, 512, 0), 3), {{0xC000, 0x81}},
                    {2, 3, 62, 63}, {}, Mirroring::Vertical}),
    case_name);

TEST(Unrom512, BothMirroringBitsMeanFourScreen) {
  std::vector<uint8_t> nes = simtest::indexed_rom(rom(30, 64, 0, Mirroring::FourScreen));
  nes[6] |= 0x01;
  auto board = sim::make_board(nes, {}, nullptr);
  ASSERT_TRUE(board);
  board->cpu_write(0xC000, 0x80);
  EXPECT_EQ(board->mirroring(), Mirroring::FourScreen);
  for (int table = 0; table < 4; ++table) board->ppu_write(static_cast<uint16_t>(0x2000 + table * 0x400), 0x10 + table);
  for (int table = 0; table < 4; ++table)
    EXPECT_EQ(board->ppu_read(static_cast<uint16_t>(0x2000 + table * 0x400)), 0x10 + table) << table;
}

// Bits 5-6 choose one of four 8 KB CHR-RAM banks; 8 KB of RAM ignores them.
TEST(Unrom512, ChrRamBanks) {
  for (size_t chr_ram : {size_t{0x8000}, size_t{0x2000}}) {
    SCOPED_TRACE(chr_ram);
    sim::TestRomSpec shape = battery(rom(30, 128, 0));
    shape.nes2 = true;
    shape.chr_ram = chr_ram;
    auto board = indexed_board(shape);
    ASSERT_EQ(board->chr_ram().size(), chr_ram);
    for (int bank = 0; bank < 4; ++bank) {
      board->cpu_write(0xC000, static_cast<uint8_t>(bank << 5 | 1));
      board->ppu_write(0x1234, static_cast<uint8_t>(0xA0 + bank));
    }
    for (int bank = 0; bank < 4; ++bank) {
      board->cpu_write(0xC000, static_cast<uint8_t>(bank << 5));
      const int last_written = chr_ram == 0x8000 ? bank : 3;
      EXPECT_EQ(board->ppu_read(0x1234), 0xA0 + last_written) << "bank " << bank;
    }
    EXPECT_EQ(prg_8k_at(*board, 0x8000), 0) << "the CHR bits leave the PRG bank alone";
  }
}

// The self-flashable board's chip decodes A0-A14 of its commands: 0x5555 is
// bank 1 at 0x9555, 0x2AAA bank 0 at 0xAAAA. The latch must move between them.
struct FlashWrite {
  uint8_t bank;
  uint16_t address;
  uint8_t value;
};

void send(sim::Board& board, const std::vector<FlashWrite>& cycles) {
  for (const FlashWrite& c : cycles) {
    board.cpu_write(0xC000, c.bank);
    board.cpu_write(c.address, c.value);
  }
}

const std::vector<FlashWrite> kProgramBank3 = {{1, 0x9555, 0xAA}, {0, 0xAAAA, 0x55}, {1, 0x9555, 0xA0},
                                               {3, 0x8123, 0x5A}};

TEST(Unrom512Flash, ProgramsThroughTheLatch) {
  sim::TestRomSpec shape = battery(rom(30, 512, 0));
  auto board = indexed_board(shape, {true, 0, true});
  send(*board, kProgramBank3);
  EXPECT_EQ(board->prg()[3 * 0x4000 + 0x123], 0x5A);
}

TEST(Unrom512Flash, CommandsMissTheChipWithoutTheBankSwitch) {
  struct Case {
    const char* name;
    sim::TestRomSpec shape;
    std::vector<FlashWrite> cycles;
  } cases[] = {
      // 0x9555 in bank 0 is the chip's 0x1555, not 0x5555.
      {"unlock_in_wrong_bank", battery(rom(30, 512, 0)),
       {{0, 0x9555, 0xAA}, {0, 0xAAAA, 0x55}, {0, 0x9555, 0xA0}, {3, 0x8123, 0x5A}}},
      // The board without the flash wiring takes these writes in its latch.
      {"not_flashable_board", rom(30, 512, 0), kProgramBank3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto board = indexed_board(c.shape, {true, 0, true});
    send(*board, c.cycles);
    EXPECT_EQ(board->prg()[3 * 0x4000 + 0x123], 0xFF);
  }
}

TEST(Unrom512Flash, AnswersAsA39SF040) {
  auto board = indexed_board(battery(rom(30, 512, 0)), {true, 0, false});
  send(*board, {{1, 0x9555, 0xAA}, {0, 0xAAAA, 0x55}, {1, 0x9555, 0x90}});
  board->cpu_write(0xC000, 0);
  EXPECT_EQ(board->cpu_read(0x8000), 0xBF);
  EXPECT_EQ(board->cpu_read(0x8001), 0xB7);
  board->cpu_write(0x8000, 0xF0);
  EXPECT_EQ(board->cpu_read(0x8000), 0x00) << "back to read mode: the indexed ROM's first byte";
}

}  // namespace
