// What verify and view say of a ROM image file before their own part.
#include <string>

#include "cli/commands.h"
#include "cli/output.h"
#include "cli/text.h"
#include "engine/translatable.h"

int image_problem_exit(Output& out, ImageProblem problem, const std::string& file, const std::string& reason) {
  const char* text = problem == ImageProblem::NotInes ? QT_TRANSLATE_NOOP("CommandLine", "Not an iNES ROM image (.nes):")
                     : problem == ImageProblem::Truncated
                         ? QT_TRANSLATE_NOOP("CommandLine", "The image is shorter than its header says:")
                         : QT_TRANSLATE_NOOP("CommandLine", "Cannot read the file:");
  out.problem(out.translated(text) + " " + file + (reason.empty() ? std::string() : " (" + reason + ")"));
  return ExitNoDevice;
}

void show_image_header(Output& out, int mapper, int prgSize, int chrSize) {
  out.line(fill(out.translated(QT_TRANSLATE_NOOP("CommandLine", "Header: mapper %1, PRG %2 KB, CHR %3 KB")),
                {std::to_string(mapper), std::to_string(prgSize / 1024), std::to_string(chrSize / 1024)}));
  Json& report = out.report();
  report.set("mapper", mapper);
  report.set("prgSize", prgSize);
  report.set("chrSize", chrSize);
}
