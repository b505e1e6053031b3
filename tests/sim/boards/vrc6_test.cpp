// Konami VRC6 (mappers 24 and 26), page "VRC6": the 16 KB and 8 KB PRG banks
// and the fixed last 8 KB, the CHR layouts of 0xB003, mirroring, PRG-RAM enable,
// and mapper 26's swapped A0/A1.
#include "board_cases.h"

namespace {

using namespace boardtest;

const std::vector<Write> kChrRegisters = {{0xD000, 0x81}, {0xD001, 0x88}, {0xD002, 0x90}, {0xD003, 0x99},
                                          {0xE000, 0xA0}, {0xE001, 0xA9}, {0xE002, 0xB1}, {0xE003, 0xB8}};

std::vector<Write> layout(uint8_t b003) { return kChrRegisters + std::vector<Write>{{0xB003, b003}}; }

INSTANTIATE_TEST_SUITE_P(
    Vrc6, Banking,
    testing::Values(
        BankingCase{"vrc6_prg_16k_and_8k_last_fixed", rom(24, 256, 256), {{0x8000, 3}, {0xC000, 9}},
                    {6, 7, 9, 31}, {}},
        // A 512 KB image shows the four and five bits the registers keep.
        BankingCase{"vrc6_prg_bank_widths", rom(24, 512, 8), {{0x8000, 0x1F}, {0xC000, 0x3F}}, {30, 31, 31, 63},
                    {}},
        BankingCase{"vrc6_registers_repeat_with_a0_a1", rom(24, 256, 256),
                    {{0x8FFC, 2}, {0xCABC, 5}, {0xDFFD, 0x44}, {0xE7F3, 0x55}}, {4, 5, 5, 31},
                    {0, 0x44, 0, 0, 0, 0, 0, 0x55}},
        BankingCase{"vrc6_chr_1k_layout", rom(24, 256, 256), layout(0x00), {},
                    {0x81, 0x88, 0x90, 0x99, 0xA0, 0xA9, 0xB1, 0xB8}},
        BankingCase{"vrc26_swaps_a0_a1", rom(26, 256, 256), layout(0x00), {},
                    {0x81, 0x90, 0x88, 0x99, 0xA0, 0xB1, 0xA9, 0xB8}},
        // 2 KB banks take CHR A10 from the register's bit 0 unless bit 5 is set.
        BankingCase{"vrc6_chr_2k_layout", rom(24, 256, 256), layout(0x01), {},
                    {0x81, 0x81, 0x88, 0x88, 0x90, 0x90, 0x99, 0x99}},
        BankingCase{"vrc6_chr_2k_layout_ppu_a10", rom(24, 256, 256), layout(0x21), {},
                    {0x80, 0x81, 0x88, 0x89, 0x90, 0x91, 0x98, 0x99}},
        BankingCase{"vrc6_chr_mixed_layout", rom(24, 256, 256), layout(0x02), {},
                    {0x81, 0x88, 0x90, 0x99, 0xA0, 0xA0, 0xA9, 0xA9}},
        BankingCase{"vrc6_chr_mixed_layout_3", rom(24, 256, 256), layout(0x23), {},
                    {0x81, 0x88, 0x90, 0x99, 0xA0, 0xA1, 0xA8, 0xA9}},
        BankingCase{"vrc6_mirroring_vertical", rom(24, 128, 128), {{0xB003, 0x00}}, {}, {}, Mirroring::Vertical},
        BankingCase{"vrc6_mirroring_horizontal", rom(24, 128, 128), {{0xB003, 0x04}}, {}, {},
                    Mirroring::Horizontal},
        BankingCase{"vrc6_mirroring_one_screen_lower", rom(26, 128, 128), {{0xB003, 0x08}}, {}, {},
                    Mirroring::OneScreenLower},
        BankingCase{"vrc6_mirroring_one_screen_upper", rom(26, 128, 128), {{0xB003, 0x0C}}, {}, {},
                    Mirroring::OneScreenUpper}),
    case_name);

sim::TestRomSpec with_battery(int mapper) {
  sim::TestRomSpec shape = rom(mapper, 256, 256);
  shape.battery = true;
  return shape;
}

TEST(Vrc6PrgRam, EnabledByB003Bit7) {
  const struct {
    const char* name;
    int mapper;
    std::vector<Write> writes;
    bool enabled;
  } cases[] = {
      {"power_on", 24, {}, false},
      {"enabled", 24, {{0xB003, 0x80}}, true},
      {"enabled_through_a_mirror", 26, {{0xBFFF, 0x80}}, true},
      {"sound_register_beside_it", 24, {{0xB002, 0x80}}, false},
      {"mapper26_b001_is_sound", 26, {{0xB001, 0x80}}, false},
      {"disabled_again", 26, {{0xB003, 0x80}, {0xB003, 0x7F}}, false},
  };
  for (const auto& c : cases) {
    auto b = indexed_board(with_battery(c.mapper));
    write_all(*b, c.writes + std::vector<Write>{{0x6001, 0x11}, {0x7FFE, 0x22}});
    EXPECT_EQ(b->prg_ram()[0x0001] == 0x11, c.enabled) << c.name;
    EXPECT_EQ(b->prg_ram()[0x1FFE] == 0x22, c.enabled) << c.name;
    EXPECT_EQ(b->cpu_read(0x7FFE), c.enabled ? 0x22 : 0x7F) << c.name << ": disabled reads open bus";
  }
}

}  // namespace
