// Namco 129/163 (mapper 19), page "INES Mapper 019", and Namco 175/340
// (mapper 210), page "INES Mapper 210": PRG and CHR banks, nametable RAM and
// CHR-ROM as nametables, the chip's own RAM behind its data port, PRG-RAM
// write protection.
#include "board_cases.h"

namespace {

using namespace boardtest;

sim::TestRomSpec variant(int mapper, int submapper, size_t prg_nvram = 0, bool battery = false) {
  sim::TestRomSpec shape = rom(mapper, 256, 256);
  shape.nes2 = true;
  shape.submapper = submapper;
  shape.prg_nvram = prg_nvram;
  shape.battery = battery || prg_nvram;
  return shape;
}

const std::vector<Write> kChr = {{0x8000, 0x10}, {0x8800, 0x21}, {0x9000, 0x32}, {0x9800, 0x43},
                                 {0xA000, 0x54}, {0xA800, 0x65}, {0xB000, 0x76}, {0xB800, 0x87}};

INSTANTIATE_TEST_SUITE_P(
    Namco163, Banking,
    testing::Values(
        BankingCase{"n163_prg_banks_last_fixed", rom(19, 256, 256), {{0xE000, 1}, {0xE800, 2}, {0xF000, 3}},
                    {1, 2, 3, 31}, {}},
        BankingCase{"n163_prg_bank_takes_six_bits", rom(19, 256, 256), {{0xE7FF, 0x45}, {0xEFFF, 0xC6}},
                    {5, 6, 0, 31}, {}},
        BankingCase{"n163_chr_1k_banks", rom(19, 256, 256), kChr, {}, {0x10, 0x21, 0x32, 0x43, 0x54, 0x65, 0x76, 0x87}},
        BankingCase{"n163_chr_registers_fill_2k", rom(19, 256, 256), {{0x87FF, 9}, {0xBFFF, 12}}, {},
                    {9, 0, 0, 0, 0, 0, 0, 12}},
        BankingCase{"n163_chr_e0_up_are_rom_when_enabled", rom(19, 256, 256),
                    {{0xE800, 0xC0}, {0x8000, 0xE3}, {0xB800, 0xFF}}, {}, {0xE3, 0, 0, 0, 0, 0, 0, 0xFF}},
        BankingCase{"n175_prg_banks", variant(210, 1), {{0xE000, 7}, {0xE800, 8}, {0xF000, 9}}, {7, 8, 9, 31},
                    {}},
        BankingCase{"n340_chr_e0_up_always_rom", variant(210, 2), {{0x8000, 0xE1}}, {}, {0xE1}},
        BankingCase{"n340_mirroring_vertical", variant(210, 2), {{0xE000, 0x40}}, {0, -1, -1, 31}, {},
                    Mirroring::Vertical},
        BankingCase{"n340_mirroring_horizontal", variant(210, 2), {{0xE000, 0x80}}, {}, {}, Mirroring::Horizontal},
        BankingCase{"n340_mirroring_one_screen", variant(210, 2), {{0xE000, 0xC0}}, {}, {},
                    Mirroring::OneScreenUpper}),
    case_name);

// Pattern-table banks from E0 up show a nametable RAM page while the half's
// bit in 0xE800 is clear.
TEST(Namco163Chr, BanksFromE0ShowNametableRam) {
  auto board = indexed_board(rom(19, 256, 256));
  write_all(*board, {{0xC000, 0xE0}, {0xD000, 0xE1}});  // screen 0: page 0, screen 2: page 1
  board->ppu_write(0x2000, 0x5A);
  board->ppu_write(0x2800, 0xA5);
  write_all(*board, {{0x8000, 0xE0}, {0x8800, 0xE1}, {0xA000, 0xE1}});
  EXPECT_EQ(board->ppu_read(0x0000), 0x5A);
  EXPECT_EQ(board->ppu_read(0x0400), 0xA5);
  EXPECT_EQ(board->ppu_read(0x1000), 0xA5);
  board->cpu_write(0xE800, 0x80);  // ROM for 0x1000-0x1FFF only
  EXPECT_EQ(board->ppu_read(0x0000), 0x5A);
  EXPECT_EQ(chr_1k_at(*board, 0x1000), 0xE1);
}

TEST(Namco163Nametables, RamPagesOrChrRom) {
  auto board = indexed_board(rom(19, 256, 256));
  write_all(*board, {{0xC000, 0xE1}, {0xC800, 0xE0}, {0xD000, 0x05}, {0xD800, 0xE1}});
  board->ppu_write(0x2010, 0x77);
  EXPECT_EQ(board->ppu_read(0x2C10), 0x77) << "screens 0 and 3 share page 1";
  EXPECT_NE(board->ppu_read(0x2410), 0x77);
  EXPECT_EQ(board->ppu_read(0x2800) | board->ppu_read(0x2801) << 8, 5) << "screen 2 shows CHR-ROM bank 5";
}

TEST(Namco163ChipRam, DataPortCountsUpOnlyWhenAsked) {
  auto board = indexed_board(rom(19, 128, 128));
  write_all(*board, {{0xF800, 0x80 | 0x7E}, {0x4800, 1}, {0x4FFF, 2}, {0x4A00, 3}});
  EXPECT_EQ(board->internal_ram()[0x7E], 1);
  EXPECT_EQ(board->internal_ram()[0x7F], 2);
  EXPECT_EQ(board->internal_ram()[0x00], 3) << "the address wraps at 128";
  write_all(*board, {{0xF800, 0x10}, {0x4800, 4}, {0x4800, 5}});
  EXPECT_EQ(board->internal_ram()[0x10], 5);
  EXPECT_EQ(board->internal_ram()[0x11], 0);
  board->cpu_write(0xF800, 0xFE);
  EXPECT_EQ(board->cpu_read(0x4800), 1);
  EXPECT_EQ(board->cpu_read(0x4800), 2);
  EXPECT_EQ(board->cpu_read(0x4800), 3);
}

TEST(Namco163Registers, IrqCounterReadsBack) {
  auto board = indexed_board(rom(19, 128, 128));
  write_all(*board, {{0x5000, 0x12}, {0x5FFF, 0x83}});
  EXPECT_EQ(board->cpu_read(0x57FF), 0x12);
  EXPECT_EQ(board->cpu_read(0x5800), 0x83);
}

TEST(Namco163PrgRam, WriteEnableAndQuarterProtection) {
  const struct {
    const char* name;
    uint8_t f800;
    bool low_quarter, high_quarter;  // writes at 0x6000 and 0x7800 kept
  } cases[] = {
      {"power_on", 0x00, false, false},
      {"enabled", 0x40, true, true},
      {"first_quarter_protected", 0x41, false, true},
      {"last_quarter_protected", 0x48, true, false},
      {"wrong_key", 0x50, false, false},
  };
  for (const auto& c : cases) {
    auto board = indexed_board(variant(19, 0, 0x2000));
    write_all(*board, {{0xF800, c.f800}, {0x6000, 0x11}, {0x7800, 0x22}});
    EXPECT_EQ(board->prg_ram()[0x0000] == 0x11, c.low_quarter) << c.name;
    EXPECT_EQ(board->prg_ram()[0x1800] == 0x22, c.high_quarter) << c.name;
  }
}

TEST(Namco175, PrgRamEnabledByC000AndRepeated) {
  auto board = indexed_board(variant(210, 1, 0x800));
  board->cpu_write(0x6001, 0x33);
  EXPECT_EQ(board->prg_ram()[1], 0);
  EXPECT_EQ(board->cpu_read(0x6001), 0x60) << "disabled: open bus";
  write_all(*board, {{0xC000, 1}, {0x6001, 0x33}});
  EXPECT_EQ(board->cpu_read(0x7801), 0x33);
  EXPECT_EQ(board->cpu_read(0x4800), 0x48) << "no chip RAM port";
}

}  // namespace
