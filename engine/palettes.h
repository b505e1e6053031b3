// The colours a tile sheet can be drawn in. A CHR pixel is only a number from
// 0 to 3; the cartridge's palette lives in the game's code, so the sheet takes
// one of a few fixed sets that make the tiles easy to read.
#pragma once

#include <cstddef>
#include <string>

#include "graphics/rgba_image.h"

struct Palette {
  const char* name;   // as the command line's --palette takes it
  const char* label;  // as the window lists it (English, context TileSheetView)
  Rgba colours[4];    // for pixel values 0 to 3
};

// All palettes; the first is the default.
const Palette* palettes_begin();
const Palette* palettes_end();
const Palette& default_palette();

// The palette called `name`, or null.
const Palette* find_palette(const std::string& name);
