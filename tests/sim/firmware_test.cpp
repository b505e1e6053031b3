// The firmware seen through its three files: command decoding, the data
// window, the identity file and the fault switches.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "sim/virtual_dumper.h"
#include "sim_test_support.h"

namespace {

using simtest::append;
using simtest::block;
using simtest::cpu_write_block;

sim::TestRomSpec shape(int mapper, size_t prg_kb, size_t chr_kb) {
  sim::TestRomSpec s;
  s.mapper = mapper;
  s.prg_kb = prg_kb;
  s.chr_kb = chr_kb;
  s.battery = true;
  s.submapper = 1;  // a latch without bus conflicts: the written value is the bank
  s.prg_nvram = 0x2000;
  return s;
}

class Firmware : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dumper.insert(simtest::indexed_rom(shape(2, 128, 0)))); }

  long send(const std::vector<uint8_t>& request) { return dumper.write("CMD.CMD", request.data(), request.size()); }

  int window(uint16_t address, size_t length = 1) {
    std::vector<uint8_t> bytes(length);
    if (dumper.read("DUMP.ROM", bytes.data(), length, address) != static_cast<long>(length)) return -1;
    return bytes[0];
  }

  sim::VirtualDumper dumper;
};

TEST_F(Firmware, RunsTheBlocksOfARequestInOrderAndSkipsDamagedOnes) {
  std::vector<uint8_t> request;
  append(request, cpu_write_block(0x8000, 3));
  auto bad_marker = cpu_write_block(0x8000, 4);
  bad_marker[kBlockMarker] = 0x5B;
  append(request, bad_marker);
  auto bad_check = cpu_write_block(0x8000, 5);
  bad_check[kBlockCheck + 1] ^= 1;
  append(request, bad_check);
  auto bad_payload = cpu_write_block(0x8000, 6);
  bad_payload[kBlockPayload] = 7;  // damaged after the check value was computed
  append(request, bad_payload);
  append(request, cpu_write_block(0x6010, 0x42));
  append(request, cpu_write_block(0x8000, 2));

  EXPECT_EQ(send(request), static_cast<long>(request.size()));
  EXPECT_EQ(dumper.ignored_blocks(), 3u);
  ASSERT_EQ(dumper.blocks().size(), 3u);
  const sim::ReceivedBlock& first = dumper.blocks()[0];
  EXPECT_EQ(first.command_class, kClassCartridge);
  EXPECT_EQ(first.opcode, OP_CPU_WRITE);
  EXPECT_EQ(first.address, 0x8000u);
  EXPECT_EQ(first.length, 1u);
  EXPECT_EQ(first.payload[0], 3);
  EXPECT_EQ(dumper.blocks()[1].address, 0x6010u);
  EXPECT_EQ(window(0x8000), 2 * 16) << "the last valid bank write wins";
  EXPECT_EQ(dumper.prg_ram()[0x10], 0x42);
}

TEST_F(Firmware, CountsATrailingPartialBlockAsDamaged) {
  std::vector<uint8_t> request = cpu_write_block(0x8000, 1);
  request.resize(request.size() + 100, 0);
  send(request);
  EXPECT_EQ(dumper.ignored_blocks(), 1u);
  EXPECT_EQ(window(0x8000), 16);
}

TEST_F(Firmware, InitRestoresThePowerOnStateAndFlashConfig) {
  std::vector<uint8_t> request;
  append(request, cpu_write_block(0x8000, 5));
  append(request, block(kClassCartridge, OP_FLASH_CONFIG, 0, 0,
                        {0x55, 0xD5, 0, 0, 0xAA, 0xAA, 0, 0, 0x55, 0x15, 0, 0, 0xAA, 0x0A, 0, 0}));
  send(request);
  EXPECT_EQ(dumper.flash_config().prg_unlock1, 0xD555);
  EXPECT_EQ(dumper.flash_config().prg_unlock2, 0xAAAA);
  EXPECT_EQ(dumper.flash_config().chr_unlock1, 0x1555);
  EXPECT_EQ(dumper.flash_config().chr_unlock2, 0x0AAA);
  EXPECT_EQ(window(0x8000), 5 * 16);

  auto init = block(kClassCartridge, OP_INIT);
  init[kBlockParameter] = 1;
  simtest::seal(init);
  send(init);
  EXPECT_EQ(window(0x8000), 0);
  EXPECT_EQ(dumper.flash_config().prg_unlock1, 0x8555);
  EXPECT_EQ(dumper.blocks().back().parameter, 1);
}

