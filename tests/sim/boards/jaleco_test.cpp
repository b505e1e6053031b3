// Jaleco SS 88006 (mapper 18), page "INES Mapper 018": bank numbers written
// as two nibbles, registers repeated through each 4 KB, the fixed last PRG
// bank, mirroring, and the PRG-RAM's enable and write bits. Jaleco's latch
// boards, pages "INES Mapper 087", "INES Mapper 140", "INES Mapper 086",
// "INES Mapper 072" (with 092) and "INES Mapper 078".
#include "board_cases.h"

namespace {

using namespace boardtest;

INSTANTIATE_TEST_SUITE_P(
    JalecoSs88006, Banking,
    testing::Values(
        BankingCase{"ss88006_prg_nibble_pairs_last_fixed", rom(18, 512, 8),
                    {{0x8000, 5}, {0x8001, 1}, {0x8002, 0xA}, {0x8003, 2}, {0x9000, 0}, {0x9001, 3}},
                    {0x15, 0x2A, 0x30, 63}, {}},
        BankingCase{"ss88006_prg_high_nibble_keeps_two_bits", rom(18, 512, 8), {{0x8000, 3}, {0x8001, 0xF}},
                    {0x33, 0, 0, 63}, {}},
        BankingCase{"ss88006_only_the_low_nibble_is_taken", rom(18, 512, 8), {{0x8000, 0xF7}, {0x8001, 0x10}},
                    {7, 0, 0, 63}, {}},
        BankingCase{"ss88006_registers_repeat_through_4k", rom(18, 512, 8),
                    {{0x8FFC, 2}, {0x8FF9, 1}, {0x9FF0, 4}, {0x9FF5, 2}, {0x8FFE, 9}},
                    {0x12, 9, 0x24, 63}, {}},
        BankingCase{"ss88006_chr_1k_banks", rom(18, 128, 256),
                    {{0xA000, 1}, {0xA001, 0}, {0xA002, 2}, {0xA003, 1}, {0xB000, 3}, {0xB001, 2},
                     {0xB002, 4}, {0xB003, 3}, {0xC000, 5}, {0xC001, 4}, {0xC002, 6}, {0xC003, 5},
                     {0xD000, 0xF}, {0xD001, 0xF}, {0xDFFE, 8}, {0xDFFF, 7}},
                    {0, 0, 0, 15}, {0x01, 0x12, 0x23, 0x34, 0x45, 0x56, 0xFF, 0x78}},
        BankingCase{"ss88006_mirroring_horizontal", rom(18, 128, 128, Mirroring::Vertical), {{0xF002, 0}}, {}, {},
                    Mirroring::Horizontal},
        BankingCase{"ss88006_mirroring_vertical", rom(18, 128, 128), {{0xFFFE, 1}}, {}, {}, Mirroring::Vertical},
        BankingCase{"ss88006_mirroring_one_screen_lower", rom(18, 128, 128), {{0xF002, 2}}, {}, {},
                    Mirroring::OneScreenLower},
        BankingCase{"ss88006_mirroring_one_screen_upper", rom(18, 128, 128), {{0xF002, 3}}, {}, {},
                    Mirroring::OneScreenUpper}),
    case_name);

// 0x9002: bit 0 turns the RAM chip on (else the CPU sees open bus), bit 1
// lets writes through.
TEST(JalecoSs88006PrgRam, EnableAndWriteBits) {
  const struct {
    uint8_t control;
    bool readable, writable;
  } cases[] = {{0, false, false}, {1, true, false}, {2, false, false}, {3, true, true}, {0xF3, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.control));
    sim::TestRomSpec shape = rom(18, 128, 128);
    shape.battery = true;
    auto board = indexed_board(shape);
    board->prg_ram()[0x1234] = 0x5A;
    write_all(*board, {{0x9002, c.control}, {0x7234, 0xA5}});
    EXPECT_EQ(board->prg_ram()[0x1234], c.writable ? 0xA5 : 0x5A);
    EXPECT_EQ(board->cpu_read(0x7234), c.readable ? board->prg_ram()[0x1234] : 0x72);
  }
}

