// verify: names a ROM image from the file alone, by its PRG and CHR checksums
// and its cartridge key, without touching the dumper.
#include <string>

#include "cartdb/cartdb.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/text.h"
#include "common/utf8.h"
#include "engine/dump_verification.h"
#include "engine/identify_image.h"
#include "engine/translatable.h"

namespace {

std::string title_of(const char16_t* title) { return title ? utf8_from_utf16(title) : std::string("?"); }

}  // namespace

int command_verify(CommandContext& c) {
  Output& out = c.out;
  out.report().set("file", c.args.file);
  ImageIdentity id;
  const ImageProblem problem = identify_image(c.args.file, builtin_tables(), &id);
  if (problem != ImageProblem::None) return out.finish(image_problem_exit(out, problem, c.args.file));

  show_image_header(out, id.mapper, id.prgSize, id.chrSize);
  out.line(out.translated("FamicomThread", "PRG CRC: 0x") + hex(id.prgCRC));
  out.line(out.translated("FamicomThread", "CHR CRC: 0x") + hex(id.chrCRC));
  out.line(out.translated(QT_TRANSLATE_NOOP("CommandLine", "Cartridge key: ")) + hex(id.key));
  Json& report = out.report();
  report.set("prgCrc", hex(id.prgCRC));
  report.set("chrCrc", hex(id.chrCRC));
  report.set("key", hex(id.key));

  // What Info would say of a cartridge with this image: the key's record.
  if (id.keyFound) {
    out.line(fill(out.translated(QT_TRANSLATE_NOOP("CommandLine", "The key is that of %1 (what Info would identify).")),
                  {title_of(id.keyInfo.title)}));
    report.set("keyTitle", title_of(id.keyInfo.title));
  }
  // Then the check every dump gets, against that record.
  const DumpedImage dumped{id.prgCRC, static_cast<uint32_t>(id.prgSize), id.chrCRC, static_cast<uint32_t>(id.chrSize)};
  for (const VerificationLine& line : verify_dump(builtin_tables(), dumped, id.keyFound ? id.keyInfo.prgCRC : 0))
    out.logged("FamicomThread", line.text, line.suffix);

  if (id.sameContent) {
    const CartridgeRecord& known = *id.sameContent;
    if (known.mapper != id.mapper)
      out.line(fill(out.translated(QT_TRANSLATE_NOOP("CommandLine",
                                                     "The header says mapper %1, the database says mapper %2.")),
                    {std::to_string(id.mapper), std::to_string(known.mapper)}));
    report.set("verdict", "known");
    report.set("title", title_of(known.title));
    report.set("databaseMapper", known.mapper);
    return out.finish(ExitSuccess);
  }
  if (!id.keyFound)
    out.line(out.translated(
        QT_TRANSLATE_NOOP("CommandLine", "Unknown image: no cartridge in the database has these checksums or this key.")));
  report.set("verdict", id.keyFound ? "key" : "unknown");
  return out.finish(ExitFailure);
}
