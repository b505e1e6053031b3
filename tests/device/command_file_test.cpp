// The command file writer and OP_INIT: framing, one write per request, failures.
#include <gtest/gtest.h>

#include <vector>

#include "block_check.h"
#include "device/channel.h"
#include "fake_volume_platform.h"

namespace {

void expect_framed(const uint8_t* block) {
  EXPECT_EQ(block[0], 0x5A);
  uint16_t check = bitwise_crc16_xmodem(block, 510);
  EXPECT_EQ(block[510], check >> 8) << "high byte first";
  EXPECT_EQ(block[511], check & 0xFF);
}

TEST(DeviceCommandFile, EveryBlockGetsMarkerAndCheckInOneWrite) {
  FakeVolumeScope scope;
  std::vector<uint8_t> request(3 * 512, 0);
  for (size_t i = 0; i < request.size(); ++i) request[i] = static_cast<uint8_t>(i * 7);
  const std::vector<uint8_t> filled = request;

  ASSERT_EQ(send_command_blocks(request.data(), request.size()), 1536);
  EXPECT_EQ(scope.fake.writes, 1);
  const std::vector<uint8_t>& file = scope.command_file();
  ASSERT_EQ(file.size(), 1536u);
  EXPECT_EQ(file, request) << "marker and check are written into the caller's buffer too";
  for (size_t b = 0; b < 3; ++b) {
    expect_framed(file.data() + b * 512);
    for (size_t i = 1; i < 510; ++i) ASSERT_EQ(file[b * 512 + i], filled[b * 512 + i]) << b << ":" << i;
  }
}

TEST(DeviceCommandFile, FailuresReportZero) {
  FakeVolumeScope scope;
  uint8_t block[512] = {};

  scope.fake.fail_create = true;
  EXPECT_EQ(send_command_blocks(block, 512), 0);
  scope.fake.fail_create = false;

  EXPECT_EQ(send_command_blocks(block, 300), 0) << "not whole blocks";
  dumper_drive.clear();
  EXPECT_EQ(send_command_blocks(block, 512), 0) << "no dumper found";
  EXPECT_EQ(scope.fake.writes, 0);
}

TEST(DeviceCommandFile, EmptyRequestLeavesEmptyCommandFile) {
  FakeVolumeScope scope;
  scope.fake.files["/dumper/CMD.CMD"] = std::vector<uint8_t>(512, 1);
  EXPECT_EQ(send_command_blocks(nullptr, 0), 0);
  EXPECT_EQ(scope.fake.writes, 1);
  ASSERT_NE(scope.fake.file("/dumper/CMD.CMD"), nullptr);
  EXPECT_TRUE(scope.command_file().empty());
}

TEST(DeviceInit, BlockCarriesAdapterFlagAtThreeAndTwelveOnly) {
  for (uint8_t flag : {0, 1}) {
    FakeVolumeScope scope;
    DeviceOps = DeviceOpsTable{};
    ASSERT_EQ(init_device(flag), 512);
    const std::vector<uint8_t>& file = scope.command_file();
    ASSERT_EQ(file.size(), 512u);
    expect_framed(file.data());
    for (size_t i = 1; i < 510; ++i) {
      uint8_t expected = i == 1 ? 0x0E : i == 2 ? 0x01 : (i == 3 || i == 12) ? flag : 0;
      ASSERT_EQ(file[i], expected) << "flag " << int(flag) << " offset " << i;
    }
  }
}

TEST(DeviceInit, FillsAllEightOperationsEvenWhenTheWriteFails) {
  FakeVolumeScope scope;
  DeviceOps = DeviceOpsTable{};
  scope.fake.fail_create = true;
  EXPECT_EQ(init_device(0), 0);
  EXPECT_TRUE(DeviceOps.read_cpu && DeviceOps.read_ppu && DeviceOps.write_ppu && DeviceOps.write_cpu &&
              DeviceOps.write_cpu_flash && DeviceOps.flash_prg && DeviceOps.flash_chr &&
              DeviceOps.write_cpu_bytes);
}

TEST(DeviceOpsRead, BothBusesReadTheDataWindowAtTheAddress) {
  FakeVolumeScope scope;
  std::vector<uint8_t> window(0x10000);
  for (size_t i = 0; i < window.size(); ++i) window[i] = static_cast<uint8_t>(i ^ (i >> 8));
  scope.fake.files["/dumper/DUMP.ROM"] = window;
  init_device(0);

  for (ReadEntry read : {DeviceOps.read_cpu, DeviceOps.read_ppu}) {
    std::vector<uint8_t> got(8192);
    ASSERT_EQ(read(0xE000, got.data(), 8192), 8192);
    EXPECT_TRUE(std::equal(got.begin(), got.end(), window.begin() + 0xE000));
    EXPECT_EQ(scope.fake.reads.back().path, "/dumper/DUMP.ROM");
    EXPECT_EQ(scope.fake.reads.back().offset, 0xE000u);
  }
  scope.fake.files.erase("/dumper/DUMP.ROM");
  uint8_t byte = 0;
  EXPECT_EQ(DeviceOps.read_cpu(0xE000, &byte, 1), -1);
}

}  // namespace
