// The tool's own device layer against the virtual dumper in the same process:
// discovery, then erasing and programming a flash cartridge exactly the way a
// flashing job does, with the key the firmware handed out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <device/channel.h>
#include <device/commands.h>
#include <device/flash_cipher.h>
#include <device/platform.h>

#include "sim/in_process_volume.h"
#include "sim/virtual_dumper.h"
#include "sim_test_support.h"
#include "test_platform.h"

namespace {

constexpr uint32_t kEraseMs = 500;

sim::TestRomSpec mmc1_spec(uint8_t pattern) {
  sim::TestRomSpec s;
  s.mapper = 1;
  s.prg_kb = 128;
  s.chr_kb = 128;
  s.battery = true;
  s.pattern = pattern;
  return s;
}

class DeviceOnVirtualDumper : public testing::Test {
 protected:
  void SetUp() override {
    set_test_environment(kDumperOverrideEnv, nullptr);
    dumper.set_clock([this] { return now; });
    set_volume_platform(&volume);
  }
  void TearDown() override { set_volume_platform(nullptr); }

  // MMC1 registers take five writes of one bit each.
  void mmc1_register(int32_t address, int value) {
    int32_t addresses[5], values[5];
    for (int i = 0; i < 5; ++i) {
      addresses[i] = address;
      values[i] = (value >> i) & 1;
    }
    ASSERT_EQ(DeviceOps.write_cpu(addresses, values, 5), 5 * 512);
  }

  // Polls like the erase wait of a flashing job, advancing the clock instead of waiting.
  uint64_t erase_and_wait(bool chr) {
    const int32_t base = chr ? 0x0000 : 0x8000;
    const int32_t addresses[6] = {base + 0x555, base + 0x2AA, base + 0x555, base + 0x555, base + 0x2AA, base + 0x555};
    const int32_t values[6] = {0xAA, 0x55, 0x80, 0xAA, 0x55, 0x10};
    EXPECT_EQ((chr ? DeviceOps.write_ppu : DeviceOps.write_cpu_flash)(addresses, values, 6), 6 * 512);
    const uint64_t start = now;
    uint8_t status = 0;
    for (;;) {
      EXPECT_EQ((chr ? DeviceOps.read_ppu : DeviceOps.read_cpu)(chr ? 0x0000 : 0xE000, &status, 1), 1);
      if (status == 0xFF || now - start > 10 * kEraseMs) break;
      now += 100;
    }
    return now - start;
  }

  void flash_image(const std::vector<uint8_t>& nes, bool right_key, bool writeable = true) {
    ASSERT_TRUE(find_dumper());
    ASSERT_EQ(init_device(0), 512);
    uint8_t key[16] = {};
    ASSERT_TRUE(request_key(key, 16));
    if (!right_key) key[3] ^= 0x10;
    set_flash_key(key);

    if (writeable) {
      EXPECT_EQ(erase_and_wait(false), kEraseMs);
      EXPECT_EQ(erase_and_wait(true), kEraseMs);
    } else {
      EXPECT_GT(erase_and_wait(false), 10 * kEraseMs) << "mask ROM never reads as erased";
    }
    const int32_t config[4] = {0x8555, 0x82AA, 0x0555, 0x02AA};
    ASSERT_EQ(send_flash_config(config), 512);

    const uint8_t* prg = nes.data() + 16;
    const uint8_t* chr = prg + 128 * 1024;
    mmc1_register(0x8000, 0x1C);  // PRG mode 3, CHR in 4 KB banks
    for (int bank = 0; bank < 8; ++bank) {
      mmc1_register(0xE000, bank);
      EXPECT_EQ(DeviceOps.flash_prg(0x8000, prg + bank * 0x4000, 0x4000), 35 * 512);
    }
    for (int bank = 0; bank < 32; ++bank) {
      mmc1_register(0xA000, bank);
      EXPECT_EQ(DeviceOps.flash_chr(0x0000, chr + bank * 0x1000, 0x1000), 9 * 512);
    }
  }

