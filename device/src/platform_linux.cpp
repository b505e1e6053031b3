// The Linux platform layer: volumes are mounted filesystems, uncached reads use
// O_DIRECT, writes are a plain create-or-truncate and write (the command file's
// only onto the dumper's own volume).
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "device/linux_volumes.h"
#include "device/platform.h"
#include "device/sector_reads.h"

namespace {

struct FileCloser {
  int fd;
  ~FileCloser() {
    if (fd >= 0) ::close(fd);
  }
};

// Reads until `length` bytes arrived, the file ended, or a read failed.
long read_fully(int fd, uint8_t* destination, size_t length, uint64_t offset) {
  size_t total = 0;
  while (total < length) {
    ssize_t got = ::pread(fd, destination + total, length - total, static_cast<off_t>(offset + total));
    if (got < 0) {
      if (errno == EINTR) continue;
      return total ? static_cast<long>(total) : -1;
    }
    if (got == 0) break;
    total += static_cast<size_t>(got);
  }
  return static_cast<long>(total);
}

// One O_DIRECT read: offset, length and buffer are aligned, which O_DIRECT wants.
long read_direct(int fd, void* destination, size_t length, uint64_t offset) {
  for (;;) {
    ssize_t got = ::pread(fd, destination, length, static_cast<off_t>(offset));
    if (got >= 0 || errno != EINTR) return static_cast<long>(got);
  }
}

// The first part of a volume's identity: the device the file system is on.
std::string device_part(const struct stat& st) { return std::to_string(static_cast<unsigned long long>(st.st_dev)); }

// Writes the whole buffer into `fd`, then closes it: bytes written, or -1.
long write_and_close(int fd, const void* src, size_t length) {
  FileCloser closer{fd};
  const uint8_t* bytes = static_cast<const uint8_t*>(src);
  size_t total = 0;
  // One write() normally takes the whole request; the loop only covers a
  // signal or a partial write, so the dumper still sees one complete file.
  while (total < length) {
    ssize_t put = ::write(fd, bytes + total, length - total);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return -1;
    total += static_cast<size_t>(put);
  }
  closer.fd = -1;
  if (::close(fd) != 0) return -1;
  return static_cast<long>(total);
}

class LinuxVolumePlatform : public VolumePlatform {
 public:
  std::vector<VolumeInfo> volumes() override {
    std::ifstream in("/proc/self/mountinfo");
    std::ostringstream text;
    text << in.rdbuf();
    return volumes_from_mountinfo(text.str(), system_sysfs());
  }

  std::string file_path(const std::string& root, const char* name) override {
    if (!root.empty() && root.back() == '/') return root + name;
    return root + "/" + name;
  }

  long read_uncached(const std::string& path, void* dst, size_t length, uint64_t offset) override {
    return read_file_bypassing_cache(path, dst, length, offset);
  }

  long write_file(const std::string& path, const void* src, size_t length) override {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return 0;
    return write_and_close(fd, src, length);
  }

  long write_file_on_volume(const std::string& identity, const std::string& path, const void* src,
                            size_t length) override {
    // Created only when missing, so that a file made in the wrong place is
    // known to be this call's own and can be taken back.
    bool created = false;
    int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
      fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      created = fd >= 0;
    }
    if (fd < 0) return 0;
    struct stat st;
    if (::fstat(fd, &st) != 0 || device_part(st) != identity.substr(0, identity.find(':'))) {
      ::close(fd);
      if (created) ::unlink(path.c_str());
      return 0;
    }
    return write_and_close(fd, src, length);
  }

  bool volume_identity(const std::string& root, std::string* identity) override {
    struct stat st;
    if (::stat(root.c_str(), &st) != 0) return false;
    *identity = device_part(st) + ":" + std::to_string(static_cast<unsigned long long>(st.st_ino));
    return true;
  }
};

}  // namespace

long read_file_bypassing_cache(const std::string& path, void* destination, size_t length, uint64_t offset,
                               UncachedReadPath* path_taken) {
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECT | O_CLOEXEC);
  if (fd >= 0) {
    FileCloser closer{fd};
    long got = read_through_sectors(
        [fd](uint64_t at, void* buffer, size_t size) { return read_direct(fd, buffer, size, at); }, destination,
        length, offset);
    if (got >= 0 || errno != EINVAL) {
      if (path_taken) *path_taken = UncachedReadPath::direct;
      return got;
    }
    // Some filesystems accept O_DIRECT at open and refuse it at read time.
  } else if (errno != EINVAL) {
    return -1;
  }

  // tmpfs and many FUSE mounts refuse O_DIRECT. Reads still reach what backs
  // the file: tmpfs has no device behind its pages, and for FUSE the cached
  // pages are dropped here (and on open unless the filesystem asks to keep
  // them), so the read goes to the filesystem's daemon again.
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  FileCloser closer{fd};
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  if (path_taken) *path_taken = UncachedReadPath::advised;
  return read_fully(fd, static_cast<uint8_t*>(destination), length, offset);
}

VolumePlatform& system_volume_platform() {
  static LinuxVolumePlatform platform;
  return platform;
}
