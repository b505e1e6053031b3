// boards: the boards the installed mapper scripts drive and how much of the
// built-in database they cover, reckoned as docs/boards.md is.
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "cli/output.h"
#include "cli/text.h"
#include "engine/app_data.h"
#include "engine/board_coverage.h"
#include "engine/translatable.h"

namespace {

std::string percent(int part, int whole) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%", whole ? 100.0 * part / whole : 0.0);
  return text;
}

}  // namespace

int command_boards(CommandContext& c) {
  Output& out = c.out;
  // The scripts a transfer would run: those of the first data folder that has any.
  const std::string folder = folder_holding(c.dataFolders, "mapper");
  const std::string scriptFolder = folder.empty() ? std::string("mapper") : folder + "/mapper";
  std::vector<BoardScript> scripts;
  std::string error;
  if (folder.empty() || !read_board_scripts(scriptFolder, &scripts, &error)) {
    out.problem(out.translated(QT_TRANSLATE_NOOP("CommandLine", "Cannot read the mapper scripts:")) + " " +
                (folder.empty() ? scriptFolder : error));
    return out.finish(ExitNoDevice);
  }

  const BoardCoverage coverage = board_coverage(scripts, builtin_tables());
  out.line(fill(out.translated(QT_TRANSLATE_NOOP("CommandLine", "Mapper scripts in %1:")), {scriptFolder}));
  Json boards = Json::array();
  for (const BoardScript& script : scripts) {
    const auto counted = coverage.byMapper.find(script.mapper);
    const RecordCounts records = counted == coverage.byMapper.end() ? RecordCounts{} : counted->second;
    // A script of the user's own may lack the tags: it still counts.
    const std::string board = tag_text(script, "Board");
    const std::string save = tag_text(script, "Save");
    const std::string flash = tag_text(script, "Flash");
    out.line(fill(out.translated(QT_TRANSLATE_NOOP("CommandLine",
                                                   "%1  %2; save: %3; flash: %4; records: %5 licensed, %6 in all")),
                  {std::to_string(script.mapper), board, save, flash, std::to_string(records.licensed),
                   std::to_string(records.all)}));
    Json entry = Json::object();
    entry.set("mapper", script.mapper).set("board", board).set("save", save).set("flash", flash);
    entry.set("source", tag_text(script, "Source"));
    entry.set("licensedRecords", records.licensed).set("records", records.all);
    boards.push(entry);
  }
  const RecordCounts& covered = coverage.covered;
  const RecordCounts& total = coverage.total;
  out.line(fill(out.translated(QT_TRANSLATE_NOOP("CommandLine",
                                                 "The scripts cover %1 of %2 licensed records (%3) and %4 of %5 "
                                                 "records in all (%6) of the built-in database.")),
                {std::to_string(covered.licensed), std::to_string(total.licensed),
                 percent(covered.licensed, total.licensed), std::to_string(covered.all), std::to_string(total.all),
                 percent(covered.all, total.all)}));

  Json& report = out.report();
  report.set("folder", scriptFolder);
  report.set("boards", boards);
  Json figures = Json::object();
  figures.set("licensedRecords", covered.licensed).set("licensedTotal", total.licensed);
  figures.set("records", covered.all).set("recordsTotal", total.all);
  report.set("coverage", figures);
  return out.finish(ExitSuccess);
}