  uint64_t now = 0;
  sim::VirtualDumper dumper;
  sim::InProcessVolume volume{dumper};
};

TEST_F(DeviceOnVirtualDumper, FlashingWithTheHandedOutKeyWritesTheImageExactly) {
  sim::CartridgeOptions options;
  options.writeable = true;
  options.erase_ms = kEraseMs;
  ASSERT_TRUE(dumper.insert(sim::make_test_rom(mmc1_spec(7)), options));
  const auto image = sim::make_test_rom(mmc1_spec(0));
  flash_image(image, true);
  EXPECT_EQ(dumper.prg(), std::vector<uint8_t>(image.begin() + 16, image.begin() + 16 + 128 * 1024));
  EXPECT_EQ(dumper.chr(), std::vector<uint8_t>(image.begin() + 16 + 128 * 1024, image.end()));
  EXPECT_EQ(dumper.ignored_blocks(), 0u);
}

TEST_F(DeviceOnVirtualDumper, FlashingWithAnotherKeyCorruptsTheStartOfEveryChunk) {
  sim::CartridgeOptions options;
  options.writeable = true;
  options.erase_ms = kEraseMs;
  ASSERT_TRUE(dumper.insert(sim::make_test_rom(mmc1_spec(7)), options));
  const auto image = sim::make_test_rom(mmc1_spec(0));
  flash_image(image, false);
  const auto prg = dumper.prg();
  int damaged_chunks = 0;
  for (size_t at = 0; at < prg.size(); ++at) {
    const bool chunk_head = (at % 0x4000) % 480 < 8;
    if (!chunk_head) {
      ASSERT_EQ(prg[at], image[16 + at]) << at;
    }
    if (chunk_head && at % 0x4000 % 480 == 0)
      damaged_chunks += std::equal(prg.begin() + at, prg.begin() + at + 8, image.begin() + 16 + at) ? 0 : 1;
  }
  EXPECT_EQ(damaged_chunks, 8 * 35);
}

TEST_F(DeviceOnVirtualDumper, MaskRomIgnoresEraseAndProgram) {
  const auto original = sim::make_test_rom(mmc1_spec(7));
  ASSERT_TRUE(dumper.insert(original));
  flash_image(sim::make_test_rom(mmc1_spec(0)), true, false);
  EXPECT_EQ(dumper.prg(), std::vector<uint8_t>(original.begin() + 16, original.begin() + 16 + 128 * 1024));
  EXPECT_EQ(dumper.chr(), std::vector<uint8_t>(original.begin() + 16 + 128 * 1024, original.end()));
}

TEST_F(DeviceOnVirtualDumper, SaveMemoryRoundTripsThroughByteWritesAndReads) {
  ASSERT_TRUE(dumper.insert(sim::make_test_rom(mmc1_spec(0))));
  ASSERT_TRUE(find_dumper());
  ASSERT_EQ(init_device(0), 512);
  std::vector<uint8_t> save(0x2000);
  for (size_t i = 0; i < save.size(); ++i) save[i] = static_cast<uint8_t>(i * 31 + 7);
  ASSERT_EQ(DeviceOps.write_cpu_bytes(0x6000, save.data(), 0x2000), 0x2000 * 512);
  std::vector<uint8_t> back(0x2000);
  ASSERT_EQ(DeviceOps.read_cpu(0x6000, back.data(), 0x2000), 0x2000);
  EXPECT_EQ(back, save);
  EXPECT_EQ(dumper.prg_ram(), save);
}

TEST_F(DeviceOnVirtualDumper, DiscoveryFindsTheDumperAmongOtherVolumes) {
  sim::VirtualDumper fixed_dumper;
  volume.add_volume_front("/fixed", false, &fixed_dumper);
  volume.add_volume_front("/stick", true);
  ASSERT_TRUE(find_dumper());
  EXPECT_EQ(dumper_drive, sim::InProcessVolume::kDefaultRoot);

  dumper.faults().identity_missing = true;
  EXPECT_FALSE(find_dumper());
}

TEST_F(DeviceOnVirtualDumper, AVanishedDumperIsNeitherListedNorReachable) {
  ASSERT_TRUE(find_dumper());
  ASSERT_EQ(init_device(0), 512);
  dumper.faults().vanished = true;
  for (const VolumeInfo& v : volume.volumes()) EXPECT_NE(v.root, sim::InProcessVolume::kDefaultRoot);
  uint8_t byte = 0;
  EXPECT_EQ(DeviceOps.read_cpu(0x8000, &byte, 1), -1);
  EXPECT_EQ(init_device(0), 0);
  EXPECT_FALSE(find_dumper());
}

TEST_F(DeviceOnVirtualDumper, HostPathsAreNotItsBusiness) {
  uint8_t byte;
  EXPECT_EQ(volume.read_uncached("/home/user/game.nes", &byte, 1, 0), -1);
  EXPECT_EQ(volume.write_file("/home/user/game.nes", &byte, 1), 0);
  EXPECT_EQ(volume.read_uncached("/virtual-dumper/OTHER.TXT", &byte, 1, 0), -1);
}

}  // namespace
