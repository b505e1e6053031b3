// The Info command without a user interface: talks to the dumper, keys the
// cartridge on the CRC-32 of its top 8 KB, looks it up, and says what to log
// and which settings to fill. The caller translates `text` (English source
// texts, context MainTab), fills its placeholders with `args`
// (engine/placeholders.h) and shows `prefix` and `suffix` as they are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cartdb/cartdb.h"

struct IdentifyLine {
  std::u16string prefix;             // shown before the translated text, untranslated
  const char* text;                  // English source text, may hold %1, %2 ...
  std::u16string suffix;             // database texts and numbers, untranslated
  std::vector<std::u16string> args;  // what %1, %2 ... stand for, untranslated
};

// What a known cartridge puts into the settings panel, in the order it is filled.
struct IdentifiedSettings {
  int32_t mapper = 0;
  int32_t prgSize = 0;
  int32_t chrSize = 0;
  int32_t mirType = 0;
  uint32_t prgCRC = 0;
  int32_t ramSize = 0;
};

struct IdentifyReport {
  std::vector<IdentifyLine> lines;
  bool closeWithSeparator = false;  // early ends leave the block open
  bool found = false;               // only then are `settings` meaningful
  bool keyRead = false;             // both reads agreed; `key` is the cartridge key
  uint32_t key = 0;
  bool unknownCartridge = false;    // read consistently, but no record has its key
  IdentifiedSettings settings;
};

// Steps 1 to 10 of Info against the dumper currently reachable by the channel.
IdentifyReport identify_cartridge(uint8_t adapterFlag);

// The lookup and report for a key that was read consistently, in the built-in
// tables or in the given ones.
IdentifyReport report_for_key(uint32_t key);
IdentifyReport report_for_key(const CartridgeTables& tables, uint32_t key);

// At most this many other records of a shared key are named by the report.
inline constexpr size_t kSharedKeyListed = 5;

// 8 KB of save RAM unless the database says "-" (none) or gives no text.
int32_t save_ram_size(const char16_t* save);
