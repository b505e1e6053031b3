// view: a ROM image's CHR as a tile sheet in a PNG file, and the checks a
// dump gets (repeated halves, blank units), from the file alone.
#include <string>

#include "cli/commands.h"
#include "cli/output.h"
#include "cli/text.h"
#include "engine/placeholders.h"
#include "engine/viewed_image.h"

int command_view(CommandContext& c) {
  Output& out = c.out;
  out.report().set("file", c.args.file);
  ViewedImage image;
  FileProblem problem;
  const ImageProblem read = read_viewed_image(c.args.file, &image, &problem);
  if (read != ImageProblem::None) return out.finish(image_problem_exit(out, read, c.args.file, problem.reason));
  show_image_header(out, image.layout.mapper, image.layout.prgSize, image.layout.chrSize);

  const std::vector<ImageWarning> warnings = check_viewed_image(image);
  Json warningList = Json::array();
  for (const ImageWarning& warning : warnings) {
    const std::string line = fill_placeholders(out.translated("FamicomThread", warning.text), warning.args);
    out.line(line);
    warningList.push(line);
  }
  if (warnings.empty()) out.line(out.translated("FamicomThread", kImageLooksWhole));
  out.report().set("warnings", warningList);
  if (!c.args.png) return out.finish(ExitSuccess);

  const Palette* palette = c.args.palette ? find_palette(*c.args.palette) : &default_palette();
  out.report().set("palette", palette->name);
  if (const char* why = no_sheet_note(image.chrSize())) {
    out.problem(fill(out.translated("TileSheetView", why), {std::to_string(image.chrSize() / 1024)}));
    return out.finish(ExitFailure);
  }
  const RgbaImage sheet = draw_tile_sheet(image.chr(), image.chrSize(), *palette);
  const std::string& path = *c.args.png;
  if (!save_tile_sheet(path, sheet, &problem)) {
    out.problem(fill(out.translated("TileSheetView", kSheetNotSavedLine), {path, problem.reason}));
    return out.finish(ExitFailure);
  }
  out.line(fill(out.translated("TileSheetView", kSheetSavedLine),
                  {path, std::to_string(sheet.width), std::to_string(sheet.height)}));
  Json& report = out.report();
  report.set("png", path);
  report.set("width", sheet.width);
  report.set("height", sheet.height);
  return out.finish(ExitSuccess);
}
