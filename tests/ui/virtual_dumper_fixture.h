// A virtual dumper with a cartridge, reachable through the device channel as
// if it were plugged in; the channel goes back to the real platform afterwards.
#pragma once

#include <string>
#include <vector>

#include "device/platform.h"
#include "sim/in_process_volume.h"
#include "sim/test_rom.h"
#include "sim/virtual_dumper.h"

class PluggedDumper {
 public:
  PluggedDumper() : volume(dumper) { set_volume_platform(&volume); }
  ~PluggedDumper() { set_volume_platform(nullptr); }
  PluggedDumper(const PluggedDumper&) = delete;
  PluggedDumper& operator=(const PluggedDumper&) = delete;

  bool insert(const std::vector<uint8_t>& nes, const sim::CartridgeOptions& options = {}) {
    std::string why;
    return dumper.insert(nes, options, &why);
  }

  sim::VirtualDumper dumper;
  sim::InProcessVolume volume;
};
