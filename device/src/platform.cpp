// Which VolumePlatform the channel talks through: the system's own unless a test
// or the virtual dumper has installed another.
#include "device/platform.h"

namespace {
VolumePlatform* installed = nullptr;
}

VolumePlatform& volume_platform() {
  return installed ? *installed : system_volume_platform();
}

void set_volume_platform(VolumePlatform* platform) {
  installed = platform;
}
