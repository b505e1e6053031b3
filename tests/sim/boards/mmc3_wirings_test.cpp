// The MMC3 boards that use CHR bank bits for more: TxSROM (118, page "INES
// Mapper 118"), whose bit 7 drives the nametable RAM, and TQROM (119, page
// "INES Mapper 119"), whose bit 6 picks CHR-RAM.
#include "board_cases.h"

namespace {

using namespace boardtest;

std::vector<Write> bank(uint8_t r, uint8_t value) { return {{0x8000, r}, {0x8001, value}}; }

INSTANTIATE_TEST_SUITE_P(
    Mmc3Wirings, Banking,
    testing::Values(
        // An image with more than the board's 128 KB of CHR shows that bit 7 never reaches the ROM.
        BankingCase{"txsrom_chr_takes_seven_bits", rom(118, 128, 256), bank(2, 0xFF) + bank(0, 0x90), {},
                    {0x10, 0x11, 2, 3, 0x7F, 5, 6, 7}},
        BankingCase{"txsrom_prg_as_mmc3", rom(118, 128, 128), bank(6, 3) + bank(7, 9), {3, 9, 14, 15}, {}},
        BankingCase{"tqrom_rom_banks", rom(119, 128, 64), bank(2, 0x3F) + bank(0, 0x22), {},
                    {0x22, 0x23, 2, 3, 0x3F, 5, 6, 7}}),
    case_name);

// Each screen writes its number into its nametable; screens sharing a page
// then read the number of the last one that wrote it.
std::vector<int> last_writers(sim::Board& board) {
  for (int screen = 0; screen < 4; ++screen)
    board.ppu_write(static_cast<uint16_t>(0x2001 + screen * 0x400), static_cast<uint8_t>(screen));
  std::vector<int> out;
  for (int screen = 0; screen < 4; ++screen)
    out.push_back(board.ppu_read(static_cast<uint16_t>(0x2001 + screen * 0x400)));
  return out;
}

TEST(TxSrom, ChrBankBit7ChoosesTheNametablePage) {
  const struct {
    const char* name;
    std::vector<Write> writes;
    std::vector<int> last_writer;  // per screen, the last screen that wrote its page
  } cases[] = {
      // R0 serves screens 0-1 (0x2000-0x27FF), R1 screens 2-3.
      {"single_screen_lower", bank(0, 0x00) + bank(1, 0x00), {3, 3, 3, 3}},
      {"horizontal_by_r0_r1", bank(0, 0x00) + bank(1, 0x80), {1, 1, 3, 3}},
      {"mirroring_register_ignored", bank(0, 0x80) + bank(1, 0x80) + std::vector<Write>{{0xA000, 0}},
       {3, 3, 3, 3}},
      // With inversion, R2-R5 serve one screen each.
      {"four_1k_banks_with_inversion", bank(0x82, 0x80) + bank(0x83, 0x00) + bank(0x84, 0x00) + bank(0x85, 0x80),
       {3, 2, 2, 3}},
  };
  for (const auto& c : cases) {
    auto board = indexed_board(rom(118, 128, 128));
    write_all(*board, c.writes);
    EXPECT_EQ(last_writers(*board), c.last_writer) << c.name;
  }
}

TEST(Tqrom, ChrBankBit6ChoosesChrRam) {
  auto board = indexed_board(rom(119, 128, 64));
  ASSERT_EQ(board->chr_ram().size(), 0x2000u) << "8 KB of CHR-RAM beside the CHR-ROM";
  write_all(*board, bank(2, 0x45) + bank(3, 0x05));  // 0x1000: RAM bank 5; 0x1400: ROM bank 5
  board->ppu_write(0x1003, 0x77);
  EXPECT_EQ(board->chr_ram()[5 * 0x400 + 3], 0x77);
  EXPECT_EQ(board->ppu_read(0x1003), 0x77);
  EXPECT_EQ(chr_1k_at(*board, 0x1400), 5);
  board->ppu_write(0x1401, 0x66);
  EXPECT_NE(board->ppu_read(0x1401), 0x66) << "CHR-ROM takes no writes";
}

}  // namespace
