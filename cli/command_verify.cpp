// verify: names a ROM image from the file alone, by its PRG and CHR checksums
// and its cartridge key, without touching the dumper.
#include <string>

#include "cartdb/cartdb.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/text.h"
#include "engine/identify_image.h"
#include "engine/translatable.h"

namespace {

std::string kb(int bytes) { return std::to_string(bytes / 1024); }

std::string title_of(const char16_t* title) { return title ? utf8_from_utf16(title) : std::string("?"); }

}  // namespace

int command_verify(CommandContext& c) {
  Output& out = c.out;
  out.report().set("file", c.args.file);
  ImageIdentity id;
  switch (identify_image(c.args.file, builtin_tables(), &id)) {
    case ImageProblem::None:
      break;
    case ImageProblem::Unreadable:
      out.problem(out.translated(QT_TRANSLATE_NOOP("CommandLine", "Cannot read the file:")) + " " + c.args.file);
      return out.finish(ExitNoDevice);
    case ImageProblem::NotInes:
      out.problem(out.translated(QT_TRANSLATE_NOOP("CommandLine", "Not an iNES ROM image (.nes):")) + " " + c.args.file);
      return out.finish(ExitNoDevice);
    case ImageProblem::Truncated:
      out.problem(out.translated(QT_TRANSLATE_NOOP("CommandLine", "The image is shorter than its header says:")) + " " +
                  c.args.file);
      return out.finish(ExitNoDevice);
  }

  out.line(fill(out.translated(QT_TRANSLATE_NOOP("CommandLine", "Header: mapper %1, PRG %2 KB, CHR %3 KB")),
                {std::to_string(id.mapper), kb(id.prgSize), kb(id.chrSize)}));
  out.line(out.translated("FamicomThread", "PRG CRC: 0x") + hex(id.prgCRC));
  out.line(out.translated("FamicomThread", "CHR CRC: 0x") + hex(id.chrCRC));
  out.line(out.translated(QT_TRANSLATE_NOOP("CommandLine", "Cartridge key: ")) + hex(id.key));
  Json& report = out.report();
  report.set("mapper", id.mapper);
  report.set("prgSize", id.prgSize);
  report.set("chrSize", id.chrSize);
  report.set("prgCrc", hex(id.prgCRC));
  report.set("chrCrc", hex(id.chrCRC));
  report.set("key", hex(id.key));

  if (id.sameContent) {
    const CartridgeRecord& known = *id.sameContent;
    out.line(out.translated(QT_TRANSLATE_NOOP("CommandLine", "Known dump: ")) + title_of(known.title));
    if (known.mapper != id.mapper)
      out.line(fill(out.translated(QT_TRANSLATE_NOOP("CommandLine",
                                             "The header says mapper %1, the database says mapper %2.")),
                    {std::to_string(id.mapper), std::to_string(known.mapper)}));
    report.set("verdict", "known");
    report.set("title", title_of(known.title));
    report.set("databaseMapper", known.mapper);
    return out.finish(ExitSuccess);
  }
  if (id.keyFound) {
    out.line(fill(out.translated(QT_TRANSLATE_NOOP("CommandLine",
                                           "Not a known dump. Its key belongs to %1, whose PRG and CHR checksums "
                                           "differ: a bad dump, a hack or another revision.")),
                  {title_of(id.keyInfo.title)}));
    report.set("verdict", "key");
    report.set("title", title_of(id.keyInfo.title));
    report.set("databaseMapper", id.keyInfo.mapper);
    return out.finish(ExitFailure);
  }
  out.line(out.translated(QT_TRANSLATE_NOOP("CommandLine",
                                    "Unknown image: no cartridge in the database has these checksums or this key.")));
  report.set("verdict", "unknown");
  return out.finish(ExitFailure);
}
