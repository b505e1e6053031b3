// PNG files without a compression library: the image data goes into "stored"
// deflate blocks, which every PNG reader accepts. A picture of few colours
// (a tile sheet has four) is written with a palette at 1, 2 or 4 bits per
// pixel, so the file stays about as small as the CHR it shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/rgba_image.h"

// The PNG file of `image`; empty when the image is (a PNG has at least one pixel).
std::vector<uint8_t> encode_png(const RgbaImage& image);

// Adler-32 as zlib streams end with it.
uint32_t adler32(const uint8_t* data, size_t length);
