// Konami VRC2 and VRC4 (mappers 21, 22, 23, 25), page "VRC2 and VRC4": each
// board's wiring of the register-select lines, PRG banks and swap mode, 1 KB CHR
// banks from two nibbles (VRC2a dropping the lowest bit), mirroring, PRG-RAM
// enable, and the VRC2's one-bit latch where it has no PRG-RAM.
#include "board_cases.h"

namespace {

using namespace boardtest;

// A board's four register addresses within each 4 KB range, for the chip's
// register index 0-3, as the page's table of wirings gives them.
struct Lines {
  uint16_t r[4];
};
constexpr Lines kVrc4a{{0x000, 0x002, 0x004, 0x006}};
constexpr Lines kVrc4c{{0x000, 0x040, 0x080, 0x0C0}};
constexpr Lines kVrc4b{{0x000, 0x002, 0x001, 0x003}};  // also VRC2a and VRC2c
constexpr Lines kVrc4d{{0x000, 0x008, 0x004, 0x00C}};
constexpr Lines kVrc4e{{0x000, 0x004, 0x008, 0x00C}};
constexpr Lines kVrc4f{{0x000, 0x001, 0x002, 0x003}};  // also VRC2b

sim::TestRomSpec board(int mapper, int submapper, size_t prg_kb = 256, size_t chr_kb = 256) {
  return with_submapper(rom(mapper, prg_kb, chr_kb), submapper);
}

// PRG banks 3 and 5, CHR banks 0x15 at 0x0000, 0x27 at 0x0400 and 0x0F at
// 0x1C00, all through the wiring's own register addresses.
std::vector<Write> banks(const Lines& l) {
  return {{0x8000, 3},
          {static_cast<uint16_t>(0xA000 + l.r[1]), 5},
          {static_cast<uint16_t>(0xB000 + l.r[0]), 0x5},
          {static_cast<uint16_t>(0xB000 + l.r[1]), 0x1},
          {static_cast<uint16_t>(0xB000 + l.r[2]), 0x7},
          {static_cast<uint16_t>(0xB000 + l.r[3]), 0x2},
          {static_cast<uint16_t>(0xE000 + l.r[2]), 0xF}};
}

Write reg(uint16_t base, const Lines& l, int index, uint8_t value) {
  return {static_cast<uint16_t>(base + l.r[index]), value};
}

const std::vector<int> kBanked = {3, 5, 30, 31};
const std::vector<int> kChr = {0x15, 0x27, 0, 0, 0, 0, 0, 0x0F};

INSTANTIATE_TEST_SUITE_P(
    Vrc2And4, Banking,
    testing::Values(
        // Every wiring answers at its own addresses.
        BankingCase{"vrc4a_21_1", board(21, 1), banks(kVrc4a), kBanked, kChr},
        BankingCase{"vrc4c_21_2", board(21, 2), banks(kVrc4c), kBanked, kChr},
        BankingCase{"vrc4b_25_1", board(25, 1), banks(kVrc4b), kBanked, kChr},
        BankingCase{"vrc4d_25_2", board(25, 2), banks(kVrc4d), kBanked, kChr},
        BankingCase{"vrc4e_23_2", board(23, 2), banks(kVrc4e), kBanked, kChr},
        BankingCase{"vrc4f_23_1", board(23, 1), banks(kVrc4f), kBanked, kChr},
        BankingCase{"vrc2b_23_3", board(23, 3), banks(kVrc4f), kBanked, kChr},
        BankingCase{"vrc2c_25_3", board(25, 3), banks(kVrc4b), kBanked, kChr},
        // VRC2a: the bank's lowest bit reaches nothing (0x15 and 0x14 are both bank 0x0A).
        BankingCase{"vrc2a_22_chr_halved", board(22, 0, 256, 128), banks(kVrc4b), kBanked,
                    {0x0A, 0x13, 0, 0, 0, 0, 0, 0x07}},
        // Another wiring's addresses reach other registers: VRC4e's index 1 is VRC4d's index 2.
        BankingCase{"vrc4d_is_not_vrc4e", board(25, 2), banks(kVrc4e), kBanked,
                    {0x75, 0x21, 0, 0, 0, 0, 0xF0, 0}},
        // Without a submapper the number's wirings are taken together.
        BankingCase{"mapper21_either_wiring_a", board(21, 0), banks(kVrc4a), kBanked, kChr},
        BankingCase{"mapper21_either_wiring_c", board(21, 0), banks(kVrc4c), kBanked, kChr},
        BankingCase{"mapper23_either_wiring_e", board(23, 0), banks(kVrc4e), kBanked, kChr},
        BankingCase{"mapper23_either_wiring_f", board(23, 0), banks(kVrc4f), kBanked, kChr},
        BankingCase{"mapper25_either_wiring_b", board(25, 0), banks(kVrc4b), kBanked, kChr},
        BankingCase{"mapper25_either_wiring_d", board(25, 0), banks(kVrc4d), kBanked, kChr},
        // Registers repeat through their 4 KB: only A12-A15 and the two wired lines decode.
        BankingCase{"vrc4a_register_mirrors", board(21, 1),
                    {{0x8FF9, 7}, {0xAF39, 9}, {0xBFF9, 4}, {0xBF3B, 1}},
                    {7, 9, 30, 31}, {0x14}},
        // PRG banks take five bits (a 512 KB image shows the sixth is dropped).
        BankingCase{"prg_bank_five_bits", board(23, 1, 512, 8), {{0x8000, 0x3F}, {0xA000, 0xE1}}, {31, 1, 62, 63}, {}},
        // Swap mode (VRC4 index 2, bit 1) moves the second-last bank to 0x8000.
        BankingCase{"vrc4_swap_mode", board(23, 1), {reg(0x9000, kVrc4f, 2, 2), {0x8000, 3}}, {30, 0, 3, 31}, {}},
        BankingCase{"vrc4_swap_mode_index_3", board(25, 2), {reg(0x9000, kVrc4d, 3, 2), {0x8000, 3}},
                    {30, 0, 3, 31}, {}},
        BankingCase{"vrc2_has_no_swap_mode", board(23, 3), {reg(0x9000, kVrc4f, 2, 2), {0x8000, 3}},
                    {3, 0, 30, 31}, {}, Mirroring::Vertical},
        // CHR banks: nine bits on VRC4, eight on VRC2.
        BankingCase{"vrc4_chr_nine_bits", board(23, 1, 128, 512), {{0xB001, 0x10}, {0xB000, 1}}, {}, {0x101}},
        BankingCase{"vrc2_chr_eight_bits", board(23, 3, 128, 512), {{0xB001, 0x1F}, {0xB000, 1}}, {}, {0xF1}},
        // Mirroring: VRC4 two bits at index 0 or 1, VRC2 one bit at any index.
        BankingCase{"vrc4_mirroring_vertical", board(21, 1), {reg(0x9000, kVrc4a, 0, 0)}, {}, {}, Mirroring::Vertical},
        BankingCase{"vrc4_mirroring_horizontal", board(21, 1), {reg(0x9000, kVrc4a, 1, 1)}, {}, {},
                    Mirroring::Horizontal},
        BankingCase{"vrc4_mirroring_one_screen_lower", board(21, 2), {reg(0x9000, kVrc4c, 0, 2)}, {}, {},
                    Mirroring::OneScreenLower},
        BankingCase{"vrc4_mirroring_one_screen_upper", board(25, 1), {reg(0x9000, kVrc4b, 1, 3)}, {}, {},
                    Mirroring::OneScreenUpper},
        BankingCase{"vrc2_mirroring_one_bit", board(22, 0, 128, 128), {reg(0x9000, kVrc4b, 3, 3)}, {}, {},
                    Mirroring::Horizontal}),
    case_name);

sim::TestRomSpec with_prg_ram(sim::TestRomSpec shape) {
  shape.prg_nvram = 0x2000;
  shape.battery = true;
  return shape;
}

// VRC4: PRG-RAM only while bit 0 of the control register (index 2 or 3) is
// set; VRC2: always, as the chip does not take part.
TEST(Vrc2And4PrgRam, EnabledByTheVrc4ControlBitOnly) {
  const struct {
    const char* name;
    sim::TestRomSpec shape;
    std::vector<Write> writes;
    bool enabled;
  } cases[] = {
      {"vrc4_power_on", with_prg_ram(board(23, 1)), {}, false},
      {"vrc4_enabled", with_prg_ram(board(23, 1)), {reg(0x9000, kVrc4f, 2, 1)}, true},
      {"vrc4_enabled_index_3", with_prg_ram(board(21, 2)), {reg(0x9000, kVrc4c, 3, 1)}, true},
      {"vrc4_swap_bit_does_not_enable", with_prg_ram(board(25, 1)), {reg(0x9000, kVrc4b, 2, 2)}, false},
      {"vrc4_mirroring_register_does_not_enable", with_prg_ram(board(25, 2)), {reg(0x9000, kVrc4d, 1, 1)}, false},
      {"vrc2", with_prg_ram(board(25, 3)), {}, true},
  };
  for (const auto& c : cases) {
    auto b = indexed_board(c.shape);
    write_all(*b, c.writes + std::vector<Write>{{0x6001, 0x11}, {0x7FFE, 0x22}});
    EXPECT_EQ(b->prg_ram()[0x0001] == 0x11, c.enabled) << c.name;
    EXPECT_EQ(b->prg_ram()[0x1FFE] == 0x22, c.enabled) << c.name;
    EXPECT_EQ(b->cpu_read(0x7FFE), c.enabled ? 0x22 : 0x7F) << c.name << ": disabled reads open bus";
  }
}

TEST(Vrc2And4PrgRam, Vrc2WithoutRamHasAOneBitLatch) {
  auto vrc2 = indexed_board(board(22, 0, 128, 128));
  vrc2->cpu_write(0x6000, 0xFF);
  EXPECT_EQ(vrc2->cpu_read(0x6000), 0x61) << "bit 0 kept, the rest open bus";
  EXPECT_EQ(vrc2->cpu_read(0x6FFF), 0x6F);
  EXPECT_EQ(vrc2->cpu_read(0x7000), 0x70) << "the latch ends at 0x6FFF";
  vrc2->cpu_write(0x6ABC, 0x02);
  EXPECT_EQ(vrc2->cpu_read(0x6000), 0x60);

  auto vrc4 = indexed_board(board(21, 1, 128, 128));
  vrc4->cpu_write(0x6000, 0xFF);
  EXPECT_EQ(vrc4->cpu_read(0x6000), 0x60) << "VRC4 has no latch";
}

}  // namespace
