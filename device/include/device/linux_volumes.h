// How the Linux platform layer sees volumes: the mount table of
// /proc/self/mountinfo, read as text, and the block-device facts of /sys behind
// a small lookup, so both can be exercised on fixture data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "device/platform.h"

struct MountEntry {
  unsigned major = 0;
  unsigned minor = 0;
  std::string mount_point;  // with the kernel's octal escapes (\040 …) decoded
  std::string fs_type;
  std::string source;
};

// One entry per well-formed line, in the order of the text; malformed lines
// are skipped.
std::vector<MountEntry> parse_mountinfo(const std::string& text);

// The parts of /sys that decide whether a block device is removable.
class SysfsView {
 public:
  virtual ~SysfsView() = default;
  // Where /sys/dev/block/<major>:<minor> leads (a path under /sys/devices), or
  // nothing when there is no such block device.
  virtual std::optional<std::string> block_device_path(unsigned major, unsigned minor) = 0;
  // The first line of /sys/block/<disk>/removable, or nothing.
  virtual std::optional<std::string> removable_flag(const std::string& disk) = 0;
};

// The real /sys.
SysfsView& system_sysfs();

// Removable as a user means it: a block device whose disk says removable, or
// one that hangs off a USB or MMC/SD bus (hot-plugged USB disks often claim
// removable=0). Network, FUSE and pseudo filesystems never are.
bool is_removable_mount(const MountEntry& entry, SysfsView& sysfs);

// The volumes of a mount table in discovery order: byte-wise by mount point;
// where one mount point is mounted over, only the topmost mount counts.
std::vector<VolumeInfo> volumes_from_mountinfo(const std::string& mountinfo, SysfsView& sysfs);

// Which way read_file_bypassing_cache reached the file.
enum class UncachedReadPath { direct, advised };

// Reads up to `length` bytes at `offset` with O_DIRECT through an aligned bounce
// buffer, or, where the filesystem refuses O_DIRECT, with a plain read after
// dropping the file's cached pages. Opens and closes the file on every call.
// Bytes read, or -1.
long read_file_bypassing_cache(const std::string& path, void* destination, size_t length, uint64_t offset,
                               UncachedReadPath* path_taken = nullptr);
