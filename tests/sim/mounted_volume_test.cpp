// The same protocol through both volumes: the in-process one, and the FUSE
// mount that the tool's Linux platform reads with O_DIRECT. Tests of the mount
// are skipped, with the reason, where FUSE cannot be mounted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <device/channel.h>
#include <device/commands.h>
#include <device/flash_cipher.h>
#include <device/platform.h>

#include "mounted_dumper.h"
#include "sim/in_process_volume.h"
#include "sim/virtual_dumper.h"
#include "sim_test_support.h"

namespace {

enum class Volume { InProcess, Mounted };

sim::TestRomSpec uxrom_spec(uint8_t pattern) {
  sim::TestRomSpec s;
  s.mapper = 2;
  s.prg_kb = 64;
  s.chr_kb = 0;
  s.battery = true;
  s.submapper = 1;  // a latch without bus conflicts: the written value is the bank
  s.prg_nvram = 0x2000;
  s.pattern = pattern;
  return s;
}

class Protocol : public testing::TestWithParam<Volume> {
 protected:
  void SetUp() override {
    sim::CartridgeOptions options;
    options.writeable = true;
    ASSERT_TRUE(dumper.insert(simtest::indexed_rom(uxrom_spec(3)), options));
    if (GetParam() == Volume::InProcess) {
      unsetenv(kDumperOverrideEnv);
      set_volume_platform(&in_process);
      return;
    }
    std::string reason;
    if (!sim::fuse_mounting_possible(&reason)) GTEST_SKIP() << "FUSE cannot be mounted here: " << reason;
    char folder[] = "vu3-sim-mount-XXXXXX";
    const std::string pattern = (std::filesystem::temp_directory_path() / folder).string();
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    ASSERT_NE(mkdtemp(path.data()), nullptr);
    mountpoint = path.data();
    if (!mounted.mount(mountpoint, &reason)) {
      rmdir(mountpoint.c_str());
      mountpoint.clear();
      GTEST_SKIP() << "FUSE cannot be mounted here: " << reason;
    }
    mounted.serve_in_background();
    setenv(kDumperOverrideEnv, mountpoint.c_str(), 1);
    set_volume_platform(nullptr);
  }

  void TearDown() override {
    set_volume_platform(nullptr);
    unsetenv(kDumperOverrideEnv);
    mounted.unmount();
    if (!mountpoint.empty()) rmdir(mountpoint.c_str());
  }

  std::string file(const char* name) const { return mountpoint + "/" + name; }

