// Konami VRC7 (mapper 85), page "VRC7": its two wirings (A3 or A4 as the
// second register of each page), PRG and CHR banks, mirroring and PRG-RAM
// enable at 0xE000. Konami VRC3 (mapper 73), page "VRC3": one 16 KB PRG bank
// at 0xF000 and PRG-RAM that needs no enabling.
#include "board_cases.h"

namespace {

using namespace boardtest;

sim::TestRomSpec vrc7(int submapper, size_t prg_kb = 256, size_t chr_kb = 256) {
  return with_submapper(rom(85, prg_kb, chr_kb), submapper);
}

// PRG 3, 5, 7 and CHR 1-8 with the second register of each page at `odd`.
std::vector<Write> banks(uint16_t odd) {
  std::vector<Write> w = {{0x8000, 3}, {static_cast<uint16_t>(0x8000 + odd), 5}, {0x9000, 7}};
  for (int i = 0; i < 8; ++i)
    w.push_back({static_cast<uint16_t>(0xA000 + (i / 2) * 0x1000 + (i % 2 ? odd : 0)), static_cast<uint8_t>(i + 1)});
  return w;
}

const std::vector<int> kPrg = {3, 5, 7, 31};
const std::vector<int> kChr = {1, 2, 3, 4, 5, 6, 7, 8};

INSTANTIATE_TEST_SUITE_P(
    Vrc7AndVrc3, Banking,
    testing::Values(
        BankingCase{"vrc7b_a3", vrc7(1), banks(0x08), kPrg, kChr},
        BankingCase{"vrc7a_a4", vrc7(2), banks(0x10), kPrg, kChr},
        BankingCase{"vrc7_either_line_a3", vrc7(0), banks(0x08), kPrg, kChr},
        BankingCase{"vrc7_either_line_a4", vrc7(0), banks(0x10), kPrg, kChr},
        // The other board's line reaches the first register of the page.
        BankingCase{"vrc7a_ignores_a3", vrc7(2), banks(0x08), {5, 0, 7, 31}, {2, 0, 4, 0, 6, 0, 8, 0}},
        BankingCase{"vrc7b_ignores_a4", vrc7(1), banks(0x10), {5, 0, 7, 31}, {2, 0, 4, 0, 6, 0, 8, 0}},
        BankingCase{"vrc7_registers_repeat", vrc7(1), {{0x8FE7, 4}, {0x8FEF, 6}, {0xDFF7, 9}, {0xDFFF, 10}},
                    {4, 6, 0, 31}, {0, 0, 0, 0, 0, 0, 9, 10}},
        // Six PRG bits: a 1 MB image shows the seventh is dropped.
        BankingCase{"vrc7_prg_six_bits", vrc7(2, 1024, 8), {{0x8000, 0x7F}, {0x8010, 0xC1}, {0x9000, 0x40}},
                    {63, 1, 0, 127}, {}},
        // The sound registers (0x9000 page with the line set) leave the PRG alone.
        BankingCase{"vrc7_sound_registers", vrc7(2), {{0x9000, 7}, {0x9010, 1}, {0x9030, 2}}, {0, 0, 7, 31}, {}},
        BankingCase{"vrc7_mirroring_vertical", vrc7(1), {{0xE000, 0x80}}, {}, {}, Mirroring::Vertical},
        BankingCase{"vrc7_mirroring_horizontal", vrc7(1), {{0xE000, 0x01}}, {}, {}, Mirroring::Horizontal},
        BankingCase{"vrc7_mirroring_one_screen_lower", vrc7(2), {{0xE000, 0x02}}, {}, {},
                    Mirroring::OneScreenLower},
        BankingCase{"vrc7_mirroring_one_screen_upper", vrc7(2), {{0xE000, 0x03}, {0xE010, 0}}, {}, {},
                    Mirroring::OneScreenUpper},
        BankingCase{"vrc3_prg_bank_last_fixed", rom(73, 128, 0), {{0xF000, 3}}, {6, 7, 14, 15}, {}},
        BankingCase{"vrc3_prg_bank_four_bits_anywhere_in_f000", rom(73, 512, 0), {{0xFABC, 0x1F}},
                    {30, 31, 62, 63}, {}},
        BankingCase{"vrc3_irq_registers_leave_prg", rom(73, 128, 0),
                    {{0xF000, 2}, {0x8000, 5}, {0xC000, 5}, {0xE000, 5}}, {4, 5, 14, 15}, {}}),
    case_name);

TEST(Vrc7, ChrRamIsBankedToo) {
  auto board = indexed_board(vrc7(2, 256, 0));
  ASSERT_EQ(board->chr_ram().size(), 0x2000u);
  board->cpu_write(0xA010, 3);
  board->ppu_write(0x0401, 0x77);
  EXPECT_EQ(board->chr_ram()[0x0C01], 0x77);
}

TEST(Vrc7AndVrc3, PrgRamEnable) {
  const struct {
    const char* name;
    sim::TestRomSpec shape;
    std::vector<Write> writes;
    bool enabled;
  } cases[] = {
      {"vrc7_power_on", vrc7(1), {}, false},
      {"vrc7_e000_bit_7", vrc7(1), {{0xE000, 0x80}}, true},
      {"vrc7_irq_latch_beside_it", vrc7(2), {{0xE010, 0x80}}, false},
      {"vrc7_disabled_again", vrc7(2), {{0xE000, 0x80}, {0xE000, 0x7F}}, false},
      {"vrc3_always", rom(73, 128, 0), {}, true},
  };
  for (const auto& c : cases) {
    sim::TestRomSpec shape = c.shape;
    shape.prg_nvram = 0x2000;
    shape.battery = true;
    auto b = indexed_board(shape);
    write_all(*b, c.writes + std::vector<Write>{{0x6001, 0x11}, {0x7FFE, 0x22}});
    EXPECT_EQ(b->prg_ram()[0x0001] == 0x11, c.enabled) << c.name;
    EXPECT_EQ(b->prg_ram()[0x1FFE] == 0x22, c.enabled) << c.name;
    EXPECT_EQ(b->cpu_read(0x7FFE), c.enabled ? 0x22 : 0x7F) << c.name << ": disabled reads open bus";
  }
}

}  // namespace
