#include "cli/arguments.h"

#include <cstdlib>

#include "engine/palettes.h"
#include "engine/translatable.h"
#include "engine/transfer_job.h"

namespace {

struct CommandSpec {
  const char* name;
  Command command;
  bool takesFile;
  bool takesSettings;   // --mapper, --prg, --chr, --mirroring, --ram
  bool readsCartridge;  // --read-twice
  bool talksToDumper;   // --dumper, --old-adapter
  bool drawsSheet;      // --png, --palette
};

constexpr CommandSpec kCommands[] = {
    {"info", Command::Info, false, false, false, true, false},
    {"dump", Command::Dump, true, true, true, true, false},
    {"read-ram", Command::ReadRam, true, true, true, true, false},
    {"write-ram", Command::WriteRam, true, true, false, true, false},
    {"flash", Command::Flash, true, false, false, true, false},
    {"verify", Command::Verify, true, false, false, false, false},
    {"view", Command::View, true, false, false, false, true},
    {"boards", Command::Boards, false, false, false, false, false},
};

const CommandSpec* find_command(const std::string& name) {
  for (const CommandSpec& entry : kCommands)
    if (name == entry.name) return &entry;
  return nullptr;
}

// A whole decimal number within [low, high].
bool number(const std::string& text, long low, long high, long* value) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  *value = std::strtol(text.c_str(), nullptr, 10);
  return *value >= low && *value <= high;
}

bool fail(ArgumentError* error, const char* text, const std::string& subject) {
  error->text = text;
  error->subject = subject;
  return false;
}

}  // namespace

