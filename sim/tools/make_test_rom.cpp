// vu3-make-test-rom: writes a synthetic cartridge image (no game data) for
// trying the tool on the virtual dumper.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <common/crc32.h>

#include "sim/test_rom.h"

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: vu3-make-test-rom --mapper N --prg KB --chr KB [--battery] [--mirroring h|v|4]\n"
               "                         [--submapper N] [--prg-ram KB] [--prg-nvram KB] [--chr-ram KB]\n"
               "                         [--key HEX] -o out.nes\n"
               "  --key HEX        make the CRC-32 of the last 8 KB of PRG equal HEX\n"
               "  --submapper N    board variant (NES 2.0 header)\n"
               "  --prg-ram KB     PRG-RAM without battery (NES 2.0 header)\n"
               "  --prg-nvram KB   battery-backed PRG-RAM (NES 2.0 header; --battery alone gives 8 KB)\n"
               "  --chr-ram KB     CHR-RAM, beside CHR-ROM or instead of it (NES 2.0 header)\n"
               "  Any NES 2.0 option writes an NES 2.0 header; its RAM sizes are then exactly\n"
               "  those given (powers of two, or 0).\n");
}

bool parse_number(const char* text, unsigned long& value, int base = 10) {
  char* end = nullptr;
  value = std::strtoul(text, &end, base);
  return end != text && *end == '\0';
}

// A RAM size in KB that an NES 2.0 header can state.
bool parse_ram_kb(const char* text, size_t& bytes) {
  unsigned long kb = 0;
  if (!parse_number(text, kb) || kb > 1024) return false;
  bytes = kb * 1024;
  return sim::nes2_ram_code(bytes) >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  sim::TestRomSpec shape;
  std::string out;
  bool have_key = false;
  unsigned long key = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    unsigned long n = 0;
    if (arg == "--battery") {
      shape.battery = true;
      continue;
    }
    if (!value) {
      usage();
      return 2;
    }
    ++i;
    if (arg == "--mapper" && parse_number(value, n) && n < 4096) {
      shape.mapper = static_cast<int>(n);
    } else if (arg == "--submapper" && parse_number(value, n) && n < 16) {
      shape.submapper = static_cast<int>(n);
      shape.nes2 = true;
    } else if (arg == "--prg-ram" && parse_ram_kb(value, shape.prg_ram)) {
      shape.nes2 = true;
    } else if (arg == "--prg-nvram" && parse_ram_kb(value, shape.prg_nvram)) {
      shape.nes2 = true;
      if (shape.prg_nvram) shape.battery = true;
    } else if (arg == "--chr-ram" && parse_ram_kb(value, shape.chr_ram)) {
      shape.nes2 = true;
    } else if (arg == "--prg" && parse_number(value, n) && n >= 16 && n % 16 == 0 && n <= 16 * 255) {
      shape.prg_kb = n;
    } else if (arg == "--chr" && parse_number(value, n) && n % 8 == 0 && n <= 8 * 255) {
      shape.chr_kb = n;
    } else if (arg == "--mirroring" && (!std::strcmp(value, "h") || !std::strcmp(value, "v") || !std::strcmp(value, "4"))) {
      shape.mirroring = value[0] == 'h' ? sim::Mirroring::Horizontal
                       : value[0] == 'v' ? sim::Mirroring::Vertical
                                         : sim::Mirroring::FourScreen;
    } else if (arg == "--key" && parse_number(value, n, 16) && n <= 0xFFFFFFFFul) {
      have_key = true;
      key = n;
    } else if (arg == "-o") {
      out = value;
    } else {
      std::fprintf(stderr, "vu3-make-test-rom: bad argument: %s %s\n", arg.c_str(), value);
      usage();
      return 2;
    }
  }
  if (out.empty()) {
    usage();
    return 2;
  }
  auto nes = sim::make_test_rom(shape);
  if (have_key) sim::forge_last_prg_bank_crc(nes, static_cast<uint32_t>(key));
  FILE* file = std::fopen(out.c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "vu3-make-test-rom: cannot create %s\n", out.c_str());
    return 1;
  }
  const bool written = std::fwrite(nes.data(), 1, nes.size(), file) == nes.size();
  if (std::fclose(file) != 0 || !written) {
    std::fprintf(stderr, "vu3-make-test-rom: cannot write %s\n", out.c_str());
    return 1;
  }
  const size_t prg = shape.prg_kb * 1024;
  std::printf("%s: mapper %d, PRG %zu KB, CHR %zu KB, last 8 KB of PRG CRC-32 %08X\n", out.c_str(), shape.mapper,
              shape.prg_kb, shape.chr_kb, crc32(nes.data() + 16 + prg - 0x2000, 0x2000));
  const std::vector<int> boards = sim::supported_mappers();
  if (std::find(boards.begin(), boards.end(), shape.mapper) == boards.end())
    std::fprintf(stderr, "vu3-make-test-rom: note: the virtual dumper has no board for mapper %d\n", shape.mapper);
  return 0;
}
