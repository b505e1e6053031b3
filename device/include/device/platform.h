// The few operating-system calls the dumper channel needs, behind one small
// interface: a Linux implementation, a Windows one, and fakes for tests (the
// in-process virtual dumper fills it too).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct VolumeInfo {
  std::string root;      // where the volume's files live: a mount point ("/media/u/DUMPER") or "E:"
  bool removable = false;  // what a user would call removable: USB sticks, card readers, the dumper
};

class VolumePlatform {
 public:
  virtual ~VolumePlatform() = default;

  // The volumes present now, in the platform's fixed discovery order.
  virtual std::vector<VolumeInfo> volumes() = 0;

  // Path of `name` in the root folder of the volume at `root`.
  virtual std::string file_path(const std::string& root, const char* name) = 0;

  // Opens an existing file with the system's file cache bypassed, reads up to
  // `length` bytes at `offset` into `dst` in one read, closes it. Bytes read,
  // or -1 when the file cannot be opened or the read fails. Works for any
  // offset, length and destination alignment.
  virtual long read_uncached(const std::string& path, void* dst, size_t length, uint64_t offset) = 0;

  // Creates or truncates the file and writes the whole buffer in one write.
  // Bytes written; 0 when the file cannot be created; -1 when the write fails.
  virtual long write_file(const std::string& path, const void* src, size_t length) = 0;

  // write_file, but only onto the volume that volume_identity() called
  // `identity`: a volume swapped or unplugged between a check and this write
  // leaves its mount point an ordinary folder, which must not take the file.
  // 0 when the file is not on that volume (a file this call created there is
  // removed again). A platform that cannot tell volumes apart just writes.
  virtual long write_file_on_volume(const std::string& identity, const std::string& path, const void* src,
                                    size_t length) {
    (void)identity;
    return write_file(path, src, length);
  }

  // Something that tells the volume now mounted at `root` from any other,
  // including the folder left when it is unmounted (Linux: the device and
  // inode numbers of the root folder). False when `root` cannot be examined.
  // A platform that cannot tell volumes apart keeps this default: every
  // volume then looks the same, and the channel cannot notice a replaced one.
  virtual bool volume_identity(const std::string& root, std::string* identity) {
    (void)root;
    identity->clear();
    return true;
  }
};

// The platform the channel uses. Defaults to the real one of this system;
// tests and the virtual dumper install their own (nullptr restores the default).
VolumePlatform& volume_platform();
void set_volume_platform(VolumePlatform* platform);

// The real platform of this system (Linux: mounted filesystems, O_DIRECT).
VolumePlatform& system_volume_platform();
