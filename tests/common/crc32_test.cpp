#include "common/crc32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Crc32, KnownValues) {
  struct Case {
    std::vector<uint8_t> data;
    uint32_t crc;
  } cases[] = {
      {{}, 0x00000000u},
      {{'1', '2', '3', '4', '5', '6', '7', '8', '9'}, 0xCBF43926u},
      {std::vector<uint8_t>(8192, 0xFF), 0xB4293435u},  // a blank cartridge's key
      {std::vector<uint8_t>(8192, 0x00), 0xD8F49994u},
  };
  for (const auto& c : cases) EXPECT_EQ(crc32(c.data.data(), c.data.size()), c.crc) << c.data.size();
}

TEST(Crc32, RunningChecksumEqualsWhole) {
  std::string text = "The quick brown fox jumps over the lazy dog, twice over.";
  uint32_t whole = crc32(text.data(), text.size());
  for (size_t cut = 0; cut <= text.size(); ++cut)
    EXPECT_EQ(crc32_update(crc32(text.data(), cut), text.data() + cut, text.size() - cut), whole) << cut;
}