  sim::VirtualDumper dumper;
  sim::InProcessVolume in_process{dumper};
  sim::MountedDumper mounted{dumper};
  std::string mountpoint;
};

TEST_P(Protocol, DiscoveryCommandsAndWindowReads) {
  ASSERT_TRUE(find_dumper());
  ASSERT_EQ(init_device(0), 512);
  const int32_t addresses[] = {0x8000};
  const int32_t values[] = {2};
  ASSERT_EQ(DeviceOps.write_cpu(addresses, values, 1), 512);
  uint8_t bytes[0x2000];
  ASSERT_EQ(DeviceOps.read_cpu(0x8000, bytes, sizeof bytes), 0x2000);
  EXPECT_EQ(bytes[0], 32) << "bank 2 is seen at once";
  ASSERT_EQ(DeviceOps.read_cpu(0xE000, bytes, 1), 1);
  EXPECT_EQ(bytes[0], 3 * 16 + 8);

  uint8_t key[16] = {};
  ASSERT_TRUE(request_key(key, 16));
  EXPECT_TRUE(std::equal(key, key + 16, dumper.last_key().begin()));
}

TEST_P(Protocol, FlashingAndALargeSaveWrite) {
  ASSERT_TRUE(find_dumper());
  ASSERT_EQ(init_device(0), 512);
  uint8_t key[16] = {};
  ASSERT_TRUE(request_key(key, 16));
  set_flash_key(key);
  const int32_t erase_addresses[6] = {0x8555, 0x82AA, 0x8555, 0x8555, 0x82AA, 0x8555};
  const int32_t erase_values[6] = {0xAA, 0x55, 0x80, 0xAA, 0x55, 0x10};
  ASSERT_EQ(DeviceOps.write_cpu_flash(erase_addresses, erase_values, 6), 6 * 512);
  uint8_t status = 0;
  ASSERT_EQ(DeviceOps.read_cpu(0xE000, &status, 1), 1);
  EXPECT_EQ(status, 0xFF);

  const auto image = sim::make_test_rom(uxrom_spec(0));
  for (int32_t bank = 0; bank < 4; ++bank) {
    const int32_t address = 0x8000;
    ASSERT_EQ(DeviceOps.write_cpu(&address, &bank, 1), 512);
    EXPECT_EQ(DeviceOps.flash_prg(0x8000, image.data() + 16 + bank * 0x4000, 0x4000), 35 * 512);
  }
  EXPECT_EQ(dumper.prg(), std::vector<uint8_t>(image.begin() + 16, image.end()));

  // 8 KB of save memory is 8192 blocks, 4 MiB, arriving in many write calls.
  std::vector<uint8_t> save(0x2000);
  for (size_t i = 0; i < save.size(); ++i) save[i] = static_cast<uint8_t>(i ^ (i >> 8));
  dumper.clear_blocks();
  ASSERT_EQ(DeviceOps.write_cpu_bytes(0x6000, save.data(), 0x2000), 0x2000 * 512);
  EXPECT_EQ(dumper.blocks().size(), 0x2000u);
  EXPECT_EQ(dumper.prg_ram(), save);
}

TEST_P(Protocol, FaultsReachTheTool) {
  dumper.faults().unwritable_command_file = true;
  ASSERT_TRUE(find_dumper());
  EXPECT_EQ(init_device(0), 0);
  dumper.faults().unwritable_command_file = false;

  dumper.faults().failing_reads = true;
  uint8_t byte;
  EXPECT_EQ(DeviceOps.read_cpu(0x8000, &byte, 1), -1);
  dumper.faults().failing_reads = false;

  dumper.faults().identity_missing = true;
  EXPECT_FALSE(find_dumper());
}

INSTANTIATE_TEST_SUITE_P(Volumes, Protocol, testing::Values(Volume::InProcess, Volume::Mounted),
                         [](const auto& info) { return info.param == Volume::InProcess ? "InProcess" : "Mounted"; });

class MountedFiles : public Protocol {};

TEST_P(MountedFiles, CommandRunsOnCloseAndODirectReadsSeeIt) {
  if (GetParam() != Volume::Mounted) GTEST_SKIP() << "about the mounted volume only";
  std::vector<uint8_t> request = simtest::cpu_write_block(0x8000, 1);
  simtest::append(request, simtest::cpu_write_block(0x6001, 0x99));
  const int out = open(file("CMD.CMD").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(out, 0);
  // Written in two calls: nothing may run before the file is closed.
  ASSERT_EQ(write(out, request.data(), 700), 700);
  EXPECT_TRUE(dumper.blocks().empty());
  ASSERT_EQ(write(out, request.data() + 700, request.size() - 700), static_cast<ssize_t>(request.size() - 700));
  ASSERT_EQ(close(out), 0);
  EXPECT_EQ(dumper.blocks().size(), 2u);

  const int in = open(file("DUMP.ROM").c_str(), O_RDONLY | O_DIRECT);
  ASSERT_GE(in, 0);
  alignas(4096) uint8_t page[4096];
  ASSERT_EQ(pread(in, page, sizeof page, 0x6000), static_cast<ssize_t>(sizeof page));
  EXPECT_EQ(page[1], 0x99);
  ASSERT_EQ(pread(in, page, sizeof page, 0x8000), static_cast<ssize_t>(sizeof page));
  EXPECT_EQ(page[0], 16);
  close(in);

  struct stat st;
  ASSERT_EQ(stat(file("DUMP.ROM").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0x10000);
  EXPECT_EQ(open(file("DUMP.ROM").c_str(), O_WRONLY), -1) << "the data window is read-only";
  EXPECT_EQ(open(file("OTHER.TXT").c_str(), O_WRONLY | O_CREAT, 0644), -1);
}

INSTANTIATE_TEST_SUITE_P(Volumes, MountedFiles, testing::Values(Volume::Mounted),
                         [](const auto&) { return "Mounted"; });

}  // namespace
