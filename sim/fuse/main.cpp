// vu3-virtual-dumper: mounts a virtual dumper with a cartridge built from an
// iNES file, so the tool can be tried without the hardware:
//   vu3-virtual-dumper <mountpoint> --rom <file.nes> [--flash] [--erase-ms N] [--foreground]
#include <fuse.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "mounted_dumper.h"

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: vu3-virtual-dumper <mountpoint> --rom <file.nes> [--flash] [--erase-ms N] [--foreground]\n"
               "  --flash        PRG and CHR are flash chips that the tool can erase and program\n"
               "  --erase-ms N   how long an erase keeps a flash chip busy (default 2000)\n"
               "  --foreground   stay in the foreground until interrupted or unmounted\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string mountpoint, rom;
  sim::CartridgeOptions options;
  options.erase_ms = 2000;
  bool foreground = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--rom" && i + 1 < argc) {
      rom = argv[++i];
    } else if (arg == "--flash") {
      options.writeable = true;
    } else if (arg == "--erase-ms" && i + 1 < argc) {
      char* end = nullptr;
      const unsigned long ms = std::strtoul(argv[++i], &end, 10);
      if (*end != '\0' || ms > 600000) {
        usage();
        return 2;
      }
      options.erase_ms = static_cast<uint32_t>(ms);
    } else if (arg == "--foreground" || arg == "-f") {
      foreground = true;
    } else if (arg == "--help" || arg == "-h") {
      usage();
      return 0;
    } else if (mountpoint.empty() && arg[0] != '-') {
      mountpoint = arg;
    } else {
      usage();
      return 2;
    }
  }
  if (mountpoint.empty() || rom.empty()) {
    usage();
    return 2;
  }
  std::ifstream file(rom, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "vu3-virtual-dumper: cannot read %s\n", rom.c_str());
    return 1;
  }
  const std::vector<uint8_t> nes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  sim::VirtualDumper dumper;
  dumper.set_recording(false);
  std::string error;
  if (!dumper.insert(nes, options, &error)) {
    std::fprintf(stderr, "vu3-virtual-dumper: %s: %s\n", rom.c_str(), error.c_str());
    return 1;
  }
  if (!sim::fuse_mounting_possible(&error)) {
    std::fprintf(stderr, "vu3-virtual-dumper: FUSE is not available: %s\n", error.c_str());
    return 1;
  }
  sim::MountedDumper mounted(dumper);
  if (!mounted.mount(mountpoint, &error)) {
    std::fprintf(stderr, "vu3-virtual-dumper: %s\n", error.c_str());
    return 1;
  }
  if (!foreground && fuse_daemonize(0) != 0) {
    mounted.unmount();
    return 1;
  }
  return mounted.serve_until_unmounted();
}
