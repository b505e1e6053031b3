// See sector_reads.h.
#include "device/sector_reads.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

namespace {

// A single system read takes at most a 32-bit length on Windows; pieces of
// 1 GiB keep the alignment.
constexpr size_t kLargestRead = size_t{1} << 30;

// Reads until `length` bytes arrived, the file ended, or a read failed. A read
// that comes back short of the alignment has met the end of the file.
long read_fully(const AlignedRead& read, uint8_t* destination, size_t length, uint64_t offset) {
  size_t total = 0;
  while (total < length) {
    const size_t piece = length - total < kLargestRead ? length - total : kLargestRead;
    const long got = read(offset + total, destination + total, piece);
    if (got < 0) return total ? static_cast<long>(total) : -1;
    if (got == 0) break;
    total += static_cast<size_t>(got);
    if (total % kSectorAlignment != 0) break;
  }
  return static_cast<long>(total);
}

}  // namespace

long read_through_sectors(const AlignedRead& read, void* destination, size_t length, uint64_t offset) {
  const uint64_t first = offset & ~static_cast<uint64_t>(kSectorAlignment - 1);
  const uint64_t last = (offset + length + kSectorAlignment - 1) & ~static_cast<uint64_t>(kSectorAlignment - 1);
  const size_t span = static_cast<size_t>(last - first);

  if (first == offset && span == length && reinterpret_cast<uintptr_t>(destination) % kSectorAlignment == 0) {
    return read_fully(read, static_cast<uint8_t*>(destination), length, offset);
  }
  std::unique_ptr<uint8_t[]> storage(new (std::nothrow) uint8_t[span + kSectorAlignment]);
  if (!storage) return -1;
  void* bounce = storage.get();
  size_t room = span + kSectorAlignment;
  std::align(kSectorAlignment, span, bounce, room);
  const long got = read_fully(read, static_cast<uint8_t*>(bounce), span, first);
  const int read_error = errno;
  long delivered = -1;
  if (got >= 0) {
    const size_t lead = static_cast<size_t>(offset - first);
    size_t available = static_cast<size_t>(got) > lead ? static_cast<size_t>(got) - lead : 0;
    if (available > length) available = length;
    if (available) std::memcpy(destination, static_cast<uint8_t*>(bounce) + lead, available);
    delivered = static_cast<long>(available);
  }
  storage.reset();
  errno = read_error;  // the Linux reader tells a refused O_DIRECT by EINVAL
  return delivered;
}