INSTANTIATE_TEST_SUITE_P(
    JalecoLatchAt6000, Banking,
    testing::Values(
        BankingCase{"j87_chr_bits_swapped", rom(87, 32, 32), {{0x6000, 1}}, {0, 1, 2, 3}, {16, 17, 18, 19, 20, 21, 22, 23}},
        BankingCase{"j87_chr_high_bit_is_bit_0", rom(87, 32, 32), {{0x7FFF, 2}}, {0, 1, 2, 3}, {8, 9, 10, 11, 12, 13, 14, 15}},
        BankingCase{"j87_16k_prg_twice", rom(87, 16, 16), {{0x6000, 0xFF}}, {0, 1, 0, 1}, {8, 9}},
        BankingCase{"jf11_prg_32k_and_chr", rom(140, 128, 128), {{0x6000, 0x35}}, {12, 13, 14, 15}, {40, 41}},
        BankingCase{"jf11_register_fills_0x6000_0x7fff", rom(140, 128, 128), {{0x7FFF, 0x1C}}, {4, 5, 6, 7},
                    {96, 97}},
        BankingCase{"jf13_chr_bit_2_is_bit_6", rom(86, 128, 64), {{0x6000, 0x62}}, {8, 9, 10, 11}, {48, 49}},
        BankingCase{"jf13_0x7000_is_the_speech_chip", rom(86, 128, 64), {{0x7000, 0x31}}, {0, 1, 2, 3}, {0, 1}}),
    case_name);

// The latch boards at 0x8000 have bus conflicts: each case writes where the
// fixed bank holds 0xFF (so the value passes), except where it says.
std::unique_ptr<sim::Board> latch_board(sim::TestRomSpec shape, size_t fixed_at) {
  std::vector<uint8_t> nes = simtest::indexed_rom(shape);
  nes[16 + fixed_at + 0x10] = 0xFF;
  std::string error;
  auto board = sim::make_board(nes, {}, &error);
  EXPECT_TRUE(board) << error;
  return board;
}

TEST(JalecoJf17, BanksLoadOnlyWhenTheirBitRises) {
  auto board = latch_board(rom(72, 128, 128), 0x1C000);
  write_all(*board, {{0xC010, 0x00}, {0xC010, 0x83}});
  EXPECT_EQ(prg_8k_at(*board, 0x8000), 6);
  EXPECT_EQ(prg_8k_at(*board, 0xC000), 14) << "the last 16 KB are fixed";
  EXPECT_EQ(chr_1k_at(*board, 0x0000), 0) << "bit 6 stayed low";
  board->cpu_write(0xC010, 0x85);
  EXPECT_EQ(prg_8k_at(*board, 0x8000), 6) << "bit 7 was already high";
  write_all(*board, {{0xC010, 0x00}, {0xC010, 0xC5}});
  EXPECT_EQ(prg_8k_at(*board, 0x8000), 10);
  EXPECT_EQ(chr_1k_at(*board, 0x0000), 40);
  write_all(*board, {{0xC010, 0x00}, {0xC000, 0x87}});  // the ROM holds 0x70 there
  EXPECT_EQ(prg_8k_at(*board, 0x8000), 10) << "the bus conflict cleared bit 7";
}

TEST(JalecoJf19, FirstBankFixedAndTheChosenOneAt0xC000) {
  auto board = latch_board(rom(92, 256, 128), 0);
  write_all(*board, {{0x8010, 0x00}, {0x8010, 0x8D}});
  EXPECT_EQ(prg_8k_at(*board, 0x8000), 0);
  EXPECT_EQ(prg_8k_at(*board, 0xA000), 1);
  EXPECT_EQ(prg_8k_at(*board, 0xC000), 26);
  EXPECT_EQ(prg_8k_at(*board, 0xE000), 27);
}

TEST(Mapper78, BanksAndBothMirroringWirings) {
  const struct {
    const char* name;
    int submapper;
    Mirroring header;
    Mirroring bit3_clear, bit3_set;
  } cases[] = {
      {"jf16_one_screen", 1, Mirroring::Horizontal, Mirroring::OneScreenLower, Mirroring::OneScreenUpper},
      {"if12_horizontal_vertical", 3, Mirroring::Horizontal, Mirroring::Horizontal, Mirroring::Vertical},
      {"old_header_four_screen_is_if12", 0, Mirroring::FourScreen, Mirroring::Horizontal, Mirroring::Vertical},
      {"old_header_otherwise_jf16", 0, Mirroring::Vertical, Mirroring::OneScreenLower, Mirroring::OneScreenUpper},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto board = latch_board(with_submapper(rom(78, 128, 128, c.header), c.submapper), 0x1C000);
    board->cpu_write(0xC010, 0x53);
    EXPECT_EQ(prg_8k_at(*board, 0x8000), 6);
    EXPECT_EQ(prg_8k_at(*board, 0xC000), 14);
    EXPECT_EQ(chr_1k_at(*board, 0x0400), 41);
    EXPECT_EQ(board->mirroring(), c.bit3_clear);
    board->cpu_write(0xC010, 0x5B);
    EXPECT_EQ(board->mirroring(), c.bit3_set);
  }
}

}  // namespace