bool parse_arguments(const std::vector<std::string>& words, Arguments* args, ArgumentError* error) {
  bool settingsGiven = false;
  bool dumperOptionGiven = false;
  std::string sheetOption;
  std::string settingsOption;
  std::vector<std::string> positional;

  for (size_t i = 0; i < words.size(); ++i) {
    std::string word = words[i];
    if (word.size() < 2 || word[0] != '-' || word == "--") {
      if (word == "--") {
        positional.insert(positional.end(), words.begin() + static_cast<long>(i) + 1, words.end());
        break;
      }
      positional.push_back(word);
      continue;
    }
    std::string value;
    bool hasValue = false;
    const size_t equals = word.find('=');
    if (equals != std::string::npos) {
      value = word.substr(equals + 1);
      word = word.substr(0, equals);
      hasValue = true;
    }
    auto take_value = [&]() {
      if (hasValue) return true;
      if (i + 1 >= words.size()) return false;
      value = words[++i];
      return true;
    };
    auto flag = [&](bool* target) {
      if (hasValue) return fail(error, QT_TRANSLATE_NOOP("CommandLine", "This option takes no value:"), word);
      *target = true;
      return true;
    };

    long n = 0;
    if (word == "--help" || word == "-h") {
      if (!flag(&args->help)) return false;
    } else if (word == "--version") {
      if (!flag(&args->version)) return false;
    } else if (word == "--json") {
      if (!flag(&args->json)) return false;
    } else if (word == "--yes" || word == "-y") {
      if (!flag(&args->yes)) return false;
    } else if (word == "--read-twice") {
      if (!flag(&args->readTwice)) return false;
    } else if (word == "--old-adapter") {
      if (!flag(&args->oldAdapter)) return false;
      dumperOptionGiven = true;
    } else if (word == "--dumper") {
      if (!take_value() || value.empty())
        return fail(error, QT_TRANSLATE_NOOP("CommandLine", "This option needs a value:"), word);
      args->dumper = value;
      dumperOptionGiven = true;
    } else if (word == "--png" || word == "--palette") {
      if (!take_value() || value.empty())
        return fail(error, QT_TRANSLATE_NOOP("CommandLine", "This option needs a value:"), word);
      sheetOption = word;
      if (word == "--png") {
        args->png = value;
      } else {
        if (!find_palette(value))
          return fail(error, QT_TRANSLATE_NOOP("CommandLine", "Unknown palette (see --help):"), value);
        args->palette = value;
      }
    } else if (word == "--mapper" || word == "--prg" || word == "--chr" || word == "--ram" ||
               word == "--mirroring") {
      if (!take_value()) return fail(error, QT_TRANSLATE_NOOP("CommandLine", "This option needs a value:"), word);
      settingsGiven = true;
      settingsOption = word;
      const std::string given = word + " " + value;
      if (word == "--mapper") {
        if (!number(value, 0, 255, &n))
          return fail(error, QT_TRANSLATE_NOOP("CommandLine", "The mapper is a number from 0 to 255:"), given);
        args->mapper = static_cast<int>(n);
      } else if (word == "--prg") {
        if (!number(value, 16, 4080, &n) || n % 16 != 0)
          return fail(error, QT_TRANSLATE_NOOP("CommandLine", "PRG size is in KB, a multiple of 16 from 16 to 4080:"),
                      given);
        args->prgSize = static_cast<int>(n * 1024);
      } else if (word == "--chr") {
        if (!number(value, 0, 2040, &n) || n % 8 != 0)
          return fail(error, QT_TRANSLATE_NOOP("CommandLine", "CHR size is in KB, a multiple of 8 from 0 to 2040:"),
                      given);
        args->chrSize = static_cast<int>(n * 1024);
      } else if (word == "--ram") {
        if (!number(value, 0, 1024, &n))
          return fail(error, QT_TRANSLATE_NOOP("CommandLine", "RAM size is in KB, from 0 to 1024:"), given);
        args->ramSize = static_cast<int>(n * 1024);
      } else {
        if (value == "h") {
          args->mirType = MirrorHorizontal;
        } else if (value == "v") {
          args->mirType = MirrorVertical;
        } else if (value == "4") {
          args->mirType = MirrorFourScreen;
        } else if (value == "auto") {
          args->mirType = MirrorAuto;
        } else {
          return fail(error, QT_TRANSLATE_NOOP("CommandLine", "Mirroring is one of h, v, 4 or auto:"), given);
        }
      }
    } else {
      return fail(error, QT_TRANSLATE_NOOP("CommandLine", "Unknown option:"), word);
    }
  }

  if (args->help || args->version) return true;
  if (positional.empty()) return fail(error, QT_TRANSLATE_NOOP("CommandLine", "No command given."), std::string());

  const CommandSpec* entry = find_command(positional[0]);
  if (!entry) return fail(error, QT_TRANSLATE_NOOP("CommandLine", "Unknown command:"), positional[0]);
  args->command = entry->command;
  args->commandName = entry->name;

  const size_t wanted = entry->takesFile ? 2 : 1;
  if (positional.size() < wanted || (entry->takesFile && positional[1].empty()))
    return fail(error, QT_TRANSLATE_NOOP("CommandLine", "This command needs a file name:"), entry->name);
  if (positional.size() > wanted)
    return fail(error, QT_TRANSLATE_NOOP("CommandLine", "Unexpected argument:"), positional[wanted]);
  if (entry->takesFile) args->file = positional[1];

  if (settingsGiven && !entry->takesSettings)
    return fail(error, QT_TRANSLATE_NOOP("CommandLine", "This command takes no cartridge settings:"),
                settingsOption);
  if (args->readTwice && !entry->readsCartridge)
    return fail(error, QT_TRANSLATE_NOOP("CommandLine", "Only dump and read-ram read twice:"), "--read-twice");
  if (!sheetOption.empty() && !entry->drawsSheet)
    return fail(error, QT_TRANSLATE_NOOP("CommandLine", "Only view takes this option:"), sheetOption);
  if (dumperOptionGiven && !entry->talksToDumper)
    return fail(error, QT_TRANSLATE_NOOP("CommandLine", "This command does not use the dumper:"), entry->name);
  return true;
}
