// The drive order and the removable rule of the Windows platform layer; free of
// Windows headers so that they build and are tested on every platform.
#include "device/windows_drives.h"

#include <string>

bool is_removable_drive(char letter, WindowsDriveCalls& calls) {
  switch (calls.drive_type(letter)) {
    case DriveType::removable:
      return true;
    case DriveType::fixed: {
      const std::optional<StorageBus> bus = calls.bus_type(letter);
      return bus && (*bus == StorageBus::usb || *bus == StorageBus::sd || *bus == StorageBus::mmc);
    }
    default:
      return false;
  }
}

std::vector<VolumeInfo> volumes_from_drives(WindowsDriveCalls& calls) {
  std::vector<VolumeInfo> volumes;
  const uint32_t present = calls.logical_drives();
  for (int index = 0; index < 26; ++index) {
    if (!(present & (uint32_t{1} << index))) continue;
    const char letter = static_cast<char>('A' + index);
    volumes.push_back({std::string(1, letter) + ":", is_removable_drive(letter, calls)});
  }
  return volumes;
}
