// The write commands, byte-exact as command files, reached through DeviceOps
// where they are entries of it.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "block_check.h"
#include "device/blowfish.h"
#include "device/channel.h"
#include "device/commands.h"
#include "device/flash_cipher.h"
#include "fake_volume_platform.h"

namespace {

using Bytes = std::vector<uint8_t>;

const uint8_t kKey[8] = {0x13, 0x57, 0x9B, 0xDF, 0x02, 0x46, 0x8A, 0xCE};

class DeviceWriteCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(init_device(0), 512);
    scope.fake.writes = 0;
    set_flash_key(kKey);
  }
  FakeVolumeScope scope;
};

TEST_F(DeviceWriteCommands, ListWritesOneBlockPerPairInOrder) {
  struct Entry {
    ListWriteEntry write;
    uint8_t opcode;
  };
  const Entry entries[] = {{DeviceOps.write_cpu, 0x05}, {DeviceOps.write_cpu_flash, 0x06}, {DeviceOps.write_ppu, 0x08}};
  const int32_t addresses[] = {0x8000, 0xA000, 0xE000, 0x18000};
  const int32_t values[] = {0x80, 0x1F, 0x00, 0x1FF};
  for (const Entry& e : entries) {
    ASSERT_EQ(e.write(addresses, values, 4), 2048);
    Bytes expected = concat({expected_block(0x0E, e.opcode, 0x8000, 1, {0x80}),
                             expected_block(0x0E, e.opcode, 0xA000, 1, {0x1F}),
                             expected_block(0x0E, e.opcode, 0xE000, 1, {0x00}),
                             expected_block(0x0E, e.opcode, 0x8000, 1, {0xFF})});
    EXPECT_EQ(scope.command_file(), expected) << "opcode " << int(e.opcode);
  }
  EXPECT_EQ(scope.fake.writes, 3) << "one command file write per request";
}

TEST_F(DeviceWriteCommands, ByteWritesWrapAtTheTopOfTheAddressSpace) {
  const uint8_t data[] = {0x11, 0x22, 0x33};
  ASSERT_EQ(DeviceOps.write_cpu_bytes(0xFFFF, data, 3), 1536);
  EXPECT_EQ(scope.command_file(), concat({expected_block(0x0E, 0x05, 0xFFFF, 1, {0x11}),
                                          expected_block(0x0E, 0x05, 0x0000, 1, {0x22}),
                                          expected_block(0x0E, 0x05, 0x0001, 1, {0x33})}));
}

// Payload as the dumper must see it: the chunk, its first 8 bytes (zero-filled
// when shorter) enciphered with the job's key.
Bytes scrambled_chunk(const Bytes& data, size_t from, size_t count) {
  Bytes payload(data.begin() + from, data.begin() + from + count);
  if (payload.size() < 8) payload.resize(8, 0);
  Blowfish cipher;
  cipher.set_key(kKey, 8);
  cipher.encipher_le_blocks(payload.data(), 8);
  return payload;
}

Bytes sample_data(size_t size) {
  Bytes data(size);
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(i * 37 + 11);
  return data;
}

TEST_F(DeviceWriteCommands, PrgFlashSplitsInto480ByteChunks) {
  const Bytes data = sample_data(1000);
  const Bytes before = data;
  ASSERT_EQ(DeviceOps.flash_prg(0x8000, data.data(), 1000), 1536);
  EXPECT_EQ(scope.fake.writes, 1);
  EXPECT_EQ(scope.command_file(), concat({expected_block(0x0E, 0x09, 0x8000, 480, scrambled_chunk(data, 0, 480)),
                                          expected_block(0x0E, 0x09, 0x81E0, 480, scrambled_chunk(data, 480, 480)),
                                          expected_block(0x0E, 0x09, 0x83C0, 40, scrambled_chunk(data, 960, 40))}));
  EXPECT_EQ(data, before) << "the caller's data is not scrambled in place";
  // Only the first 8 bytes travel enciphered.
  EXPECT_NE(0, std::memcmp(scope.command_file().data() + 12, data.data(), 8));
  EXPECT_EQ(0, std::memcmp(scope.command_file().data() + 20, data.data() + 8, 472));
}

TEST_F(DeviceWriteCommands, ChrFlashOfOneChunkAndOneByteMore) {
  const Bytes data = sample_data(481);
  ASSERT_EQ(DeviceOps.flash_chr(0x0000, data.data(), 480), 512);
  EXPECT_EQ(scope.command_file(), expected_block(0x0E, 0x0A, 0x0000, 480, scrambled_chunk(data, 0, 480)));

  ASSERT_EQ(DeviceOps.flash_chr(0x1F00, data.data(), 481), 1024);
  EXPECT_EQ(scope.command_file(), concat({expected_block(0x0E, 0x0A, 0x1F00, 480, scrambled_chunk(data, 0, 480)),
                                          expected_block(0x0E, 0x0A, 0x20E0, 1, scrambled_chunk(data, 480, 1))}));
}

TEST_F(DeviceWriteCommands, EqualChunkStartsScrambleAlikeAndZerosDoNotStayZero) {
  Bytes data(960, 0);
  ASSERT_EQ(flash_prg(0x8000, data.data(), 960), 1024);
  const Bytes& file = scope.command_file();
  EXPECT_EQ(0, std::memcmp(file.data() + 12, file.data() + 512 + 12, 8));
  EXPECT_NE(Bytes(file.begin() + 12, file.begin() + 20), Bytes(8, 0));
}

