// Bandai's Karaoke Studio board, mapper 188 (page "INES Mapper 188"): the
// latch at 0x8000-0xFFFF picks a 16 KB bank of the internal ROM (bit 4 set) or
// of the expansion ROM (bit 4 clear) at 0x8000; 0xC000 is the last 16 KB of the
// internal ROM. An image of 256 KB or more is the internal ROM, then the
// expansion ROM. The indexed ROM holds each 1 KB's index at its first byte, so
// a write at 0xC400 of a 256 KB image meets 0x71 (the internal ROM's last bank)
// and one at 0x8C00 with internal bank 1 selected meets 0x13.
#include "board_cases.h"

namespace {

using namespace boardtest;

INSTANTIATE_TEST_SUITE_P(
    BandaiKaraoke, Banking,
    testing::Values(
        BankingCase{"m188_power_on_expansion_bank_0", rom(188, 256, 0), {}, {16, 17, 14, 15}, {},
                    Mirroring::Vertical},
        BankingCase{"m188_internal_bank", rom(188, 256, 0), {{0xD400, 0x15}}, {10, 11, 14, 15}, {},
                    Mirroring::Vertical},
        BankingCase{"m188_expansion_bank_horizontal", rom(188, 256, 0), {{0xEC00, 0x63}}, {22, 23, 14, 15}, {},
                    Mirroring::Horizontal},
        BankingCase{"m188_bus_conflict_ands", rom(188, 256, 0), {{0xC800, 0x1F}}, {4, 5, 14, 15}, {},
                    Mirroring::Vertical},
        BankingCase{"m188_latch_at_fc00", rom(188, 256, 0), {{0xFC00, 0x16}}, {12, 13, 14, 15}, {}},
        BankingCase{"m188_latch_at_8000_through_switched_bank", rom(188, 256, 0), {{0xC400, 0x71}, {0x8C00, 0x1E}},
                    {4, 5, 14, 15}, {}, Mirroring::Vertical},
        BankingCase{"m188_128k_internal_only", rom(188, 128, 0), {{0xD400, 0x15}}, {10, 11, 14, 15}, {}},
        BankingCase{"m188_512k_fourth_bank_bit", rom(188, 512, 0), {{0xCC00, 0x1F}}, {6, 7, 30, 31}, {}},
        BankingCase{"m188_512k_expansion_half", rom(188, 512, 0), {{0xF800, 0x0E}}, {60, 61, 30, 31}, {}}),
    case_name);

// Without an expansion ROM (an image under 256 KB) its side of the switch reads
// as open bus; the microphone port answers with the buttons released.
TEST(BandaiKaraoke, AbsentExpansionAndMicrophoneReadOpenBus) {
  auto board = indexed_board(rom(188, 128, 0));
  ASSERT_TRUE(board);
  EXPECT_EQ(board->cpu_read(0x8400), 0x84);
  EXPECT_EQ(board->cpu_read(0xE001), 0) << "the fixed bank is still there";
  EXPECT_EQ(board->cpu_read(0x6000), 0x63);
  EXPECT_EQ(board->cpu_read(0x7FFF), 0x7B);
  board->cpu_write(0xC400, 0x11);
  EXPECT_EQ(prg_8k_at(*board, 0x8000), 2);
}

}  // namespace
