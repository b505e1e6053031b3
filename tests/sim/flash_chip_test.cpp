// The AMD-style flash chip: command sequences, bit programming, erase status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/flash_chip.h"

namespace {

struct Cycle {
  uint32_t offset;
  uint8_t value;
};

const std::vector<Cycle> kChipErase = {{0x555, 0xAA}, {0x2AA, 0x55}, {0x555, 0x80},
                                       {0x555, 0xAA}, {0x2AA, 0x55}, {0x555, 0x10}};

std::vector<Cycle> program(uint32_t offset, uint8_t value, uint32_t unlock1 = 0x555, uint32_t unlock2 = 0x2AA) {
  return {{unlock1, 0xAA}, {unlock2, 0x55}, {unlock1, 0xA0}, {offset, value}};
}

class FlashChipTest : public testing::Test {
 protected:
  uint64_t now = 1000;
  sim::Clock clock = [this] { return now; };
  sim::FlashChip chip{std::vector<uint8_t>(0x20000, 0xF0), true, 100, &clock};

  void run(const std::vector<Cycle>& cycles) {
    for (const Cycle& c : cycles) chip.write(c.offset, c.value);
  }
};

TEST_F(FlashChipTest, ProgramSequences) {
  struct Case {
    const char* name;
    std::vector<Cycle> cycles;
    uint32_t offset;
    uint8_t expected;
  };
  const std::vector<Case> cases = {
      {"program_clears_bits_only", program(0x1234, 0x3C), 0x1234, 0x30},
      {"long_unlock_addresses_decode_alike", program(0x1235, 0x00, 0x5555, 0x2AAA), 0x1235, 0x00},
      {"unlock_through_any_upper_address_lines", program(0x1236, 0x00, 0x1D555, 0x0AAA), 0x1236, 0x00},
      {"wrong_second_unlock_address", program(0x1237, 0x00, 0x555, 0x2AB), 0x1237, 0xF0},
      {"wrong_unlock_value", {{0x555, 0xAB}, {0x2AA, 0x55}, {0x555, 0xA0}, {0x1238, 0x00}}, 0x1238, 0xF0},
      {"reset_abandons_the_sequence", {{0x555, 0xAA}, {0x2AA, 0x55}, {0x0, 0xF0}, {0x555, 0xA0}, {0x1239, 0x00}},
       0x1239, 0xF0},
      {"plain_write_does_nothing", {{0x123A, 0x00}}, 0x123A, 0xF0},
  };
  for (const Case& c : cases) {
    run(c.cycles);
    EXPECT_EQ(chip.read(c.offset), c.expected) << c.name;
  }
}

// A 39SF0x0-class chip decodes A0-A14: only 0x5555/0x2AAA unlock it.
TEST_F(FlashChipTest, FifteenAddressBitsTakeOnlyTheLongUnlockAddresses) {
  chip.set_command_address_bits(15);
  run(program(0x1240, 0x00));
  EXPECT_EQ(chip.read(0x1240), 0xF0) << "0x555/0x2AA are other addresses to this chip";
  run(program(0x1241, 0x00, 0x1D555, 0x0AAA));
  EXPECT_EQ(chip.read(0x1241), 0xF0) << "A13-A14 count";
  run(program(0x1242, 0x00, 0x5555, 0x2AAA));
  EXPECT_EQ(chip.read(0x1242), 0x00);
  run(program(0x1243, 0x00, 0x15555, 0x12AAA));
  EXPECT_EQ(chip.read(0x1243), 0x00) << "address lines above A14 do not";
}

TEST_F(FlashChipTest, ChipEraseShowsToggleStatusUntilItsTimeIsUp) {
  run(kChipErase);
  const uint8_t first = chip.read(0x10);
  const uint8_t second = chip.read(0x10);
  EXPECT_NE(first, 0xFF);
  EXPECT_NE(second, 0xFF);
  EXPECT_EQ(first ^ second, 0x40) << "DQ6 toggles between reads";
  now += 99;
  EXPECT_NE(chip.read(0x1FFFF), 0xFF);
  run(program(0x10, 0x00));
  now += 1;
  for (uint32_t offset : {0u, 0x10u, 0x1FFFFu}) EXPECT_EQ(chip.read(offset), 0xFF) << offset;
  EXPECT_FALSE(chip.erasing());
}

TEST_F(FlashChipTest, SectorEraseClearsOnlyItsSector) {
  run({{0x555, 0xAA}, {0x2AA, 0x55}, {0x555, 0x80}, {0x555, 0xAA}, {0x2AA, 0x55}, {0x12345, 0x30}});
  now += 100;
  EXPECT_EQ(chip.read(0x10000), 0xFF);
  EXPECT_EQ(chip.read(0x1FFFF), 0xFF);
  EXPECT_EQ(chip.read(0x0FFFF), 0xF0);
}

TEST_F(FlashChipTest, ResetDoesNotCutAnEraseShort) {
  run(kChipErase);
  chip.reset();
  EXPECT_NE(chip.read(0), 0xFF);
  now += 100;
  EXPECT_EQ(chip.read(0), 0xFF);
}

TEST(FlashChip, MaskRomIgnoresCommands) {
  uint64_t now = 0;
  sim::Clock clock = [&] { return now; };
  sim::FlashChip rom(std::vector<uint8_t>(0x8000, 0x5A), false, 0, &clock);
  for (const Cycle& c : kChipErase) rom.write(c.offset, c.value);
  for (const Cycle& c : program(0x100, 0x00)) rom.write(c.offset, c.value);
  EXPECT_EQ(rom.read(0), 0x5A);
  EXPECT_EQ(rom.read(0x100), 0x5A);
}

}  // namespace

// Software ID: the chip answers with its maker and device codes until a reset,
// by its class and size; mask ROM keeps answering with its contents.
TEST(FlashChip, SoftwareIdAnswersUntilReset) {
  struct Case {
    size_t size;
    int command_bits;  // 0: the default
    bool writeable;
    uint8_t at0, at1;
  };
  const Case cases[] = {
      {0x8000, 0, true, 0x01, 0x20},  {0x80000, 0, true, 0x01, 0xA4}, {0x20000, 15, true, 0xBF, 0xB5},
      {0x40000, 15, true, 0xBF, 0xB6}, {0x80000, 15, true, 0xBF, 0xB7}, {0x8000, 0, false, 0x5A, 0x5A},
  };
  uint64_t now = 0;
  sim::Clock clock = [&] { return now; };
  for (const Case& c : cases) {
    sim::FlashChip chip(std::vector<uint8_t>(c.size, 0x5A), c.writeable, 100, &clock);
    if (c.command_bits) chip.set_command_address_bits(c.command_bits);
    const uint32_t u1 = c.command_bits ? 0x5555 : 0x555, u2 = c.command_bits ? 0x2AAA : 0x2AA;
    chip.write(u1, 0xAA);
    chip.write(u2, 0x55);
    chip.write(u1, 0x90);
    EXPECT_EQ(chip.read(0x0), c.at0) << c.size;
    EXPECT_EQ(chip.read(0x1), c.at1) << c.size;
    EXPECT_EQ(chip.read(0x4001), c.at1) << "only A1-A0 choose what is answered";
    chip.write(0x0, 0xF0);
    EXPECT_EQ(chip.read(0x0), 0x5A) << "back in read mode";
    EXPECT_EQ(chip.read(0x1), 0x5A);
  }
}
