// The unlicensed boards sold in shops: Color Dreams (11, page "Color Dreams"),
// its Death Race variant (144, page "INES Mapper 144"), Camerica / Codemasters
// (71, page "INES Mapper 071"), AVE NINA-03/06 (79, page "NINA-003-006"), the
// HES NTD-8 multicart board (113, page "INES Mapper 113") and Sachen SA-008-A
// (148, page "INES Mapper 148"):
// their registers, the bits each wiring implements, and the bus conflicts of
// the latches beside the ROM.
#include "board_cases.h"

namespace {

using namespace boardtest;

// The indexed ROM holds its 1 KB index at the start of every 1 KB of PRG: a
// 16 KB bank b shows 8 KB banks 2b and 2b + 1.
INSTANTIATE_TEST_SUITE_P(
    Camerica, Banking,
    testing::Values(
        BankingCase{"bf9093_bank_at_c000_last_fixed", rom(71, 256, 0), {{0xC000, 5}}, {10, 11, 30, 31}, {}},
        BankingCase{"bf9093_register_through_ffff", rom(71, 256, 0), {{0xFFFF, 14}}, {28, 29, 30, 31}, {}},
        // An image above the board's 256 KB shows that bit 4 never reaches the ROM.
        BankingCase{"bf9093_takes_four_bits", rom(71, 512, 0), {{0xC000, 0x1F}}, {30, 31, 62, 63}, {}},
        BankingCase{"bf9093_ignores_8000_bfff", rom(71, 256, 0, Mirroring::Vertical),
                    {{0x8000, 3}, {0x9000, 0x10}, {0xA000, 3}}, {0, 1, 30, 31}, {}, Mirroring::Vertical},
        BankingCase{"bf9097_takes_three_bits", with_submapper(rom(71, 256, 0), 1), {{0xC000, 0x0D}},
                    {10, 11, 30, 31}, {}},
        BankingCase{"bf9097_one_screen_upper", with_submapper(rom(71, 128, 0), 1), {{0x9000, 0x10}},
                    {0, 1, 14, 15}, {}, Mirroring::OneScreenUpper},
        BankingCase{"bf9097_one_screen_lower", with_submapper(rom(71, 128, 0), 1),
                    {{0x8000, 0x10}, {0x9FFF, 0xEF}}, {0, 1, 14, 15}, {}, Mirroring::OneScreenLower},
        BankingCase{"bf9097_a000_is_no_register", with_submapper(rom(71, 128, 0), 1), {{0xA000, 0x10}},
                    {0, 1, 14, 15}, {}, Mirroring::OneScreenLower}),
    case_name);

// NINA-03/06: bit 3 the 32 KB PRG bank, bits 0-2 the 8 KB CHR bank, at the
// addresses matching 010x xxx1 xxxx xxxx.
INSTANTIATE_TEST_SUITE_P(
    Nina03, Banking,
    testing::Values(
        BankingCase{"latch_at_4100", rom(79, 64, 64), {{0x4100, 0x0D}}, {4, 5, 6, 7},
                    {40, 41, 42, 43, 44, 45, 46, 47}},
        BankingCase{"latch_repeats_up_to_5fff", rom(79, 64, 64), {{0x5FFF, 0x0A}}, {4, 5, 6, 7},
                    {16, 17, 18, 19, 20, 21, 22, 23}},
        BankingCase{"latch_at_4300", rom(79, 64, 64), {{0x4300, 0x03}}, {0, 1, 2, 3},
                    {24, 25, 26, 27, 28, 29, 30, 31}},
        BankingCase{"no_latch_at_4200_6100_or_8000", rom(79, 64, 64),
                    {{0x4200, 0x0F}, {0x6100, 0x0F}, {0x7F00, 0x0F}, {0x8000, 0x0F}, {0xC100, 0x0F}}, {0, 1, 2, 3},
                    {0, 1, 2, 3, 4, 5, 6, 7}},
        // An image above the board's 64 KB shows that bits 4-7 bank nothing.
        BankingCase{"takes_four_bits", rom(79, 128, 128), {{0x4100, 0x5F}}, {4, 5, 6, 7},
                    {56, 57, 58, 59, 60, 61, 62, 63}}),
    case_name);

// NTD-8: bits 3-5 the PRG bank, bits 0-2 and 6 the CHR bank, bit 7 the
// mirroring, at the NINA addresses.
INSTANTIATE_TEST_SUITE_P(
    Ntd8, Banking,
    testing::Values(
        BankingCase{"prg_takes_bits_3_5", rom(113, 256, 128), {{0x4100, 0x2D}}, {20, 21, 22, 23},
                    {40, 41, 42, 43, 44, 45, 46, 47}, Mirroring::Horizontal},
        BankingCase{"chr_bit_3_from_bit_6", rom(113, 256, 128), {{0x4300, 0x47}}, {0, 1, 2, 3},
                    {120, 121, 122, 123, 124, 125, 126, 127}},
        BankingCase{"bit_7_vertical", rom(113, 128, 64, Mirroring::Horizontal), {{0x5F00, 0x80}}, {0, 1, 2, 3}, {},
                    Mirroring::Vertical},
        BankingCase{"bit_7_clear_horizontal", rom(113, 128, 64, Mirroring::Vertical), {{0x4100, 0x08}},
                    {4, 5, 6, 7}, {}, Mirroring::Horizontal},
        BankingCase{"no_latch_at_4200", rom(113, 128, 64), {{0x4200, 0x08}}, {0, 1, 2, 3}, {}}),
    case_name);

// The first address in first-last whose ROM byte is `value`, so a write
// there passes the bus conflict unchanged.
uint16_t where_rom_holds(sim::Board& board, uint8_t value, uint32_t first = 0x8000, uint32_t last = 0xFFFF) {
  for (uint32_t a = first; a <= last; ++a)
    if (board.cpu_read(static_cast<uint16_t>(a)) == value) return static_cast<uint16_t>(a);
  ADD_FAILURE() << "no byte " << int{value} << " in the mapped PRG";
  return 0x8000;
}

// Color Dreams: bits 0-1 the 32 KB PRG bank, bits 4-7 the 8 KB CHR bank, bits
// 2-3 (lockout defeat) bank nothing. Each value is written where the ROM holds
// it; `through` writes it at an address holding another byte instead.
TEST(ColorDreams, LatchSelectsPrgAndChrBanks) {
  const struct {
    const char* name;
    size_t prg_kb, chr_kb;
    uint8_t value;
    int through = -1;  // ROM byte at the written address; -1: the value itself
    int prg_32k, chr_8k;
  } cases[] = {
      {"prg_bank", 128, 128, 0x03, -1, 3, 0},
      {"chr_bank", 128, 128, 0xF0, -1, 0, 15},
      {"both", 128, 128, 0x52, -1, 2, 5},
      {"lockout_bits_bank_nothing", 128, 128, 0x0C, -1, 0, 0},
      {"wraps_at_the_rom_size", 64, 32, 0x73, -1, 1, 3},
      {"bus_conflict_ands_the_rom_byte", 128, 128, 0x73, 0x52, 2, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto board = indexed_board(rom(11, c.prg_kb, c.chr_kb));
    const uint8_t at_byte = c.through < 0 ? c.value : static_cast<uint8_t>(c.through);
    board->cpu_write(where_rom_holds(*board, at_byte), c.value);
    EXPECT_EQ(prg_8k_at(*board, 0x8000), c.prg_32k * 4);
    EXPECT_EQ(prg_8k_at(*board, 0xE000), c.prg_32k * 4 + 3);
    EXPECT_EQ(chr_1k_at(*board, 0x0000), c.chr_8k * 8);
    EXPECT_EQ(chr_1k_at(*board, 0x1C00), c.chr_8k * 8 + 7);
  }
}

// Death Race's board: the ROM's bit 0 wins every write, so a value with bit 0
// clear written over a ROM byte with bit 0 set selects the odd PRG bank; on
// the Color Dreams board the plain AND keeps it even.
TEST(Agci50282, RomBit0WinsTheBusConflict) {
  const struct {
    int mapper;
    uint8_t value, rom_byte;
    int prg_32k, chr_8k;
  } cases[] = {
      {144, 0x10, 0x11, 1, 1}, {11, 0x10, 0x11, 0, 1},  // the ROM's bit 0 set: only 144 takes it
      {144, 0x21, 0x20, 0, 2}, {11, 0x21, 0x20, 0, 2},  // the ROM's bit 0 clear: an AND on both
      {144, 0x31, 0x31, 1, 3}, {144, 0x30, 0x30, 0, 3}, // the ROM's own byte passes unchanged
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("mapper " + std::to_string(c.mapper) + " value " + std::to_string(c.value));
    auto board = indexed_board(rom(c.mapper, 64, 32));
    board->cpu_write(where_rom_holds(*board, c.rom_byte), c.value);
    EXPECT_EQ(prg_8k_at(*board, 0x8000), c.prg_32k * 4);
    EXPECT_EQ(chr_1k_at(*board, 0x0000), c.chr_8k * 8);
  }
}

TEST(ColorDreams, RegisterAnswersAcrossTheRomArea) {
  for (uint16_t address : {uint16_t{0x8000}, uint16_t{0xBFFF}, uint16_t{0xFFFF}}) {
    auto board = indexed_board(rom(11, 128, 128));
    // The ROM byte there, with bit 0 set on the latch, picks an odd PRG bank
    // unless the byte itself is even: the latch holds exactly that AND.
    const uint8_t rom_byte = board->cpu_read(address);
    board->cpu_write(address, 0xFF);
    EXPECT_EQ(prg_8k_at(*board, 0x8000), (rom_byte & 3) * 4) << address;
    EXPECT_EQ(chr_1k_at(*board, 0x0000), (rom_byte >> 4) * 8) << address;
  }
}

// SA-008-A: mapper 79's bits in a latch at 0x8000-0x9FFF, which sees the ROM's
// byte (bus conflict); writes from 0xA000 up reach no latch.
TEST(SachenSa008a, LatchBesideTheRomAtTheLowEightKilobytes) {
  const struct {
    const char* name;
    uint8_t value;
    int through;          // ROM byte at the written address; -1: the value itself
    uint32_t first, last; // where to write
    int prg_32k, chr_8k;
  } cases[] = {
      {"prg_and_chr", 0x0D, -1, 0x8000, 0x9FFF, 1, 5},
      {"bits_4_7_bank_nothing", 0xF3, -1, 0x8000, 0x9FFF, 0, 3},
      {"bus_conflict_ands_the_rom_byte", 0x0F, 0x09, 0x8000, 0x9FFF, 1, 1},
      {"no_latch_from_a000", 0x0D, -1, 0xA000, 0xFFFF, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto board = indexed_board(rom(148, 64, 64));
    const uint8_t at_byte = c.through < 0 ? c.value : static_cast<uint8_t>(c.through);
    board->cpu_write(where_rom_holds(*board, at_byte, c.first, c.last), c.value);
    EXPECT_EQ(prg_8k_at(*board, 0x8000), c.prg_32k * 4);
    EXPECT_EQ(chr_1k_at(*board, 0x0000), c.chr_8k * 8);
  }
}

}  // namespace