TEST_F(DeviceWriteCommands, FlashConfigPacksFourLow16BitFields) {
  const int32_t values[] = {0x12, 0x345, 0x6, 0x789};
  ASSERT_EQ(send_flash_config(values), 512);
  EXPECT_EQ(scope.command_file(), expected_block(0x0E, 0x0B, 0, 0,
                                                 {0x12, 0, 0, 0, 0x45, 0x03, 0, 0, 0x06, 0, 0, 0, 0x89, 0x07, 0, 0}));
  const int32_t wide[] = {0x12345, -1, 0, 0x10000};
  ASSERT_EQ(send_flash_config(wide), 512);
  EXPECT_EQ(scope.command_file(),
            expected_block(0x0E, 0x0B, 0, 0, {0x45, 0x23, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(DeviceWriteCommands, KeyRequestSendsBareBlockThenReadsResponse) {
  Bytes identity(0x8010, 0);
  for (int i = 0; i < 16; ++i) identity[i] = static_cast<uint8_t>(0xA0 + i);
  scope.fake.files["/dumper/H-DRIVER.DMP"] = identity;
  uint8_t response[16] = {};
  ASSERT_TRUE(request_key(response, 16));
  EXPECT_EQ(scope.command_file(), expected_block(0xF0, 0x04, 0, 0, {}));
  EXPECT_EQ(0, std::memcmp(response, identity.data(), 16));
  EXPECT_EQ(scope.fake.reads.back().path, "/dumper/H-DRIVER.DMP");
  EXPECT_EQ(scope.fake.reads.back().offset, 0u);
}

TEST_F(DeviceWriteCommands, FailedKeyRequestLeavesTheBufferAsItWas) {
  const Bytes cleared(16, 0);
  uint8_t response[16] = {};

  EXPECT_FALSE(request_key(response, 16)) << "no identity file";
  scope.fake.files["/dumper/H-DRIVER.DMP"] = Bytes(5, 0xAB);
  EXPECT_FALSE(request_key(response, 16)) << "response shorter than asked";
  EXPECT_EQ(Bytes(response, response + 16), cleared);

  scope.fake.files["/dumper/H-DRIVER.DMP"] = Bytes(0x8010, 0xAB);
  scope.fake.fail_create = true;
  size_t reads = scope.fake.reads.size();
  EXPECT_FALSE(request_key(response, 16)) << "request not written";
  EXPECT_EQ(scope.fake.reads.size(), reads) << "no response is read for an unsent request";
  EXPECT_EQ(Bytes(response, response + 16), cleared);
}

TEST_F(DeviceWriteCommands, EmptyRequestsLeaveAnEmptyCommandFile) {
  const uint8_t data[1] = {0};
  const int32_t list[1] = {0};
  for (int request = 0; request < 6; ++request) {
    scope.fake.files["/dumper/CMD.CMD"] = Bytes(512, 0x5A);
    int result = -1;
    switch (request) {
      case 0: result = DeviceOps.write_cpu(list, list, 0); break;
      case 1: result = DeviceOps.write_cpu_flash(list, list, 0); break;
      case 2: result = DeviceOps.write_ppu(list, list, 0); break;
      case 3: result = DeviceOps.flash_prg(0x8000, data, 0); break;
      case 4: result = DeviceOps.flash_chr(0, data, 0); break;
      case 5: result = DeviceOps.write_cpu_bytes(0x6000, data, 0); break;
    }
    EXPECT_EQ(result, 0) << request;
    EXPECT_TRUE(scope.command_file().empty()) << request;
  }
  EXPECT_EQ(scope.fake.writes, 6);
}

TEST_F(DeviceWriteCommands, UnwritableCommandFileAndNonsenseSizesReportZero) {
  const uint8_t data[8] = {};
  const int32_t list[1] = {0};
  const int32_t config[4] = {};
  scope.fake.fail_create = true;
  EXPECT_EQ(write_cpu(list, list, 1), 0);
  EXPECT_EQ(flash_prg(0x8000, data, 8), 0);
  EXPECT_EQ(write_cpu_bytes(0x6000, data, 8), 0);
  EXPECT_EQ(send_flash_config(config), 0);
  scope.fake.fail_create = false;
  EXPECT_EQ(write_cpu(list, list, -1), 0);
  EXPECT_EQ(flash_chr(0, data, -5), 0);
  EXPECT_EQ(write_cpu_bytes(0, data, -1), 0);
  EXPECT_EQ(scope.fake.writes, 0) << "nothing is written for a request that cannot be sent";
}

#if defined(__SANITIZE_ADDRESS__)
#define DEVICE_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DEVICE_UNDER_ASAN 1
#endif
#endif

TEST(DeviceWriteCommandsMemory, RequestThatCannotBeAllocatedWritesNothing) {
#if defined(DEVICE_UNDER_ASAN)
  GTEST_SKIP() << "address-space limits do not mix with the sanitizer's shadow memory";
#elif defined(_WIN32)
  GTEST_SKIP() << "address-space limits are a POSIX facility";
#else
  // In a child: cap the address space, then ask for a byte write of 2 MiB of
  // data (1 GiB of blocks). The call must fail and leave the command file alone.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        FakeVolumeScope scope;
        scope.fake.files["/dumper/CMD.CMD"] = Bytes(512, 0x42);
        const size_t length = 2u << 20;
        uint8_t* data = new uint8_t[length]();
        std::ifstream statm("/proc/self/statm");
        unsigned long pages = 0;
        statm >> pages;
        rlimit cap{};
        cap.rlim_cur = cap.rlim_max = pages * 4096ul + (256ul << 20);
        if (setrlimit(RLIMIT_AS, &cap) != 0) std::_Exit(3);
        int result = write_cpu_bytes(0x6000, data, static_cast<int32_t>(length));
        bool untouched = scope.fake.writes == 0 && scope.command_file() == Bytes(512, 0x42);
        std::_Exit(result == 0 && untouched ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
