#include "engine/viewed_image.h"

#include "engine/translatable.h"
#include "graphics/png_writer.h"
#include "graphics/tile_sheet.h"

const char* const kChrRamNote = QT_TRANSLATE_NOOP(
    "TileSheetView", "This board has CHR RAM: its graphics live in PRG, so there is no tile sheet to show.");
const char* const kSheetTooLargeNote =
    QT_TRANSLATE_NOOP("TileSheetView", "The CHR is too large to show as a tile sheet (%1 KB).");
const char* const kSheetSavedLine = QT_TRANSLATE_NOOP("TileSheetView", "Tile sheet saved: %1 (%2 x %3 pixels)");
const char* const kSheetNotSavedLine =
    QT_TRANSLATE_NOOP("TileSheetView", "The tile sheet could not be saved as %1: %2");

ImageProblem read_viewed_image(const std::string& path, ViewedImage* image, FileProblem* problem) {
  if (!read_job_file(path, image->bytes, problem)) return ImageProblem::Unreadable;
  return read_ines_layout(image->bytes, &image->layout);
}

std::vector<ImageWarning> check_viewed_image(const ViewedImage& image) {
  return check_image(image.prg(), image.prgSize(), image.chr(), image.chrSize());
}

RgbaImage draw_tile_sheet(const uint8_t* chr, size_t size, const Palette& palette) {
  return render_tile_sheet(chr, size, palette.colours);
}

RgbaImage draw_tile_sheet(const std::vector<uint8_t>& chr, const Palette& palette) {
  return draw_tile_sheet(chr.data(), chr.size(), palette);
}

const char* no_sheet_note(size_t size) {
  if (size == 0) return kChrRamNote;
  if (size > kMaxSheetChrBytes) return kSheetTooLargeNote;
  return nullptr;
}

bool save_tile_sheet(const std::string& path, const RgbaImage& sheet, FileProblem* problem) {
  const std::vector<uint8_t> png = encode_png(sheet);
  ResultFile file;
  return file.create(path, problem) && file.commit(png.data(), png.size(), problem);
}
