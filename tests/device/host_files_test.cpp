// Whole-file helpers on the PC's own disk.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "device/channel.h"

namespace {

const std::string kDir = DEVICE_TEST_DISK_DIR;

TEST(DeviceHostFiles, WriteThenReadBackAtOffsets) {
  const std::string path = kDir + "/host_file_test.bin";
  std::vector<uint8_t> data(5000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 3);

  ASSERT_EQ(write_host_file(path.c_str(), data.data(), 5000), 5000);
  ASSERT_EQ(write_host_file(path.c_str(), data.data(), 3000), 3000) << "truncates";

  std::vector<uint8_t> got(4000, 0xEE);
  EXPECT_EQ(read_host_file(path.c_str(), got.data(), 4000, 0), 3000);
  EXPECT_TRUE(std::equal(got.begin(), got.begin() + 3000, data.begin()));
  EXPECT_EQ(read_host_file(path.c_str(), got.data(), 16, 2990), 10);
  EXPECT_TRUE(std::equal(got.begin(), got.begin() + 10, data.begin() + 2990));
  EXPECT_EQ(read_host_file(path.c_str(), got.data(), 16, 5000), 0);
  EXPECT_EQ(read_host_file(path.c_str(), nullptr, 16, 0), 0);
  std::remove(path.c_str());
}

TEST(DeviceHostFiles, MissingFilesAndUnwritablePlaces) {
  uint8_t byte = 0;
  EXPECT_EQ(read_host_file((kDir + "/no_such_file").c_str(), &byte, 1, 0), 0);
  EXPECT_EQ(write_host_file((kDir + "/no_such_dir/file").c_str(), &byte, 1), 0);
  if (FILE* full = std::fopen("/dev/full", "wb")) {
    std::fclose(full);
    std::vector<uint8_t> data(70000, 1);
    EXPECT_EQ(write_host_file("/dev/full", data.data(), static_cast<long>(data.size())), -1);
  }
}

}  // namespace
