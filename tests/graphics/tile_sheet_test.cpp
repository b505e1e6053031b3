// The tile sheet from CHR bytes: a table of tiles whose bit planes spell known
// pixels, each put where the PPU's tile number says, and the sheet's size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/tile_sheet.h"

namespace {

// Colours that tell the four pixel values apart at a glance.
const Rgba kColours[4] = {{0, 0, 0, 255}, {10, 11, 12, 255}, {20, 21, 22, 255}, {30, 31, 32, 255}};

// A pixel's value, read back from its colour; '.' where the sheet is transparent.
char value_at(const RgbaImage& sheet, int x, int y) {
  const Rgba c = sheet.at(x, y);
  if (c.a == 0) return '.';
  for (int v = 0; v < 4; ++v)
    if (c.r == kColours[v].r && c.g == kColours[v].g && c.b == kColours[v].b) return static_cast<char>('0' + v);
  return '?';
}

std::vector<std::string> tile_at(const RgbaImage& sheet, int left, int top) {
  std::vector<std::string> rows;
  for (int y = 0; y < 8; ++y) {
    std::string row;
    for (int x = 0; x < 8; ++x) row += value_at(sheet, left + x, top + y);
    rows.push_back(row);
  }
  return rows;
}

struct TileCase {
  const char* name;
  size_t tile;             // tile number in the CHR
  uint8_t planes[16];      // low plane rows, then high plane rows
  int left, top;           // where it must land on the sheet
  std::vector<std::string> pixels;
};

const std::vector<std::string> kBlank(8, "00000000");

}  // namespace

TEST(TileSheet, TilesLandWhereThePpuNumbersThemWithTheirPixels) {
  const TileCase cases[] = {
      {"low plane only: value 1", 0, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0, 0,
       std::vector<std::string>(8, "11111111")},
      {"high plane only: value 2", 1, {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 8, 0,
       std::vector<std::string>(8, "22222222")},
      {"leftmost pixel is bit 7, row r is byte r",
       17,
       {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},
       8,
       8,
       {"10000000", "01000000", "00100000", "00010000", "00001000", "00000100", "00000010", "00000001"}},
      {"both planes mixed", 15, {0x0F, 0, 0, 0, 0, 0, 0, 0xF0, 0x33, 0, 0, 0, 0, 0, 0, 0xFF}, 120, 0,
       {"00221133", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "33332222"}},
      {"last tile of the first table", 255, {0xFF, 0, 0, 0, 0, 0, 0, 0, 0xFF}, 120, 120,
       {"33333333", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000"}},
      {"second pattern table on the right", 256, {0x81, 0, 0, 0, 0, 0, 0, 0}, 128, 0,
       {"10000001", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000"}},
      {"second 8 KB below the first", 512 + 16, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01}, 0, 136,
       {"00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000002"}},
      {"last tile of all", 1023, {0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0xFF}, 248, 248,
       {"00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "33333333"}},
  };
  for (const TileCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> chr(16384, 0);
    std::copy(std::begin(c.planes), std::end(c.planes), chr.begin() + static_cast<long>(c.tile * kTileBytes));
    const RgbaImage sheet = render_tile_sheet(chr.data(), chr.size(), kColours);
    ASSERT_EQ(sheet.width, 256);
    ASSERT_EQ(sheet.height, 256);
    EXPECT_EQ(tile_at(sheet, c.left, c.top), c.pixels);
    // Its neighbours stay blank: nothing spills over a tile's edge.
    if (c.left + 8 < sheet.width) {
      EXPECT_EQ(tile_at(sheet, c.left + 8, c.top), kBlank);
    }
    if (c.top + 8 < sheet.height) {
      EXPECT_EQ(tile_at(sheet, c.left, c.top + 8), kBlank);
    }
  }
}

TEST(TileSheet, SizeFollowsTheChrAndMissingPartsAreTransparent) {
  const struct {
    size_t size;
    int width, height;
  } cases[] = {{0, 0, 0}, {8192, 256, 128}, {24576, 256, 384}, {4096, 256, 128}, {kMaxSheetChrBytes + 8192, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const std::vector<uint8_t> chr(c.size, 0xFF);
    const RgbaImage sheet = render_tile_sheet(chr.data(), chr.size(), kColours);
    EXPECT_EQ(sheet.width, c.width);
    EXPECT_EQ(sheet.height, c.height);
    EXPECT_EQ(sheet.pixels.size(), static_cast<size_t>(c.width) * static_cast<size_t>(c.height) * 4);
  }
  // 4 KB: one pattern table on the left, nothing on the right.
  const std::vector<uint8_t> half(4096, 0xFF);
  const RgbaImage sheet = render_tile_sheet(half.data(), half.size(), kColours);
  EXPECT_EQ(value_at(sheet, 127, 127), '3');
  EXPECT_EQ(value_at(sheet, 128, 0), '.');
}
