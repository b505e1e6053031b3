#include "cli/usage.h"

#include "cli/output.h"
#include "engine/translatable.h"

#ifndef VU3_VERSION
#define VU3_VERSION "0"
#endif

std::string usage_text(const Output& out) {
  return out.translated(QT_TRANSLATE_NOOP(
      "CommandLine",
      "Usage: vu3-cli [options] COMMAND [FILE]\n"
      "\n"
      "Commands:\n"
      "  info              identify the cartridge in the dumper\n"
      "  dump OUT.nes      dump the cartridge into a ROM image\n"
      "  read-ram OUT.sav  read the cartridge's save memory into a file\n"
      "  write-ram IN.sav  write a save file into the cartridge's save memory\n"
      "  flash IN.nes      erase a flash cartridge and write a ROM image onto it\n"
      "  verify FILE.nes   identify a ROM image by its checksums (no dumper needed)\n"
      "  boards            list the supported boards and the database coverage\n"
      "  view FILE.nes     check a ROM image for repeated halves and blank parts, and\n"
      "                    with --png draw its CHR as a tile sheet (no dumper needed)\n"
      "\n"
      "Cartridge settings for dump, read-ram and write-ram (by default what Info finds;\n"
      "an unknown cartridge needs them):\n"
      "  --mapper N        iNES mapper number, 0 to 255\n"
      "  --prg KB          PRG ROM size in KB\n"
      "  --chr KB          CHR ROM size in KB, 0 for none\n"
      "  --mirroring M     h, v, 4 or auto\n"
      "  --ram KB          save memory size in KB, 0 for none\n"
      "  --read-twice      dump and read-ram read everything twice and fail when the\n"
      "                    reads differ (always so for a cartridge Info cannot name)\n"
      "\n"
      "Options of view:\n"
      "  --png OUT.png     write the tile sheet: 8x8 tiles, 16 to a row, the two 4 KB\n"
      "                    pattern tables of each 8 KB side by side\n"
      "  --palette NAME    the sheet's colours: grey (the default), green or nes\n"
      "\n"
      "Other options:\n"
      "  --old-adapter     an old Famicom-to-NES adapter is in use\n"
      "  --yes, -y         flash without asking before the erase\n"
      "  --json            print one JSON object instead of text\n"
      "  --dumper PATH     the dumper's mount point (as the environment variable VU3_DUMPER)\n"
      "  --version         print the version\n"
      "  --help, -h        print this help\n"
      "\n"
      "Ctrl-C stops a dump or a save read at once, without writing a file; it\n"
      "cancels a flash or a save write before its next erase, and a second Ctrl-C\n"
      "stops it at once.\n"
      "\n"
      "Exit status: 0 done (info, verify: known); 1 failed or refused (info, verify:\n"
      "unknown; view: no tile sheet written); 2 no dumper, the cartridge could not be\n"
      "read, or the file could not be read; 64 wrong command line; 130 stopped by\n"
      "Ctrl-C.\n"));
}

std::string version_line() { return "vu3-cli " VU3_VERSION "\n"; }
