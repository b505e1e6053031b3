#include "engine/flash_identity.h"

namespace {

// Codes from the chips' data sheets (JEDEC maker codes: 0x01 AMD, 0xBF SST,
// 0xC2 Macronix). The SST parts erase a whole chip in at most 100 ms.
const KnownFlashChip kChips[] = {
    {0x01, 0x20, "AMD Am29F010", 128, 0},
    {0x01, 0xA4, "AMD Am29F040", 512, 0},
    {0xBF, 0xB5, "SST 39SF010A", 128, 100},
    {0xBF, 0xB6, "SST 39SF020A", 256, 100},
    {0xBF, 0xB7, "SST 39SF040", 512, 100},
    {0xC2, 0xA4, "Macronix MX29F040", 512, 0},
};

}  // namespace

const KnownFlashChip* find_flash_chip(uint8_t maker, uint8_t device) {
  for (const KnownFlashChip& chip : kChips)
    if (chip.maker == maker && chip.device == device) return &chip;
  return nullptr;
}
