// The command file on a real disk through the Linux platform layer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "device/channel.h"
#include "device/commands.h"
#include "device/platform.h"

namespace {

std::vector<uint8_t> contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DeviceLinuxCommandFile : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv(kDumperOverrideEnv);
    set_volume_platform(nullptr);
    // A volume folder per test: ctest runs tests side by side.
    volume = std::string(DEVICE_TEST_DISK_DIR) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    mkdir(volume.c_str(), 0755);
    dumper_drive = volume + "/";
    path = dumper_file(kCommandFile);
  }
  void TearDown() override {
    std::remove(path.c_str());
    rmdir(volume.c_str());
    dumper_drive.clear();
  }
  std::string volume;
  std::string path;
};

TEST_F(DeviceLinuxCommandFile, EachRequestReplacesTheFile) {
  EXPECT_EQ(path, volume + "/CMD.CMD");
  const uint8_t data[1000] = {};
  ASSERT_EQ(write_cpu_bytes(0x6000, data, 3), 1536);
  EXPECT_EQ(contents(path).size(), 1536u);
  ASSERT_EQ(init_device(1), 512);
  std::vector<uint8_t> file = contents(path);
  ASSERT_EQ(file.size(), 512u) << "a shorter request truncates the longer one before it";
  EXPECT_EQ(file[0], 0x5A);
  EXPECT_EQ(file[3], 1);
  EXPECT_EQ(write_cpu_bytes(0x6000, data, 0), 0);
  EXPECT_TRUE(contents(path).empty());
}

TEST_F(DeviceLinuxCommandFile, MissingOrUnwritableVolumeReportsZero) {
  dumper_drive = std::string(DEVICE_TEST_DISK_DIR) + "/no_such_volume";
  EXPECT_EQ(init_device(0), 0);
  EXPECT_EQ(system_volume_platform().write_file("/dev/full", "x", 1), -1);
}

// A request meant for a volume that is no longer at its mount point: the folder
// left behind takes no file, not even an empty one.
TEST_F(DeviceLinuxCommandFile, WritesOnlyOntoTheNotedVolume) {
  VolumePlatform& platform = system_volume_platform();
  std::string here, elsewhere;
  ASSERT_TRUE(platform.volume_identity(volume, &here));
  ASSERT_TRUE(platform.volume_identity("/proc", &elsewhere));
  ASSERT_NE(here.substr(0, here.find(':')), elsewhere.substr(0, elsewhere.find(':')));
  const char request[] = "request";
  EXPECT_EQ(platform.write_file_on_volume(elsewhere, path, request, sizeof request), 0);
  EXPECT_NE(access(path.c_str(), F_OK), 0) << "a command file was left in a folder of another volume";
  EXPECT_EQ(platform.write_file_on_volume(here, path, request, sizeof request), static_cast<long>(sizeof request));
  EXPECT_EQ(contents(path).size(), sizeof request);
}

}  // namespace
