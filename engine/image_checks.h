// The marks a wrong setting or a bad read leaves in a ROM image, which a
// collector looks for by eye: PRG or CHR made of copies of its first half (or
// quarter, ...) because the chip is smaller than the size read and the board
// mirrored it, and 8 KB units that are all 0xFF or all 0x00 because nothing
// answered. Only warnings: a game may really hold such bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One log line: an English text (context FamicomThread) whose %1, %2 ... are
// filled with `args` after translation.
struct ImageWarning {
  const char* text;
  std::vector<std::string> args;
};

// The warnings for an image's PRG and CHR (either may be empty), PRG first.
std::vector<ImageWarning> check_image(const uint8_t* prg, size_t prgSize, const uint8_t* chr, size_t chrSize);

// The line a viewed image gets when there is no warning to show.
extern const char* const kImageLooksWhole;
