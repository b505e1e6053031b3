// The volume platform of a process that has the dumper inside it: presents a
// VirtualDumper as a removable volume (and, for discovery, any other volumes a
// test adds) without touching the file system. Paths not on one of its
// volumes are not found; a dumper whose `vanished` fault acts is neither
// listed nor found, as if it had been unplugged.
#pragma once

#include <string>
#include <vector>

#include <device/platform.h>

#include "sim/virtual_dumper.h"

namespace sim {

class InProcessVolume : public VolumePlatform {
 public:
  static constexpr const char* kDefaultRoot = "/virtual-dumper";

  // `dumper` must outlive the volume; it is listed first, as removable.
  explicit InProcessVolume(VirtualDumper& dumper, std::string root = kDefaultRoot);

  // Adds a volume after those present. With a dumper it serves that dumper's
  // files; without one it is an empty volume (reads fail, writes fail).
  void add_volume(std::string root, bool removable, VirtualDumper* dumper = nullptr);
  // Puts a volume first in discovery order.
  void add_volume_front(std::string root, bool removable, VirtualDumper* dumper = nullptr);

  const std::string& root() const { return volumes_.front().info.root; }

  std::vector<VolumeInfo> volumes() override;
  std::string file_path(const std::string& root, const char* name) override;
  long read_uncached(const std::string& path, void* dst, size_t length, uint64_t offset) override;
  long write_file(const std::string& path, const void* src, size_t length) override;
  bool volume_identity(const std::string& root, std::string* identity) override;

 private:
  struct Volume {
    VolumeInfo info;
    VirtualDumper* dumper;
  };
  // The dumper and file name a path refers to; null when it is not on a dumper volume.
  VirtualDumper* resolve(const std::string& path, std::string& name);
  // The volume whose root is `folder`; null when there is none (or it has vanished).
  const Volume* at(const std::string& folder) const;

  std::vector<Volume> volumes_;
};

}  // namespace sim
