// Checking a finished dump against the cartridge database: a known cartridge
// with exactly these PRG and CHR ROMs verifies the image; otherwise, when Info
// had identified the cartridge, the log says which part differs from its record
// and what usually causes that. Never a failure: the image is kept either way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cartdb/cartdb.h"

struct DumpedImage {
  uint32_t prgCRC = 0;
  uint32_t prgSize = 0;  // bytes
  uint32_t chrCRC = 0;   // 0 when there is no CHR ROM
  uint32_t chrSize = 0;
};

// One log line: `text` is an English source text to translate in the job's
// context (FamicomThread), `suffix` (UTF-8) follows it untranslated.
struct VerificationLine {
  const char* text;
  std::string suffix;
};

// The lines a dump's verification logs. `identifiedPrgCRC` is the PRG CRC of
// the record Info found (the job's prgCRC), 0 when Info found none.
std::vector<VerificationLine> verify_dump(const CartridgeTables& tables, const DumpedImage& dump,
                                          uint32_t identifiedPrgCRC);
