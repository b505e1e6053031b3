// Irem G-101 (mapper 32, page "INES Mapper 032") and H3001 (mapper 65, page
// "INES Mapper 065"): PRG modes with the second-last bank moving between
// 0x8000 and 0xC000, 1 KB CHR banks, which addresses reach the registers,
// mirroring and the H3001's power-on banks. Irem LROG017 (mapper 77, page
// "INES Mapper 077"): a latch with bus conflicts over 32 KB PRG and 2 KB CHR-ROM
// banks, CHR-RAM above 0x0800 and four nametables.
#include "board_cases.h"

namespace {

using namespace boardtest;

const std::vector<Write> kG101Chr = {{0xB000, 0x10}, {0xB001, 0x21}, {0xB002, 0x32}, {0xB003, 0x43},
                                     {0xB004, 0x54}, {0xB005, 0x65}, {0xB006, 0x76}, {0xB007, 0xFF}};
const std::vector<int> kChrValues = {0x10, 0x21, 0x32, 0x43, 0x54, 0x65, 0x76, 0xFF};

INSTANTIATE_TEST_SUITE_P(
    Irem, Banking,
    testing::Values(
        BankingCase{"g101_mode0", rom(32, 256, 256), std::vector<Write>{{0x8000, 3}, {0xA000, 4}} + kG101Chr,
                    {3, 4, 30, 31}, kChrValues, Mirroring::Vertical},
        BankingCase{"g101_mode1", rom(32, 256, 256), {{0x8000, 3}, {0x9000, 2}, {0xA000, 4}}, {30, 4, 3, 31}, {}},
        // A12-A13 pick the register, A0-A2 the CHR bank: 0xBFF9 is 0xB001.
        BankingCase{"g101_register_mirrors", rom(32, 256, 256), {{0x8FFF, 5}, {0xAABC, 6}, {0xBFF9, 9}},
                    {5, 6, 30, 31}, {0, 9, 0, 0, 0, 0, 0, 0}},
        BankingCase{"g101_five_prg_bits", rom(32, 512, 8), {{0x8000, 0x3F}, {0xA000, 0x21}}, {31, 1, 62, 63}, {}},
        BankingCase{"g101_horizontal", rom(32, 128, 128), {{0x9000, 1}}, {}, {}, Mirroring::Horizontal},
        BankingCase{"g101_major_league_one_screen_no_mode", with_submapper(rom(32, 128, 128), 1),
                    {{0x9000, 3}, {0x8000, 2}}, {2, 0, 14, 15}, {}, Mirroring::OneScreenLower},
        BankingCase{"h3001_power_on", rom(65, 256, 256), {}, {0, 1, 30, 31}, {0, 0, 0, 0, 0, 0, 0, 0}},
        BankingCase{"h3001_banks", rom(65, 256, 256), std::vector<Write>{{0x8000, 5}, {0xA000, 6}} + kG101Chr,
                    {5, 6, 30, 31}, kChrValues, Mirroring::Vertical},
        BankingCase{"h3001_layout_swapped", rom(65, 256, 256), {{0x8000, 5}, {0x9000, 0x80}}, {30, 1, 5, 31}, {}},
        BankingCase{"h3001_only_its_addresses", rom(65, 256, 256),
                    {{0x8001, 7}, {0xA001, 7}, {0xB008, 7}, {0x9000, 0x7F}, {0x9003, 0x80}, {0x9FFF, 0x80}},
                    {0, 1, 30, 31}, {0, 0, 0, 0, 0, 0, 0, 0}},
        BankingCase{"h3001_horizontal", rom(65, 128, 128), {{0x9001, 0x80}}, {}, {}, Mirroring::Horizontal},
        BankingCase{"h3001_one_screen", rom(65, 128, 128), {{0x9001, 0xC0}}, {}, {}, Mirroring::OneScreenLower},
        BankingCase{"lrog017_power_on", rom(77, 128, 32), {}, {0, 1, 2, 3}, {0, 1}, Mirroring::FourScreen},
        // 0xCC00 holds 0x13 (its 1 KB index): PRG bank 3, CHR bank 1.
        BankingCase{"lrog017_latch", rom(77, 128, 32), {{0xCC00, 0x13}}, {12, 13, 14, 15}, {2, 3}},
        BankingCase{"lrog017_bus_conflict", rom(77, 128, 32), {{0x8400, 0x13}}, {4, 5, 6, 7}, {0, 1}}),
    case_name);

TEST(Irem, H3001ResetRestoresItsPowerOnBanks) {
  auto board = indexed_board(rom(65, 256, 256));
  write_all(*board, {{0x8000, 9}, {0xA000, 9}, {0x9000, 0x80}});
  board->reset();
  EXPECT_EQ(prg_8k_at(*board, 0x8000), 0);
  EXPECT_EQ(prg_8k_at(*board, 0xA000), 1);
  EXPECT_EQ(prg_8k_at(*board, 0xC000), 30);
}

// Mapper 77: PPU 0x0800-0x1FFF is RAM, and the four nametables are separate.
TEST(Irem, Lrog017ChrRamAndFourScreens) {
  auto board = indexed_board(rom(77, 128, 32));
  board->ppu_write(0x0800, 0x5A);
  board->ppu_write(0x1FFF, 0xA5);
  EXPECT_EQ(board->ppu_read(0x0800), 0x5A);
  EXPECT_EQ(board->ppu_read(0x1FFF), 0xA5);
  board->ppu_write(0x0000, 0x77);
  EXPECT_EQ(board->ppu_read(0x0000), 0) << "CHR-ROM below 0x0800";
  for (uint8_t screen = 0; screen < 4; ++screen) board->ppu_write(0x2000 + screen * 0x400, 0x10 + screen);
  for (uint8_t screen = 0; screen < 4; ++screen) EXPECT_EQ(board->ppu_read(0x2000 + screen * 0x400), 0x10 + screen);
}

}  // namespace
