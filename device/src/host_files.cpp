// Whole-file helpers for the PC's own disks (ROM images and save files). The
// page cache is welcome here; only the dumper's volume needs uncached reads.
#include <cstdio>

#include "common/system_strings.h"
#include "device/channel.h"

long read_host_file(const char* path, uint8_t* destination, long length, long offset) {
  if (!path || !destination || length < 0 || offset < 0) return 0;
  std::FILE* file = open_file(path, "rb");
  if (!file) return 0;
  long got = 0;
  if (std::fseek(file, offset, SEEK_SET) == 0) {
    got = static_cast<long>(std::fread(destination, 1, static_cast<size_t>(length), file));
  }
  std::fclose(file);
  return got;
}

long write_host_file(const char* path, const uint8_t* source, long length) {
  if (!path || length < 0 || (length > 0 && !source)) return 0;
  std::FILE* file = open_file(path, "wb");
  if (!file) return 0;
  size_t written = length ? std::fwrite(source, 1, static_cast<size_t>(length), file) : 0;
  // fclose flushes the buffered tail; a full disk shows up only there.
  bool closed = std::fclose(file) == 0;
  if (written != static_cast<size_t>(length) || !closed) return -1;
  return length;
}