TEST_F(Firmware, WindowShowsPpuBelow4000AndCpuAbove) {
  send(block(kClassCartridge, OP_PPU_WRITE, 0x0123, 1, {0x9C}));
  send(block(kClassCartridge, OP_PPU_WRITE, 0x6456, 1, {0x3D}));  // 14-bit PPU address
  EXPECT_EQ(window(0x0123), 0x9C);
  EXPECT_EQ(window(0x2456), 0x3D);
  EXPECT_EQ(window(0xC000), 14 * 8) << "UxROM's last bank";
  uint8_t tail[16];
  EXPECT_EQ(dumper.read("DUMP.ROM", tail, sizeof tail, 0xFFF8), 8) << "the window ends at 64 KiB";
  EXPECT_EQ(dumper.read("dump.rom", tail, 1, 0x8000), 1) << "names match whatever their case";
}

TEST_F(Firmware, KeyRequestHandsOutAFreshKeyInTheIdentityFile) {
  std::array<uint8_t, 16> seen[2];
  for (auto& key : seen) {
    send(block(kClassKey, OP_KEY_REQUEST));
    ASSERT_EQ(dumper.read("H-DRIVER.DMP", key.data(), key.size(), 0), 16);
    EXPECT_EQ(key, dumper.last_key());
  }
  EXPECT_NE(seen[0], seen[1]);
  uint8_t identity[16];
  ASSERT_EQ(dumper.read("H-DRIVER.DMP", identity, sizeof identity, sim::kIdentityRecordOffset), 16);
  EXPECT_EQ(std::memcmp(identity, "VU3 VIRTUAL DMP", 16), 0);
}

TEST_F(Firmware, UnknownCommandsAreRecordedButDoNothing) {
  send(block(kClassCartridge, 0x33, 0x8000, 1, {4}));
  send(block(0x77, OP_CPU_WRITE, 0x8000, 1, {4}));
  EXPECT_EQ(dumper.unknown_blocks(), 2u);
  EXPECT_EQ(dumper.ignored_blocks(), 0u);
  EXPECT_EQ(window(0x8000), 0);
}

