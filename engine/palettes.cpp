#include "engine/palettes.h"

#include <iterator>

#include "engine/translatable.h"

namespace {

constexpr uint8_t kOpaque = 0xFF;

const Palette kPalettes[] = {
    // Even steps from black to white: every value apart, nothing suggested.
    {"grey",
     QT_TRANSLATE_NOOP("TileSheetView", "Grey"),
     {{0x00, 0x00, 0x00, kOpaque}, {0x55, 0x55, 0x55, kOpaque}, {0xAA, 0xAA, 0xAA, kOpaque},
      {0xFF, 0xFF, 0xFF, kOpaque}}},
    // The four greens of a monochrome handheld screen, darkest first.
    {"green",
     QT_TRANSLATE_NOOP("TileSheetView", "Green"),
     {{0x0F, 0x38, 0x0F, kOpaque}, {0x30, 0x62, 0x30, kOpaque}, {0x8B, 0xAC, 0x0F, kOpaque},
      {0x9B, 0xBC, 0x0F, kOpaque}}},
    // Black, red, orange and olive from the console's own colours (0x0F, 0x16,
    // 0x27, 0x18), the set many characters are drawn in.
    {"nes",
     QT_TRANSLATE_NOOP("TileSheetView", "NES colours"),
     {{0x00, 0x00, 0x00, kOpaque}, {0xB5, 0x31, 0x20, kOpaque}, {0xEA, 0x9E, 0x22, kOpaque},
      {0x6B, 0x6D, 0x00, kOpaque}}},
};

}  // namespace

const Palette* palettes_begin() { return std::begin(kPalettes); }
const Palette* palettes_end() { return std::end(kPalettes); }
const Palette& default_palette() { return kPalettes[0]; }

const Palette* find_palette(const std::string& name) {
  for (const Palette& palette : kPalettes)
    if (name == palette.name) return &palette;
  return nullptr;
}
