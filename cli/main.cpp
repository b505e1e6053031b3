// vu3-cli: the tool's commands without a window, for scripts and batches. It
// runs the same jobs, Info and database as the window and speaks its language.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/message_catalog.h"
#include "cli/output.h"
#include "cli/platform.h"
#include "cli/usage.h"
#include "common/system_strings.h"
#include "device/channel.h"
#include "engine/app_data.h"
#include "engine/translatable.h"

int main(int argc, char** argv) {
  prepare_console();
  std::vector<std::string> words = program_arguments(argc, argv);
  if (!words.empty()) words.erase(words.begin());
  const std::vector<std::string> dataFolders = default_data_folders();

  // The window's choice of translation file, from the same folders.
  MessageCatalog catalog;
  const std::string file = translation_file_for_language(system_messages_language());
  const std::string folder = folder_holding(dataFolders, file);
  if (!folder.empty()) catalog.load(folder + "/" + file);

  Arguments args;
  ArgumentError error;
  const bool parsed = parse_arguments(words, &args, &error);
  Output out(catalog, args.json, !args.json && stdout_is_terminal(), terminal_columns());
  if (!args.commandName.empty()) out.report().set("command", args.commandName);

  if (!parsed) {
    std::string text = out.translated(error.text);
    if (!error.subject.empty()) text += " " + error.subject;
    out.problem(text);
    out.notice(out.translated(QT_TRANSLATE_NOOP("CommandLine", "Try 'vu3-cli --help'.")));
    return out.finish(ExitUsage);
  }
  if (args.help) {
    std::fputs(usage_text(out).c_str(), stdout);
    return ExitSuccess;
  }
  if (args.version) {
    std::fputs(version_line().c_str(), stdout);
    return ExitSuccess;
  }
  if (args.dumper) set_environment(kDumperOverrideEnv, *args.dumper);

  CommandContext context{args, out, dataFolders};
  switch (args.command) {
    case Command::Info:
      return command_info(context);
    case Command::Dump:
    case Command::ReadRam:
    case Command::WriteRam:
    case Command::Flash:
      return command_transfer(context);
    case Command::Verify:
      return command_verify(context);
    case Command::Boards:
      return command_boards(context);
    case Command::View:
      return command_view(context);
    case Command::None:
      break;
  }
  return out.finish(ExitUsage);
}
