// MMC5 (mapper 5), page "MMC5": the four PRG and CHR modes, ROM/RAM selection,
// PRG-RAM chips and write protection, the multiplier, ExRAM and nametables.
#include "board_cases.h"

namespace {

using namespace boardtest;

std::vector<Write> mode3(std::vector<Write> more) { return std::vector<Write>{{0x5100, 3}} + more; }

INSTANTIATE_TEST_SUITE_P(
    Mmc5, Banking,
    testing::Values(
        BankingCase{"mmc5_power_on_last_bank_at_e000", rom(5, 256, 128), {}, {-1, -1, -1, 31}, {}},
        BankingCase{"mmc5_prg_mode3_four_8k",
                    rom(5, 256, 128),
                    mode3({{0x5114, 0x81}, {0x5115, 0x82}, {0x5116, 0x83}, {0x5117, 0x84}}),
                    {1, 2, 3, 4},
                    {}},
        BankingCase{"mmc5_prg_mode0_32k_ignores_low_bits", rom(5, 256, 128), {{0x5100, 0}, {0x5117, 0x86}},
                    {4, 5, 6, 7}, {}},
        BankingCase{"mmc5_prg_mode1_two_16k", rom(5, 256, 128), {{0x5100, 1}, {0x5115, 0x83}, {0x5117, 0x87}},
                    {2, 3, 6, 7}, {}},
        BankingCase{"mmc5_prg_mode2_16k_8k_8k",
                    rom(5, 256, 128),
                    {{0x5100, 2}, {0x5115, 0x85}, {0x5116, 0x89}, {0x5117, 0x8A}},
                    {4, 5, 9, 10},
                    {}},
        BankingCase{"mmc5_5117_is_rom_without_bit7", rom(5, 256, 128), mode3({{0x5117, 0x05}}), {-1, -1, -1, 5},
                    {}},
        BankingCase{"mmc5_no_registers_at_8000", rom(5, 256, 128),
                    mode3({{0x5114, 0x81}, {0x8000, 0x85}, {0xFFFF, 0x85}}), {1, -1, -1, 31}, {}},
        BankingCase{"mmc5_chr_mode0_8k", rom(5, 128, 256), {{0x5101, 0}, {0x5127, 3}}, {},
                    {24, 25, 26, 27, 28, 29, 30, 31}},
        BankingCase{"mmc5_chr_mode1_4k", rom(5, 128, 256), {{0x5101, 1}, {0x5123, 2}, {0x5127, 5}}, {},
                    {8, 9, 10, 11, 20, 21, 22, 23}},
        BankingCase{"mmc5_chr_mode2_2k",
                    rom(5, 128, 256),
                    {{0x5101, 2}, {0x5121, 1}, {0x5123, 3}, {0x5125, 5}, {0x5127, 7}},
                    {},
                    {2, 3, 6, 7, 10, 11, 14, 15}},
        BankingCase{"mmc5_chr_mode3_1k",
                    rom(5, 128, 256),
                    {{0x5101, 3}, {0x5120, 10}, {0x5121, 11}, {0x5122, 12}, {0x5123, 13}, {0x5124, 14},
                     {0x5125, 15}, {0x5126, 16}, {0x5127, 17}, {0x5128, 99}, {0x512B, 99}},
                    {},
                    {10, 11, 12, 13, 14, 15, 16, 17}},
        // 0x5130 is taken when a bank register is written, not when the PPU reads.
        BankingCase{"mmc5_chr_upper_bits",
                    rom(5, 128, 1024),
                    {{0x5101, 3}, {0x5130, 1}, {0x5120, 2}, {0x5130, 3}, {0x5121, 0xFF}, {0x5130, 0}},
                    {},
                    {0x102, 0x3FF}},
        BankingCase{"mmc5_nametables_vertical", rom(5, 128, 128), {{0x5105, 0x44}}, {}, {}, Mirroring::Vertical},
        BankingCase{"mmc5_nametables_horizontal", rom(5, 128, 128), {{0x5105, 0x50}}, {}, {},
                    Mirroring::Horizontal}),
    case_name);

sim::TestRomSpec with_ram(size_t prg_ram, size_t prg_nvram) {
  sim::TestRomSpec shape = rom(5, 256, 128);
  shape.prg_ram = prg_ram;
  shape.prg_nvram = prg_nvram;
  return shape;
}

const std::vector<Write> kWritable = {{0x5102, 2}, {0x5103, 1}};

TEST(Mmc5PrgRam, WritesPassOnlyWithBothProtectRegisters) {
  const struct {
    const char* name;
    std::vector<Write> protect;
    bool kept;
  } cases[] = {
      {"power_on", {}, false},
      {"both", kWritable, true},
      {"first_only", {{0x5102, 2}}, false},
      {"wrong_second", {{0x5102, 2}, {0x5103, 3}}, false},
      {"only_low_bits_count", {{0x5102, 0xFE}, {0x5103, 0x05}}, true},
  };
  for (const auto& c : cases) {
    auto board = indexed_board(with_ram(0, 0x2000));
    write_all(*board, c.protect + std::vector<Write>{{0x5113, 0}, {0x6010, 0xA7}});
    EXPECT_EQ(board->prg_ram()[0x10] == 0xA7, c.kept) << c.name;
    EXPECT_EQ(board->cpu_read(0x6010) == 0xA7, c.kept) << c.name << ": reads are never blocked";
  }
}

// Which part of the RAM each value of 0x5113 reaches (-1: no chip, open bus).
TEST(Mmc5PrgRam, BankBitsFollowTheChips) {
  const struct {
    size_t prg_ram, prg_nvram;
    int offsets[8];  // in 8 KB
  } cases[] = {
      {0, 0x2000, {0, 0, 0, 0, -1, -1, -1, -1}},        // one 8 KB chip
      {0x2000, 0x2000, {0, 0, 0, 0, 1, 1, 1, 1}},       // two 8 KB chips
      {0, 0x8000, {0, 1, 2, 3, -1, -1, -1, -1}},        // one 32 KB chip
      {0x8000, 0x8000, {0, 1, 2, 3, 4, 5, 6, 7}},       // two 32 KB chips
  };
  for (const auto& c : cases) {
    auto board = indexed_board(with_ram(c.prg_ram, c.prg_nvram));
    write_all(*board, kWritable);
    std::vector<uint8_t>& ram = board->prg_ram();
    for (size_t i = 0; i < ram.size(); i += 0x2000) ram[i] = static_cast<uint8_t>(0x40 + i / 0x2000);
    for (int bank = 0; bank < 8; ++bank) {
      board->cpu_write(0x5113, static_cast<uint8_t>(bank));
      const int expected = c.offsets[bank] < 0 ? 0x60 : 0x40 + c.offsets[bank];  // open bus: high address byte
      EXPECT_EQ(board->cpu_read(0x6000), expected) << ram.size() << " bytes, bank " << bank;
    }
  }
}

TEST(Mmc5PrgRam, RamBanksInTheRomArea) {
  auto board = indexed_board(with_ram(0, 0x8000));
  write_all(*board, kWritable + mode3({{0x5114, 0x02}, {0x5115, 0x83}}));
  board->cpu_write(0x8005, 0x3C);
  EXPECT_EQ(board->prg_ram()[2 * 0x2000 + 5], 0x3C);
  EXPECT_EQ(board->cpu_read(0x8005), 0x3C);
  EXPECT_EQ(prg_8k_at(*board, 0xA000), 3) << "bit 7 set: ROM";
  board->cpu_write(0xA005, 0x3C);
  EXPECT_NE(board->prg_ram()[3 * 0x2000 + 5], 0x3C);
}

TEST(Mmc5Registers, MultiplierGivesTheProduct) {
  auto board = indexed_board(rom(5, 128, 128));
  write_all(*board, {{0x5205, 13}, {0x5206, 200}});
  EXPECT_EQ(board->cpu_read(0x5205), (13 * 200) & 0xFF);
  EXPECT_EQ(board->cpu_read(0x5206), (13 * 200) >> 8);
}

TEST(Mmc5Registers, ExramByMode) {
  const struct {
    uint8_t mode;
    int read_back;  // -1: open bus
  } cases[] = {{0, -1}, {1, -1}, {2, 0x99}, {3, 0x00}};
  for (const auto& c : cases) {
    auto board = indexed_board(rom(5, 128, 128));
    write_all(*board, {{0x5104, c.mode}, {0x5C10, 0x99}, {0x5104, 2}});
    // Modes 0 and 1 store 0 outside rendering; mode 3 stores nothing.
    EXPECT_EQ(board->internal_ram()[0x10], c.mode == 2 ? 0x99 : 0x00) << "mode " << int{c.mode};
    board->cpu_write(0x5104, c.mode);
    EXPECT_EQ(board->cpu_read(0x5C10), c.read_back < 0 ? 0x5C : c.read_back) << "mode " << int{c.mode};
  }
}

TEST(Mmc5Nametables, ScreensChooseTheirSource) {
  auto board = indexed_board(rom(5, 128, 128));
  write_all(*board, {{0x5104, 0}, {0x5105, 0b00'10'01'00}});
  board->ppu_write(0x2003, 0x11);  // screen 0: nametable RAM page 0
  board->ppu_write(0x2403, 0x22);  // screen 1: page 1
  board->ppu_write(0x2803, 0x33);  // screen 2: ExRAM
  EXPECT_EQ(board->internal_ram()[3], 0x33);
  EXPECT_EQ(board->ppu_read(0x2C03), 0x11) << "screen 3 shows page 0 again";
  board->cpu_write(0x5105, 0b01'01'01'01);
  EXPECT_EQ(board->ppu_read(0x2003), 0x22);
}

}  // namespace
