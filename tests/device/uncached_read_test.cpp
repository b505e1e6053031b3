// read_uncached of the channel: the 1024-byte minimum and what is reported.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "device/channel.h"
#include "fake_volume_platform.h"

namespace {

std::vector<uint8_t> pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 131) ^ (i >> 9));
  return bytes;
}

TEST(DeviceUncachedRead, ShortReadsGoThroughA1024ByteRead) {
  FakeVolumeScope scope;
  const std::vector<uint8_t> window = pattern(0x10000);
  scope.fake.files["/dumper/DUMP.ROM"] = window;
  uint8_t got[16];
  ASSERT_EQ(read_uncached("/dumper/DUMP.ROM", got, 16, 0x8000), 16);
  ASSERT_EQ(scope.fake.reads.size(), 1u);
  EXPECT_EQ(scope.fake.reads[0].length, 1024u);
  EXPECT_EQ(scope.fake.reads[0].offset, 0x8000u);
  EXPECT_EQ(0, std::memcmp(got, window.data() + 0x8000, 16));
}

TEST(DeviceUncachedRead, ReadsOf1024AndMoreGoStraightToTheDestination) {
  FakeVolumeScope scope;
  const std::vector<uint8_t> window = pattern(0x10000);
  scope.fake.files["/dumper/DUMP.ROM"] = window;
  for (int32_t length : {1024, 8192}) {
    std::vector<uint8_t> got(static_cast<size_t>(length));
    ASSERT_EQ(read_uncached("/dumper/DUMP.ROM", got.data(), length, 0xE000), length);
    EXPECT_EQ(scope.fake.reads.back().length, static_cast<size_t>(length));
    EXPECT_EQ(scope.fake.reads.back().destination, got.data());
    EXPECT_TRUE(std::equal(got.begin(), got.end(), window.begin() + 0xE000));
  }
}

TEST(DeviceUncachedRead, EndOfFileAndFailures) {
  FakeVolumeScope scope;
  scope.fake.files["/dumper/DUMP.ROM"] = pattern(0x8005);
  uint8_t got[2048];
  std::memset(got, 0xEE, sizeof got);
  EXPECT_EQ(read_uncached("/dumper/DUMP.ROM", got, 16, 0x8000), 5) << "only the bytes that exist are reported";
  EXPECT_EQ(got[5], 0xEE) << "nothing stale copied past them";
  EXPECT_EQ(read_uncached("/dumper/DUMP.ROM", got, 2048, 0x8000), 5);
  EXPECT_EQ(read_uncached("/dumper/DUMP.ROM", got, 16, 0x9000), 0);
  EXPECT_EQ(read_uncached("/dumper/MISSING", got, 16, 0), -1);
  EXPECT_EQ(read_uncached("/dumper/MISSING", got, 4096, 0), -1);
  EXPECT_EQ(read_uncached("/dumper/DUMP.ROM", got, -1, 0), -1);
}

}  // namespace
