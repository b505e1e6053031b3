// The discrete-logic boards: CPROM (13, page "CPROM"), BNROM and NINA-001 (34,
// page "INES Mapper 034"), GxROM (66, page "GxROM") and CNROM with chip selects
// (185, page "INES Mapper 185"): their latches, bus conflicts and variants.
#include "board_cases.h"

namespace {

using namespace boardtest;

// The indexed ROM holds its 1 KB index at the start of every 1 KB of PRG: in a
// 32 KB bank b the byte at 0x8000 + 0x400 * i is 32 * b + i.
INSTANTIATE_TEST_SUITE_P(
    Discrete, Banking,
    testing::Values(
        BankingCase{"bnrom_latch_selects_32k", rom(34, 128, 0), {{0x8C00, 3}}, {12, 13, 14, 15}, {}},
        BankingCase{"bnrom_bus_conflict", rom(34, 128, 0), {{0x8400, 2}}, {0, 1, 2, 3}, {}},
        BankingCase{"bnrom_ignores_nina_registers", rom(34, 128, 0), {{0x7FFD, 1}}, {0, 1, 2, 3}, {}},
        BankingCase{"nina_prg_and_chr", rom(34, 64, 64), {{0x7FFD, 1}, {0x7FFE, 5}, {0x7FFF, 0x1E}},
                    {4, 5, 6, 7}, {20, 21, 22, 23, 56, 57, 58, 59}},
        BankingCase{"nina_ignores_8000", rom(34, 64, 64), {{0x8000, 1}, {0xFFFF, 1}}, {0, 1, 2, 3}, {}},
        BankingCase{"nina_by_submapper_with_8k_chr", with_submapper(rom(34, 64, 8), 1), {{0x7FFD, 1}},
                    {4, 5, 6, 7}, {}},
        BankingCase{"bnrom_by_submapper_with_16k_chr", with_submapper(rom(34, 64, 16), 2), {{0x7FFD, 1}},
                    {0, 1, 2, 3}, {0, 1, 2, 3, 4, 5, 6, 7}},
        BankingCase{"gxrom_prg_and_chr", rom(66, 128, 32), {{0x8000 + 0x400 * 0x13, 0x13}}, {4, 5, 6, 7},
                    {24, 25, 26, 27, 28, 29, 30, 31}},
        BankingCase{"gxrom_bus_conflict", rom(66, 128, 32), {{0x8400, 0x13}}, {0, 1, 2, 3},
                    {8, 9, 10, 11, 12, 13, 14, 15}}),
    case_name);

TEST(Cprom, FirstPageFixedSecondSwitchedAndBusConflicts) {
  auto board = indexed_board(rom(13, 32, 0));
  ASSERT_EQ(board->chr_ram().size(), 0x4000u) << "16 KB of CHR-RAM whatever the iNES header says";
  for (int page = 0; page < 4; ++page) board->chr_ram()[page * 0x1000] = static_cast<uint8_t>(0xA0 + page);
  board->cpu_write(0x8C00, 3);  // the ROM holds 3 there
  EXPECT_EQ(board->ppu_read(0x0000), 0xA0);
  EXPECT_EQ(board->ppu_read(0x1000), 0xA3);
  board->cpu_write(0x8400, 2);  // the ROM holds 1: 2 AND 1 is 0
  EXPECT_EQ(board->ppu_read(0x1000), 0xA0);
  board->ppu_write(0x1001, 0x5C);
  EXPECT_EQ(board->chr_ram()[1], 0x5C);
}

TEST(Nina001, RegistersAreAlsoRam) {
  auto board = indexed_board(rom(34, 64, 64));
  ASSERT_EQ(board->prg_ram().size(), 0x2000u);
  board->cpu_write(0x7FFE, 0x07);
  EXPECT_EQ(board->cpu_read(0x7FFE), 0x07);
  EXPECT_EQ(board->prg_ram()[0x1FFE], 0x07);
}

// Which latch values let the CHR-ROM answer; otherwise the pattern tables read
// the low byte of the address (open bus).
TEST(CnromChipSelects, OnlyTheBoardsValueEnablesChr) {
  const struct {
    const char* name;
    int submapper;
    std::vector<uint8_t> enabling, disabling;
  } cases[] = {
      {"cs0", 4, {0x00, 0x0C, 0x30}, {0x01, 0x11, 0x22, 0x33}},
      {"cs1", 5, {0x01, 0x11, 0x21}, {0x00, 0x0C, 0x22, 0x33}},
      {"cs2", 6, {0x02, 0x22}, {0x00, 0x11, 0x33}},
      {"cs3", 7, {0x03, 0x33, 0x0F}, {0x00, 0x11, 0x22}},
      {"heuristic", 0, {0x11, 0x22, 0x33, 0x0F, 0x21}, {0x00, 0x10, 0xF0, 0x13}},
  };
  for (const auto& c : cases) {
    sim::TestRomSpec shape = rom(185, 32, 8);
    if (c.submapper) shape.submapper = c.submapper;
    sim::TestRomSpec plain = shape;
    plain.mapper = 0;
    auto reference = sim::make_board(sim::make_test_rom(plain), {}, nullptr);
    for (bool enable : {true, false}) {
      for (uint8_t value : enable ? c.enabling : c.disabling) {
        auto board = sim::make_board(sim::make_test_rom(shape), {}, nullptr);
        // Each value goes where the ROM holds that same byte, so the bus
        // conflict passes it unchanged.
        auto with = [&](uint8_t v) {
          for (uint16_t a = 0x8000; a != 0; ++a)
            if (board->cpu_read(a) == v) return a;
          return uint16_t{0};
        };
        const uint16_t at = with(value);
        ASSERT_NE(at, 0) << "the ROM holds " << int{value} << " somewhere";
        board->cpu_write(at, value);
        for (uint16_t address : {uint16_t{0x0041}, uint16_t{0x1234}, uint16_t{0x1FFF}}) {
          const uint8_t expected = enable ? reference->ppu_read(address) : static_cast<uint8_t>(address);
          EXPECT_EQ(board->ppu_read(address), expected)
              << c.name << " value " << int{value} << " address " << address;
        }
      }
    }
  }
}

}  // namespace
