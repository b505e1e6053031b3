// Sunsoft-3 (mapper 67), page "INES Mapper 067": four 2 KB CHR banks, one
// 16 KB PRG bank before the fixed last one, the registers answering only with
// A11 set (mask 0xF800), and the four mirroring modes.
#include "board_cases.h"

namespace {

using namespace boardtest;

INSTANTIATE_TEST_SUITE_P(
    Sunsoft3, Banking,
    testing::Values(
        BankingCase{"s3_power_on", rom(67, 128, 128), {}, {0, 1, 14, 15}, {0, 1, 0, 1, 0, 1, 0, 1}, Mirroring::Vertical},
        BankingCase{"s3_banks", rom(67, 128, 128), {{0x8800, 3}, {0x9800, 4}, {0xA800, 5}, {0xB800, 0x3F}, {0xF800, 2}},
                    {4, 5, 14, 15}, {6, 7, 8, 9, 10, 11, 126, 127}},
        // 0x8FFF and 0xF801 have A11 set; 0x8000 and 0xB7FF do not and only acknowledge the IRQ.
        BankingCase{"s3_register_mirrors", rom(67, 128, 128), {{0x8FFF, 1}, {0xF801, 0x13}, {0x8000, 7}, {0xB7FF, 9}},
                    {6, 7, 14, 15}, {2, 3, 0, 1, 0, 1, 0, 1}},
        BankingCase{"s3_chr_six_bits", rom(67, 128, 128), {{0x8800, 0x41}}, {}, {2, 3, 0, 1, 0, 1, 0, 1}},
        BankingCase{"s3_horizontal", rom(67, 128, 128), {{0xE800, 1}}, {}, {}, Mirroring::Horizontal},
        BankingCase{"s3_one_screen_lower", rom(67, 128, 128), {{0xEFFF, 2}}, {}, {}, Mirroring::OneScreenLower},
        BankingCase{"s3_one_screen_upper", rom(67, 128, 128), {{0xE800, 0xFB}}, {}, {}, Mirroring::OneScreenUpper}),
    case_name);

}  // namespace
