#include "engine/image_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/translatable.h"

const char* const kImageLooksWhole =
    QT_TRANSLATE_NOOP("FamicomThread", "The image shows no repeated half and no blank 8 KB unit.");

namespace {

constexpr size_t kUnit = 8192;
// The smallest sizes a setting can name: below them a repeat is the game's own.
constexpr size_t kSmallestPrg = 16384;
constexpr size_t kSmallestChr = 8192;

struct Region {
  const char* name;
  const uint8_t* data;
  size_t size;
  size_t smallest;
};

std::string hex(size_t value, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*zX", digits, value);
  return text;
}

std::string kb(size_t bytes) { return std::to_string(bytes / 1024); }

bool uniform(const uint8_t* data, size_t size) {
  return size > 0 && std::all_of(data, data + size, [&](uint8_t b) { return b == data[0]; });
}

// Runs of 8 KB units that are all 0xFF or all 0x00, one line per run of one value.
void find_blank_units(const Region& r, std::vector<ImageWarning>& out) {
  const int digits = static_cast<int>(hex(r.size - 1, 1).size());
  size_t runStart = 0, runEnd = 0;
  int runValue = -1;
  auto close_run = [&]() {
    if (runValue < 0) return;
    out.push_back({QT_TRANSLATE_NOOP("FamicomThread",
                                     "Warning: %1 from 0x%2 to 0x%3 is all 0x%4: no data: check the cartridge's contacts"),
                   {r.name, hex(runStart, digits), hex(runEnd - 1, digits), hex(static_cast<size_t>(runValue), 2)}});
    runValue = -1;
  };
  for (size_t at = 0; at < r.size; at += kUnit) {
    const size_t length = std::min(kUnit, r.size - at);
    const int value = uniform(r.data + at, length) && (r.data[at] == 0x00 || r.data[at] == 0xFF) ? r.data[at] : -1;
    if (value != runValue) {
      close_run();
      if (value >= 0) {
        runStart = at;
        runValue = value;
      }
    }
    runEnd = at + length;
  }
  close_run();
}

// The region as copies of its first half, quarter, ...: the smallest such part
// down to the smallest size a setting can name.
void find_repeats(const Region& r, std::vector<ImageWarning>& out) {
  size_t part = r.size;
  while (part % 2 == 0 && part / 2 >= r.smallest && std::memcmp(r.data, r.data + part / 2, part / 2) == 0) part /= 2;
  const size_t copies = r.size / part;
  // A region of one byte value repeats trivially; the blank check speaks for it.
  if (copies < 2 || uniform(r.data, part)) return;
  const char* text =
      copies == 2 ? QT_TRANSLATE_NOOP("FamicomThread",
                                      "Warning: %1's second half repeats its first: the cartridge may have %2 KB, not %3 KB")
      : copies == 4
          ? QT_TRANSLATE_NOOP("FamicomThread",
                              "Warning: %1's four quarters are the same: the cartridge may have %2 KB, not %3 KB")
          : QT_TRANSLATE_NOOP("FamicomThread",
                              "Warning: %1 is %4 copies of its first %2 KB: the cartridge may have %2 KB, not %3 KB");
  out.push_back({text, {r.name, kb(part), kb(r.size), std::to_string(copies)}});
}

}  // namespace

std::vector<ImageWarning> check_image(const uint8_t* prg, size_t prgSize, const uint8_t* chr, size_t chrSize) {
  std::vector<ImageWarning> warnings;
  for (const Region& region : {Region{"PRG", prg, prgSize, kSmallestPrg}, Region{"CHR", chr, chrSize, kSmallestChr}}) {
    if (region.size == 0) continue;
    find_blank_units(region, warnings);
    find_repeats(region, warnings);
  }
  return warnings;
}
