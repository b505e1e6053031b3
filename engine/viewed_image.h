// A ROM image as the window's "View image…" and vu3-cli view look at it: its
// CHR drawn as a tile sheet, its PRG and CHR checked (engine/image_checks.h),
// and the sheet saved as a PNG file. Both front ends use these, so they show
// and write the very same picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/identify_image.h"
#include "engine/image_checks.h"
#include "engine/job_files.h"
#include "engine/palettes.h"
#include "graphics/rgba_image.h"

struct ViewedImage {
  std::vector<uint8_t> bytes;  // the whole file
  InesLayout layout;

  const uint8_t* prg() const { return bytes.data() + layout.prgStart; }
  const uint8_t* chr() const { return prg() + layout.prgSize; }
  size_t prgSize() const { return static_cast<size_t>(layout.prgSize); }
  size_t chrSize() const { return static_cast<size_t>(layout.chrSize); }
};

// Reads the image at `path` (local 8-bit encoding). Unreadable comes with the
// path and the system's reason in `problem`.
ImageProblem read_viewed_image(const std::string& path, ViewedImage* image, FileProblem* problem);

std::vector<ImageWarning> check_viewed_image(const ViewedImage& image);

// The tile sheet of `chr` in `palette`; empty when there is nothing to draw.
RgbaImage draw_tile_sheet(const std::vector<uint8_t>& chr, const Palette& palette);
RgbaImage draw_tile_sheet(const uint8_t* chr, size_t size, const Palette& palette);

// Writes the sheet as a PNG file, completely or not at all (a file of the
// same name is replaced only once the new one is whole).
bool save_tile_sheet(const std::string& path, const RgbaImage& sheet, FileProblem* problem);

// Why a CHR has no sheet, and what a saved one is (English, context
// TileSheetView; %1 ... filled after translation).
extern const char* const kChrRamNote;         // the board has CHR RAM
extern const char* const kSheetTooLargeNote;  // %1: the CHR's size in KB
extern const char* const kSheetSavedLine;     // %1: the path, %2 x %3: the size in pixels
extern const char* const kSheetNotSavedLine;  // %1: the path, %2: the system's reason

// Which of the notes above a CHR of `size` bytes gets instead of a sheet; null
// when it can be drawn.
const char* no_sheet_note(size_t size);
