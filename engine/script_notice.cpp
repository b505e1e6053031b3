#include "engine/script_notice.h"

#include "engine/app_data.h"
#include "engine/translatable.h"

void note_missing_script(IdentifyReport& report, const std::vector<std::string>& dataFolders) {
  if (!report.found || path_exists(mapper_script_path(dataFolders, report.settings.mapper))) return;
  const std::string mapper = std::to_string(report.settings.mapper);
  report.lines.push_back(IdentifyLine{
      {},
      QT_TRANSLATE_NOOP("MainTab",
                        "There is no mapper script for mapper %1 (mapper/%1.nut): Dump, Read RAM, Write RAM and "
                        "FLASH cannot run for this cartridge."),
      {},
      {std::u16string(mapper.begin(), mapper.end())}});
}
