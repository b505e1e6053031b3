// What the tool knows of the parallel flash chips that writeable cartridges
// carry: the JEDEC maker and device codes of their software ID, and how long a
// whole-chip erase may take.
#pragma once

#include <cstdint>

// What a flash chip said when it was asked for its identity.
struct FlashIdentity {
  bool asked = false;     // a script asked the chip
  bool answered = false;  // the chip left read mode and gave an identity
  uint8_t maker = 0;
  uint8_t device = 0;
};

struct KnownFlashChip {
  uint8_t maker;
  uint8_t device;
  const char* name;       // maker and part, e.g. "SST 39SF040"
  uint32_t size_kb;
  uint32_t erase_max_ms;  // longest whole-chip erase by the data sheet; 0 when not known here
};

// The chip with these codes, or nullptr.
const KnownFlashChip* find_flash_chip(uint8_t maker, uint8_t device);

// An erase of a chip whose longest erase is not known is taken as overdue
// after this long.
inline constexpr uint32_t kUnknownEraseMaxMs = 60000;
