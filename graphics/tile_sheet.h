// CHR ROM drawn as the PPU sees it: 8x8 tiles of 16 bytes each, the first 8
// bytes the low bit plane and the next 8 the high one, the leftmost pixel in
// bit 7. A 4 KB pattern table is 16 x 16 tiles; each 8 KB of CHR is one band
// with its two pattern tables side by side, and the bands run down the sheet.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/rgba_image.h"

inline constexpr int kTileSize = 8;           // pixels each way
inline constexpr size_t kTileBytes = 16;
inline constexpr int kSheetWidth = 256;       // two pattern tables of 16 tiles
inline constexpr int kSheetBandHeight = 128;  // 16 tiles
inline constexpr size_t kSheetBandBytes = 8192;

// A sheet taller than this many bytes of CHR is not drawn: it would take 32
// bytes of picture per byte of CHR, and no cartridge comes near it.
inline constexpr size_t kMaxSheetChrBytes = size_t(16) << 20;

// The sheet of `size` bytes of CHR, pixel value v drawn in colours[v]. Where a
// band has no CHR (a size that is not a multiple of 8 KB) the sheet is
// transparent. Empty for no CHR or more than kMaxSheetChrBytes.
RgbaImage render_tile_sheet(const uint8_t* chr, size_t size, const Rgba colours[4]);