TEST_F(Firmware, FaultSwitches) {
  struct Case {
    const char* name;
    bool sim::DumperFaults::*fault;
  };
  const std::vector<Case> cases = {
      {"vanished", &sim::DumperFaults::vanished},
      {"unwritable_command_file", &sim::DumperFaults::unwritable_command_file},
      {"failing_reads", &sim::DumperFaults::failing_reads},
      {"short_reads", &sim::DumperFaults::short_reads},
      {"unstable_reads", &sim::DumperFaults::unstable_reads},
      {"identity_missing", &sim::DumperFaults::identity_missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::VirtualDumper d;
    ASSERT_TRUE(d.insert(simtest::indexed_rom(shape(2, 128, 0))));
    d.faults().*c.fault = true;
    const auto request = cpu_write_block(0x8000, 1);
    const long written = d.write("CMD.CMD", request.data(), request.size());
    std::vector<uint8_t> a(1024), b(1024), id(16);
    const long read_a = d.read("DUMP.ROM", a.data(), a.size(), 0x8000);
    const long read_b = d.read("DUMP.ROM", b.data(), b.size(), 0x8000);
    const long identity = d.read("H-DRIVER.DMP", id.data(), id.size(), sim::kIdentityRecordOffset);

    const bool gone = c.fault == &sim::DumperFaults::vanished;
    const bool refuses = gone || c.fault == &sim::DumperFaults::unwritable_command_file;
    EXPECT_EQ(written, refuses ? 0 : 512);
    if (refuses) {
      EXPECT_TRUE(d.blocks().empty());
    }
    const long expected_read = (gone || c.fault == &sim::DumperFaults::failing_reads) ? -1
                               : c.fault == &sim::DumperFaults::short_reads       ? 512
                                                                                  : 1024;
    EXPECT_EQ(read_a, expected_read);
    EXPECT_EQ(read_b, expected_read);
    if (read_a > 0) {
      EXPECT_EQ(a == b, c.fault != &sim::DumperFaults::unstable_reads);
    }
    EXPECT_EQ(identity, (gone || c.fault == &sim::DumperFaults::identity_missing) ? -1 : 16);
  }
}

// A switch waits until both of its countdowns have run out; each counts only
// its own kind of access, and only accesses served while it waits.
TEST_F(Firmware, FaultsStrikeAfterTheirCountdown) {
  const auto request = cpu_write_block(0x8000, 1);
  uint8_t page[1024];
  auto read = [&] { return dumper.read("DUMP.ROM", page, sizeof page, 0x8000); };
  auto write = [&] { return dumper.write("CMD.CMD", request.data(), request.size()); };

  dumper.faults().failing_reads = true;
  dumper.faults().reads_before = 2;
  EXPECT_EQ(write(), 512) << "commands do not count reads down";
  EXPECT_EQ(read(), 1024);
  EXPECT_EQ(read(), 1024);
  EXPECT_EQ(read(), -1);
  EXPECT_EQ(read(), -1) << "once it acts, it stays";

  dumper.faults() = {};
  dumper.faults().unwritable_command_file = true;
  dumper.faults().commands_before = 1;
  dumper.faults().reads_before = 1;
  EXPECT_EQ(write(), 512);
  EXPECT_EQ(write(), 512) << "the read countdown has not run out yet";
  EXPECT_EQ(read(), 1024);
  EXPECT_EQ(write(), 0);

  dumper.faults() = {};
  dumper.faults().unstable_reads = true;
  dumper.faults().reads_before = 1;
  std::vector<std::vector<uint8_t>> pages;
  for (int i = 0; i < 4; ++i) {
    read();
    pages.emplace_back(page, page + sizeof page);
  }
  EXPECT_EQ(pages[0], pages[1]) << "the first read after the countdown is still clean";
  EXPECT_NE(pages[1], pages[2]);
  EXPECT_NE(pages[2], pages[3]) << "no two damaged reads alike";
}

// Unstable reads: the first is right, and no two reads of the same bytes ever
// agree, however many reads lie between them (a whole cartridge read twice).
TEST_F(Firmware, UnstableReadsNeverAgree) {
  sim::VirtualDumper d;
  ASSERT_TRUE(d.insert(simtest::indexed_rom(shape(0, 32, 8))));
  std::vector<uint8_t> right(1024);
  ASSERT_EQ(d.read("DUMP.ROM", right.data(), right.size(), 0x8000), 1024);
  d.faults().unstable_reads = true;
  std::vector<std::vector<uint8_t>> reads(300, std::vector<uint8_t>(1024));
  for (auto& r : reads) ASSERT_EQ(d.read("DUMP.ROM", r.data(), r.size(), 0x8000), 1024);
  EXPECT_TRUE(reads[0] == right);
  for (size_t a = 0; a < reads.size(); ++a)
    for (size_t b = a + 1; b < reads.size(); ++b) ASSERT_FALSE(reads[a] == reads[b]) << a << " and " << b;
}

TEST(FirmwareWithoutCartridge, ReadsOpenBusAndAcceptsCommands) {
  sim::VirtualDumper dumper;
  uint8_t byte = 0;
  EXPECT_EQ(dumper.read("DUMP.ROM", &byte, 1, 0xE000), 1);
  EXPECT_EQ(byte, 0xFF);
  const auto request = cpu_write_block(0x8000, 1);
  EXPECT_EQ(dumper.write("CMD.CMD", request.data(), request.size()), 512);
  EXPECT_EQ(dumper.write("DUMP.ROM", request.data(), request.size()), 0) << "only the command file is writable";
}

}  // namespace
