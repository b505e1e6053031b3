// read_through_sectors against a strict fake of an uncached file: like the
// systems' own uncached reads it refuses any offset, length or buffer that is
// not sector-aligned (which wine, unlike Windows, lets pass).
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "device/sector_reads.h"

namespace {

struct StrictUncachedFile {
  explicit StrictUncachedFile(std::vector<uint8_t> contents, int fail_from = -1)
      : bytes(std::move(contents)), fail_from_call(fail_from) {}
  std::vector<uint8_t> bytes;
  int fail_from_call;  // this call and every later one fails with EIO
  int calls = 0;
  std::vector<const void*> buffers;

  long operator()(uint64_t offset, void* buffer, size_t length) {
    buffers.push_back(buffer);
    if (fail_from_call >= 0 && calls++ >= fail_from_call) {
      errno = EIO;
      return -1;
    }
    if (offset % kSectorAlignment || length % kSectorAlignment ||
        reinterpret_cast<uintptr_t>(buffer) % kSectorAlignment) {
      ADD_FAILURE() << "unaligned read: offset " << offset << " length " << length;
      errno = EINVAL;
      return -1;
    }
    if (offset >= bytes.size()) return 0;
    const size_t n = std::min<size_t>(length, bytes.size() - offset);
    std::memcpy(buffer, bytes.data() + offset, n);
    return static_cast<long>(n);
  }
};

std::vector<uint8_t> pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 131) ^ (i >> 9));
  return bytes;
}

// A destination `misalign` bytes past a sector-aligned address, fenced by 0xEE.
struct Destination {
  explicit Destination(size_t length, size_t misalign)
      : storage(new uint8_t[length + 3 * kSectorAlignment]), size(length + 3 * kSectorAlignment) {
    std::memset(storage.get(), 0xEE, size);
    void* p = storage.get() + 1;
    size_t room = size - 1;
    std::align(kSectorAlignment, length, p, room);
    at = static_cast<uint8_t*>(p) + misalign;
  }
  std::unique_ptr<uint8_t[]> storage;
  size_t size;
  uint8_t* at;
};

struct Window {
  uint64_t offset;
  size_t length;
  size_t misalign;
};

constexpr size_t kFileSize = 0x10000 + 100;

TEST(DeviceSectorReads, AnyWindowBecomesAlignedReadsAndExactBytes) {
  const Window windows[] = {
      {0x8001, 16, 0},         {0x8000, 16, 3},         {0, 1024, 0},          {0, 1024, 7},
      {0xE000, 8192, 0},       {0xE001, 8191, 13},      {3, 5000, 1},          {0x1FFF, 2, 0},
      {kFileSize - 10, 16, 0}, {kFileSize - 10, 4096, 5}, {kFileSize, 16, 0}, {kFileSize + 5000, 16, 0},
      {0, kFileSize + 4096, 0}, {0, 0, 0},
  };
  for (const Window& w : windows) {
    SCOPED_TRACE("offset " + std::to_string(w.offset) + " length " + std::to_string(w.length) + " misalign " +
                 std::to_string(w.misalign));
    StrictUncachedFile file(pattern(kFileSize));
    Destination dst(w.length, w.misalign);
    const long got = read_through_sectors(std::ref(file), dst.at, w.length, w.offset);
    const size_t expected = w.offset >= kFileSize ? 0 : std::min<size_t>(w.length, kFileSize - w.offset);
    EXPECT_EQ(got, static_cast<long>(expected));
    if (expected) {
      EXPECT_EQ(0, std::memcmp(dst.at, file.bytes.data() + w.offset, expected));
    }
    EXPECT_EQ(dst.at[expected], 0xEE) << "nothing written past the delivered bytes";
    EXPECT_EQ(dst.at[-1], 0xEE) << "nothing written before the destination";
  }
}

TEST(DeviceSectorReads, AlignedRequestsLandStraightInTheDestination) {
  StrictUncachedFile file(pattern(kFileSize));
  Destination dst(8192, 0);
  EXPECT_EQ(read_through_sectors(std::ref(file), dst.at, 8192, 0xE000), 8192);
  ASSERT_FALSE(file.buffers.empty());
  for (const void* buffer : file.buffers) EXPECT_EQ(buffer, dst.at);
}

TEST(DeviceSectorReads, FailuresReportMinusOneOrWhatArrivedBefore) {
  StrictUncachedFile failing(pattern(kFileSize), 0);
  Destination dst(8192, 0);
  EXPECT_EQ(read_through_sectors(std::ref(failing), dst.at, 16, 0x8000), -1);
  EXPECT_EQ(errno, EIO) << "the failing read's errno survives";
  EXPECT_EQ(read_through_sectors(std::ref(failing), dst.at, 8192, 0), -1);

  // The system may hand over an aligned part and fail on the rest.
  struct Partial {
    std::vector<uint8_t> bytes = pattern(kFileSize);
    int calls = 0;
    long operator()(uint64_t offset, void* buffer, size_t length) {
      if (calls++) return -1;
      std::memcpy(buffer, bytes.data() + offset, kSectorAlignment);
      return static_cast<long>(kSectorAlignment);
    }
  } partial;
  EXPECT_EQ(read_through_sectors(std::ref(partial), dst.at, 8192, 0), 4096);
}

}  // namespace
