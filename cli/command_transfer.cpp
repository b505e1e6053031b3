// dump, read-ram, write-ram and flash: the window's four transfer commands,
// with the settings from Info (or the image's header) unless options give them.
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "cli/job_runner.h"
#include "cli/output.h"
#include "cli/text.h"
#include "device/channel.h"
#include "engine/transfer_command.h"
#include "engine/transfer_job.h"
#include "engine/translatable.h"

namespace {

constexpr const char* kTabContext = "MainTab";

struct TransferKind {
  Command command;
  int operation;
  const char* startMessage;  // logged with the file name when the job starts
};

constexpr TransferKind kKinds[] = {
    {Command::Dump, DumpRom, QT_TRANSLATE_NOOP("MainTab", "Reading data from ROM to file:")},
    {Command::ReadRam, ReadSram, QT_TRANSLATE_NOOP("MainTab", "Reading save to file:")},
    {Command::WriteRam, WriteSram, QT_TRANSLATE_NOOP("MainTab", "Writing save to cartridge from file:")},
    {Command::Flash, FlashRom, QT_TRANSLATE_NOOP("MainTab", "Writing rom to cartridge from file:")},
};

// The settings panel as the window starts with it.
TransferSettings window_defaults() {
  TransferSettings s;
  s.mmcType = 0;
  s.mirType = MirrorAuto;
  s.prgSize = 16384;
  return s;
}

// Info's settings for a known cartridge, or the window's start values; then
// every option given on the command line.
TransferSettings settings_for(const Arguments& args, const IdentifyReport& report) {
  TransferSettings s = window_defaults();
  if (report.found) {
    s.mmcType = report.settings.mapper;
    s.prgSize = report.settings.prgSize;
    s.chrSize = report.settings.chrSize;
    s.mirType = report.settings.mirType;
    s.ramSize = report.settings.ramSize;
    s.prgCRC = report.settings.prgCRC;
  }
  if (args.mapper) s.mmcType = *args.mapper;
  if (args.prgSize) s.prgSize = *args.prgSize;
  if (args.chrSize) s.chrSize = *args.chrSize;
  if (args.mirType) s.mirType = *args.mirType;
  if (args.ramSize) s.ramSize = *args.ramSize;
  s.checkType = args.oldAdapter;
  // As the window ticks it: a cartridge that no record names is read twice.
  s.readTwice = args.readTwice || report.unknownCartridge;
  return s;
}

// For a cartridge Info could not name, the options that must be given
// instead of guessed; empty when all are there.
std::string missing_options(const Arguments& args, Command command) {
  std::string missing;
  auto need = [&](bool given, const char* option) {
    if (!given) missing += (missing.empty() ? "" : " ") + std::string(option);
  };
  need(args.mapper.has_value(), "--mapper");
  if (command == Command::Dump) {
    need(args.prgSize.has_value(), "--prg");
    need(args.chrSize.has_value(), "--chr");
  } else {
    need(args.ramSize.has_value(), "--ram");
  }
  return missing;
}

Json settings_json(const TransferSettings& s) {
  Json json = Json::object();
  json.set("mapper", s.mmcType);
  json.set("prgSize", s.prgSize);
  json.set("chrSize", s.chrSize);
  json.set("mirroring", mirroring_name(s.mirType));
  json.set("ramSize", s.ramSize);
  return json;
}

bool confirmed_erase(CommandContext& c, const FlashImage& image) {
  if (c.args.yes) return true;
  const std::string question =
      fill(c.out.translated(QT_TRANSLATE_NOOP("CommandLine",
                                      "FLASH erases the cartridge and then writes %1 to it (mapper %2, PRG %3 KB, "
                                      "CHR %4 KB). Continue? [y/N] ")),
           {c.args.file, std::to_string(image.mapper), std::to_string(image.prgSize / 1024),
            std::to_string(image.chrSize / 1024)});
  std::cerr << question << std::flush;
  std::string answer;
  if (!std::getline(std::cin, answer)) std::cerr << "\n";
  return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

constexpr int kGoOn = -1;

int refused(CommandContext& c, const CommandReport& refusal) {
  show_report(c.out, refusal);
  return c.out.finish(ExitFailure);
}

// FLASH: the image names the mapper and the sizes; nothing is read from the
// cartridge. The question comes only once the job could start. kGoOn or the exit code.
int settle_flash(CommandContext& c, TransferSettings* settings) {
  FlashImage image;
  CommandReport refusal;
  if (!read_flash_image(c.args.file, &image, &refusal)) return refused(c, refusal);
  *settings = window_defaults();
  settings->mmcType = image.mapper;
  settings->prgSize = image.prgSize;
  settings->chrSize = image.chrSize;
  settings->checkType = c.args.oldAdapter;
  c.out.report().set("settings", settings_json(*settings));
  if (!find_mapper_script(c.dataFolders, settings->mmcType, nullptr, &refusal)) return refused(c, refusal);
  if (!find_dumper()) {
    c.out.logged("FamicomThread", QT_TRANSLATE_NOOP("FamicomThread", "Can not open RI Duduri."), std::string());
    return c.out.finish(ExitNoDevice);
  }
  if (!confirmed_erase(c, image)) {
    c.out.problem(c.out.translated(QT_TRANSLATE_NOOP("CommandLine", "Not confirmed: nothing was erased.")));
    return c.out.finish(ExitFailure);
  }
  return kGoOn;
}

// The other transfers: Info first, then its settings under the options given.
// kGoOn or the exit code.
int settle_from_info(CommandContext& c, int operation, TransferSettings* settings) {
  const IdentifyReport report = show_identification(c);
  if (identification_exit(report) == ExitNoDevice) return c.out.finish(ExitNoDevice);
  if (!report.found) {
    const std::string missing = missing_options(c.args, c.args.command);
    if (!missing.empty()) {
      c.out.problem(fill(c.out.translated(QT_TRANSLATE_NOOP("CommandLine",
                                                            "The cartridge is not in the database, so its settings "
                                                            "are not guessed: give %1.")),
                         {missing}));
      return c.out.finish(ExitFailure);
    }
  }
  *settings = settings_for(c.args, report);
  c.out.report().set("settings", settings_json(*settings));
  CommandReport refusal;
  if (operation != DumpRom && !check_ram_size(*settings, &refusal)) return refused(c, refusal);
  if (operation == WriteSram && !check_save_file(c.args.file, *settings, &refusal)) return refused(c, refusal);
  return kGoOn;
}

}  // namespace

int command_transfer(CommandContext& c) {
  const TransferKind* kind = nullptr;
  for (const TransferKind& k : kKinds)
    if (k.command == c.args.command) kind = &k;
  c.out.report().set("file", c.args.file);

  TransferSettings settings;
  const int settled = kind->operation == FlashRom ? settle_flash(c, &settings)
                                                  : settle_from_info(c, kind->operation, &settings);
  if (settled != kGoOn) return settled;

  JobRequest request;
  CommandReport refusal;
  if (!prepare_job(c.dataFolders, c.args.file, settings, &request, &refusal)) return refused(c, refusal);
  c.out.logged(kTabContext, kind->startMessage, "\n" + c.args.file);
  const JobOutcome outcome = run_job(c.out, request, kind->operation);
  c.out.logged(kTabContext, outcome.succeeded ? QT_TRANSLATE_NOOP("MainTab", ">Success!")
                                              : QT_TRANSLATE_NOOP("MainTab", ">Operation failure."),
               std::string());
  c.out.report().set("ok", outcome.succeeded);
  if (outcome.succeeded) return c.out.finish(ExitSuccess);
  return c.out.finish(outcome.interrupted ? ExitInterrupted : ExitFailure);
}
