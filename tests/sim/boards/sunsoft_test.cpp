// The Sunsoft boards: FME-7/5A/5B (mapper 69, page "Sunsoft FME-7"), Sunsoft-1
// (184, page "INES Mapper 184"), Sunsoft-4 (68, page "INES Mapper 068"), Sunsoft-2 (89 and 93, pages "Sunsoft 2 pinout" and
// "INES Mapper 093").
#include "board_cases.h"

namespace {

using namespace boardtest;

// Invokes FME-7 command c with parameter v.
std::vector<Write> cmd(uint8_t c, uint8_t v) { return {{0x8000, c}, {0xA000, v}}; }

INSTANTIATE_TEST_SUITE_P(
    Fme7, Banking,
    testing::Values(
        // Commands 9-B set the 8 KB banks at 0x8000-0xDFFF; the last is fixed at 0xE000.
        BankingCase{"fme7_prg_banks_last_fixed", rom(69, 256, 128), cmd(9, 3) + cmd(10, 17) + cmd(11, 30),
                    {3, 17, 30, 31}, {}},
        // Six bank bits: 0x45 is bank 5 of a 512 KB ROM, 0x3F the last.
        BankingCase{"fme7_prg_six_bits", rom(69, 512, 8), cmd(9, 0x45) + cmd(10, 0x3F), {5, 63, 0, 63}, {}},
        // Commands 0-7 set 1 KB CHR banks with all eight bits (256 KB).
        BankingCase{"fme7_chr_1k_banks_eight_bits", rom(69, 128, 256),
                    cmd(0, 0xFF) + cmd(1, 0x80) + cmd(2, 2) + cmd(3, 3) + cmd(4, 0x7F) + cmd(5, 9) + cmd(6, 200) +
                        cmd(7, 1),
                    {}, {255, 128, 2, 3, 127, 9, 200, 1}},
        // The command register answers through 0x8000-0x9FFF, the parameter through 0xA000-0xBFFF.
        BankingCase{"fme7_registers_fill_8k", rom(69, 256, 128), {{0x9FFF, 9}, {0xBFFE, 6}, {0x8123, 11}, {0xB001, 4}},
                    {6, 0, 4, 31}, {}},
        // 0xC000-0xFFFF are the 5B's sound registers: no banking there.
        BankingCase{"fme7_nothing_above_bfff", rom(69, 256, 128), {{0x8000, 9}, {0xC000, 5}, {0xE000, 7}},
                    {0, 0, 0, 31}, {}},
        // Command 12: vertical, horizontal, one-screen lower, one-screen upper.
        BankingCase{"fme7_mirroring_vertical", rom(69, 128, 128, Mirroring::Horizontal), cmd(12, 0), {}, {},
                    Mirroring::Vertical},
        BankingCase{"fme7_mirroring_horizontal", rom(69, 128, 128, Mirroring::Vertical), cmd(12, 1), {}, {},
                    Mirroring::Horizontal},
        BankingCase{"fme7_mirroring_lower", rom(69, 128, 128), cmd(12, 2), {}, {}, Mirroring::OneScreenLower},
        BankingCase{"fme7_mirroring_upper", rom(69, 128, 128), cmd(12, 0xFB), {}, {}, Mirroring::OneScreenUpper}),
    case_name);

INSTANTIATE_TEST_SUITE_P(
    Sunsoft1, Banking,
    testing::Values(
        // 0x6000: bits 0-2 the 4 KB at 0x0000, bits 4-6 the 4 KB at 0x1000.
        BankingCase{"sunsoft1_chr_4k_banks", rom(184, 32, 32), {{0x6000, 0x72}}, {0, 1, 2, 3},
                    {8, 9, 10, 11, 28, 29, 30, 31}},
        // The upper bank's top bit is always set: 0x1000 shows banks 4-7 only.
        BankingCase{"sunsoft1_upper_bank_top_bit_set", rom(184, 32, 32), {{0x7FFF, 0x15}}, {},
                    {20, 21, 22, 23, 20, 21, 22, 23}},
        // Bits 3 and 7 do nothing.
        BankingCase{"sunsoft1_bits_3_and_7_ignored", rom(184, 32, 32), {{0x6000, 0x8B}}, {},
                    {12, 13, 14, 15, 16, 17, 18, 19}},
        // Nothing answers at 0x8000-0xFFFF; 16 KB of PRG repeat.
        BankingCase{"sunsoft1_prg_not_banked", rom(184, 16, 32, Mirroring::Vertical), {{0x8000, 0x33}, {0xFFFF, 3}},
                    {0, 1, 0, 1}, {0, 1, 2, 3, 16, 17, 18, 19}, Mirroring::Vertical}),
    case_name);

INSTANTIATE_TEST_SUITE_P(
    Sunsoft4, Banking,
    testing::Values(
        // 0xF000 bits 0-3: the 16 KB at 0x8000; the last 16 KB fixed.
        BankingCase{"sunsoft4_prg_16k_last_fixed", rom(68, 256, 128), {{0xF000, 0x1B}}, {22, 23, 30, 31}, {}},
        BankingCase{"sunsoft4_prg_register_fills_4k", rom(68, 256, 128), {{0xFFFF, 0x25}}, {10, 11, 30, 31}, {}},
        // 0x8000-0xB000: 2 KB CHR banks, each register filling 4 KB.
        BankingCase{"sunsoft4_chr_2k_banks", rom(68, 128, 256), {{0x8000, 3}, {0x9FFF, 127}, {0xA800, 64}, {0xB000, 1}},
                    {}, {6, 7, 254, 255, 128, 129, 2, 3}},
        // 0xE000 bits 0-1: vertical, horizontal, one-screen lower, one-screen upper.
        BankingCase{"sunsoft4_mirroring_vertical", rom(68, 128, 128, Mirroring::Horizontal), {{0xE000, 0}}, {}, {},
                    Mirroring::Vertical},
        BankingCase{"sunsoft4_mirroring_horizontal", rom(68, 128, 128), {{0xEFFF, 0x11}}, {}, {},
                    Mirroring::Horizontal},
        BankingCase{"sunsoft4_mirroring_lower", rom(68, 128, 128), {{0xE000, 2}}, {}, {}, Mirroring::OneScreenLower},
        BankingCase{"sunsoft4_mirroring_upper", rom(68, 128, 128), {{0xE000, 3}}, {}, {}, Mirroring::OneScreenUpper}),
    case_name);

// 0xE000 bit 4 puts CHR-ROM in the nametables: 0xC000's 1 KB bank where the
// mirroring places nametable RAM page 0, 0xD000's where it places page 1, both
// with bit 7 set (the upper 128 KB of a 256 KB ROM).
TEST(Sunsoft4, NametablesFromChrRom) {
  auto board = indexed_board(rom(68, 128, 256));
  write_all(*board, {{0xC000, 0x05}, {0xD000, 0x86}, {0xE000, 0x00}});
  board->ppu_write(0x2000, 0x77);  // nametable RAM while bit 4 is clear
  EXPECT_EQ(board->ppu_read(0x2000), 0x77);
  struct Case {
    uint8_t control;
    int at_2000, at_2400, at_2800, at_2c00;
  };
  for (const Case& c : {Case{0x10, 133, 134, 133, 134}, Case{0x11, 133, 133, 134, 134},
                        Case{0x12, 133, 133, 133, 133}, Case{0x13, 134, 134, 134, 134}}) {
    SCOPED_TRACE(c.control);
    board->cpu_write(0xE000, c.control);
    EXPECT_EQ(chr_1k_at(*board, 0x2000), c.at_2000);
    EXPECT_EQ(chr_1k_at(*board, 0x2400), c.at_2400);
    EXPECT_EQ(chr_1k_at(*board, 0x2800), c.at_2800);
    EXPECT_EQ(chr_1k_at(*board, 0x2C00), c.at_2c00);
    EXPECT_EQ(chr_1k_at(*board, 0x3000), c.at_2000) << "0x3000 repeats 0x2000";
  }
  board->ppu_write(0x2000, 0x11);
  EXPECT_EQ(chr_1k_at(*board, 0x2000), 134) << "CHR-ROM took a write";
  board->cpu_write(0xE000, 0x00);
  EXPECT_EQ(board->ppu_read(0x2000), 0x77) << "nametable RAM again";
}

// 0xF000 bit 4 enables the PRG-RAM; disabled, 0x6000 is open bus and keeps
// its contents.
TEST(Sunsoft4, PrgRamEnable) {
  sim::TestRomSpec shape = rom(68, 128, 128);
  shape.battery = true;
  auto board = indexed_board(shape);
  board->cpu_write(0x6001, 0x42);
  EXPECT_EQ(board->prg_ram()[1], 0) << "written while disabled at power-on";
  EXPECT_EQ(board->cpu_read(0x6001), 0x60) << "open bus";
  board->cpu_write(0xF000, 0x13);
  board->cpu_write(0x7FFF, 0x42);
  EXPECT_EQ(board->cpu_read(0x7FFF), 0x42);
  EXPECT_EQ(prg_8k_at(*board, 0x8000), 6) << "the bank holds beside the enable";
  board->cpu_write(0xF000, 0x03);
  board->cpu_write(0x7FFF, 0x99);
  EXPECT_EQ(board->cpu_read(0x7FFF), 0x7F) << "open bus";
  EXPECT_EQ(board->prg_ram()[0x1FFF], 0x42);
}

// The Sunsoft-2's latch. The synthetic image holds 0xFF at 0xC035 (in the
// fixed bank), which passes any value through the bus conflict.
constexpr uint16_t kPassesAll = 0xC035;

INSTANTIATE_TEST_SUITE_P(
    Sunsoft2, Banking,
    testing::Values(
        // Bits 4-6: the 16 KB at 0x8000; bits 0-2 and 7: the 8 KB CHR bank; bit 3: one-screen page.
        BankingCase{"sunsoft3_latch_fields", rom(89, 128, 128), {{kPassesAll, 0x25}}, {4, 5, 14, 15},
                    {40, 41, 42, 43, 44, 45, 46, 47}, Mirroring::OneScreenLower},
        BankingCase{"sunsoft3_chr_bit_7_and_upper_page", rom(89, 128, 128), {{kPassesAll, 0x8B}}, {0, 1, 14, 15},
                    {88, 89, 90, 91, 92, 93, 94, 95}, Mirroring::OneScreenUpper},
        // Bus conflict: 0xC000 holds 0x70 (1 KB index 112), so 0xFF latches 0x70 and 0x2F latches 0x20.
        BankingCase{"sunsoft3_bus_conflict", rom(89, 128, 128), {{0xC000, 0xFF}}, {14, 15, 14, 15},
                    {0, 1, 2, 3, 4, 5, 6, 7}},
        BankingCase{"sunsoft3_bus_conflict_masks", rom(89, 128, 128), {{0xC000, 0x2F}}, {4, 5, 14, 15},
                    {0, 1, 2, 3, 4, 5, 6, 7}},
        // 93: the PRG as on 89; the mirroring stays as wired.
        BankingCase{"sunsoft3r_prg_mirroring_wired", rom(93, 128, 0, Mirroring::Vertical), {{kPassesAll, 0x39}},
                    {6, 7, 14, 15}, {}, Mirroring::Vertical},
        // 93 with CHR-ROM banks it as 89 does.
        BankingCase{"sunsoft3r_chr_rom_as_89", rom(93, 128, 128, Mirroring::Horizontal), {{kPassesAll, 0x8E}}, {},
                    {112, 113, 114, 115, 116, 117, 118, 119}, Mirroring::Horizontal}),
    case_name);

// 93: CHR A13 is the CHR-RAM's positive chip enable, so latch bit 0 clear
// leaves the pattern tables open bus and drops writes.
TEST(Sunsoft3r, ChrRamEnabledByBitZero) {
  auto board = indexed_board(rom(93, 128, 0));
  board->chr_ram()[0x123] = 0x44;
  board->cpu_write(kPassesAll, 0x01);
  EXPECT_EQ(board->ppu_read(0x0123), 0x44);
  board->ppu_write(0x1FF0, 0x5A);
  EXPECT_EQ(board->chr_ram()[0x1FF0], 0x5A);
  board->cpu_write(kPassesAll, 0x00);
  EXPECT_EQ(board->ppu_read(0x0123), 0x23) << "open bus: the address's low byte";
  board->ppu_write(0x1FF0, 0x11);
  EXPECT_EQ(board->chr_ram()[0x1FF0], 0x5A) << "the disabled RAM took a write";
}

// Command 8 decides what 0x6000-0x7FFF is: a PRG-ROM bank (bit 6 clear), the
// PRG-RAM (bits 6 and 7 set), or open bus (RAM selected, not enabled).
struct LowWindowCase {
  const char* name;
  uint8_t command8;
  int rom_bank;       // 8 KB ROM bank read at 0x6000; -1: not ROM
  bool ram_readable;  // the RAM answers and takes writes
};

void PrintTo(const LowWindowCase& c, std::ostream* os) { *os << c.name; }

class Fme7LowWindow : public testing::TestWithParam<LowWindowCase> {};

TEST_P(Fme7LowWindow, ShowsRomRamOrNothing) {
  const LowWindowCase& c = GetParam();
  sim::TestRomSpec shape = rom(69, 256, 128);
  shape.battery = true;
  auto board = indexed_board(shape);
  for (size_t i = 0; i < board->prg_ram().size(); ++i) board->prg_ram()[i] = static_cast<uint8_t>(0xA0 + (i & 0xF));
  write_all(*board, cmd(8, c.command8));
  board->cpu_write(0x6004, 0x5A);
  if (c.rom_bank >= 0) {
    EXPECT_EQ(index_at(*board, false, 0x6000) / 8, c.rom_bank);
  }
  if (c.ram_readable) {
    EXPECT_EQ(board->cpu_read(0x6004), 0x5A);
    EXPECT_EQ(board->cpu_read(0x7FF1), 0xA1);
    EXPECT_EQ(board->prg_ram()[4], 0x5A);
  } else {
    EXPECT_EQ(board->prg_ram()[4], 0xA4) << "the RAM took a write while not enabled";
  }
  if (c.rom_bank < 0 && !c.ram_readable) {
    EXPECT_EQ(board->cpu_read(0x6010), 0x60) << "open bus";
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, Fme7LowWindow,
                         testing::Values(LowWindowCase{"rom_bank", 0x05, 5, false},
                                         LowWindowCase{"rom_bank_ignores_enable", 0x87, 7, false},
                                         LowWindowCase{"ram_enabled", 0xC0, -1, true},
                                         LowWindowCase{"ram_selected_not_enabled", 0x40, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
