// info: the window's Info command, and the identification that dump,
// read-ram and write-ram start with.
#include <cstdio>

#include "cartdb/cartdb.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "common/utf8.h"
#include "engine/placeholders.h"
#include "engine/script_notice.h"
#include "engine/transfer_command.h"
#include "engine/transfer_job.h"

namespace {

constexpr const char* kInfoContext = "MainTab";

void add_text(Json& object, const char* key, const char16_t* text) {
  if (text) object.set(key, utf8_from_utf16(text));
}

Json cartridge_json(const IdentifyReport& report) {
  Json cartridge = Json::object();
  cartridge.set("found", report.found);
  if (report.keyRead) cartridge.set("key", hex(report.key));
  if (!report.found) return cartridge;
  CartridgeInfo info{};
  find_cartridge(report.key, &info);
  add_text(cartridge, "title", info.title);
  add_text(cartridge, "description", info.description);
  add_text(cartridge, "publisher", info.publisher);
  add_text(cartridge, "year", info.date);
  const IdentifiedSettings& s = report.settings;
  cartridge.set("mapper", s.mapper);
  cartridge.set("prgSize", s.prgSize);
  cartridge.set("chrSize", s.chrSize);
  cartridge.set("mirroring", mirroring_name(s.mirType));
  cartridge.set("ramSize", s.ramSize);
  cartridge.set("prgCrc", hex(s.prgCRC));
  return cartridge;
}

}  // namespace

std::string hex(uint32_t value) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%x", value);
  return digits;
}

const char* mirroring_name(int mirType) {
  switch (mirType) {
    case MirrorVertical:
      return "v";
    case MirrorHorizontal:
      return "h";
    case MirrorFourScreen:
      return "4";
    default:
      return "auto";
  }
}

void show_report(Output& out, const CommandReport& report) {
  for (const CommandLine& line : report.lines) {
    const std::string text = line.text ? out.translated(kInfoContext, line.text) : std::string();
    out.line(fill_placeholders(text, line.args) + line.detail);
  }
}

IdentifyReport show_identification(CommandContext& c) {
  IdentifyReport report = identify_cartridge(c.args.oldAdapter ? 1 : 0);
  note_missing_script(report, c.dataFolders);
  for (const IdentifyLine& line : report.lines) {
    std::vector<std::string> args;
    for (const std::u16string& arg : line.args) args.push_back(utf8_from_utf16(arg.c_str()));
    c.out.line(utf8_from_utf16(line.prefix.c_str()) +
               fill_placeholders(c.out.translated(kInfoContext, line.text), args) +
               utf8_from_utf16(line.suffix.c_str()));
  }
  c.out.report().set("cartridge", cartridge_json(report));
  return report;
}

int identification_exit(const IdentifyReport& report) {
  if (report.found) return ExitSuccess;
  // Only the early ends (no dumper, no init, a failed or unstable read) leave the block open.
  return report.closeWithSeparator ? ExitFailure : ExitNoDevice;
}

int command_info(CommandContext& c) { return c.out.finish(identification_exit(show_identification(c))); }
