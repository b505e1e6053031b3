#include "graphics/tile_sheet.h"

namespace {

constexpr int kTilesPerRow = 16;
constexpr size_t kTilesPerTable = 256;

}  // namespace

RgbaImage render_tile_sheet(const uint8_t* chr, size_t size, const Rgba colours[4]) {
  RgbaImage sheet;
  if (size == 0 || size > kMaxSheetChrBytes) return sheet;
  const size_t bands = (size + kSheetBandBytes - 1) / kSheetBandBytes;
  sheet.width = kSheetWidth;
  sheet.height = static_cast<int>(bands) * kSheetBandHeight;
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height) * 4, 0);

  const size_t stride = static_cast<size_t>(sheet.width) * 4;
  for (size_t tile = 0; tile < size / kTileBytes; ++tile) {
    const uint8_t* planes = chr + tile * kTileBytes;
    const size_t table = tile / kTilesPerTable;  // 4 KB tables: even ones left, odd ones right
    const size_t inTable = tile % kTilesPerTable;
    const size_t left = (table % 2) * (kSheetWidth / 2) + (inTable % kTilesPerRow) * kTileSize;
    const size_t top = (table / 2) * kSheetBandHeight + (inTable / kTilesPerRow) * kTileSize;
    for (int row = 0; row < kTileSize; ++row) {
      const unsigned low = planes[row];
      const unsigned high = planes[row + kTileSize];
      uint8_t* out = &sheet.pixels[(top + static_cast<size_t>(row)) * stride + left * 4];
      for (int column = 0; column < kTileSize; ++column, out += 4) {
        const int bit = 7 - column;
        const Rgba& c = colours[((low >> bit) & 1) | (((high >> bit) & 1) << 1)];
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = c.a;
      }
    }
  }
  return sheet;
}
