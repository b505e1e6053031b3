// Reads that bypass the system's cache (O_DIRECT on Linux, FILE_FLAG_NO_BUFFERING
// on Windows) must start at a multiple of the sector size, ask for a multiple
// of it and land in a buffer aligned to it. read_through_sectors turns a read of
// any offset, length and destination into such reads; each platform supplies
// the one aligned read of its own system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// Covers the 512- and 4096-byte sectors of real media.
inline constexpr size_t kSectorAlignment = 4096;

// One read of `length` bytes at `offset` into `buffer`, all three aligned to
// kSectorAlignment. Bytes read (fewer at the end of the file), or -1.
using AlignedRead = std::function<long(uint64_t offset, void* buffer, size_t length)>;

// Reads up to `length` bytes at `offset` into `destination` through aligned
// reads: straight into the destination when the request is aligned already,
// otherwise through an aligned bounce buffer covering whole sectors. Bytes
// delivered (fewer at the end of the file), or -1 when the first read fails.
// errno is left as the failing read set it.
long read_through_sectors(const AlignedRead& read, void* destination, size_t length, uint64_t offset);
