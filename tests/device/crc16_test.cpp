#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block_check.h"
#include "device/channel.h"

namespace {

uint16_t crc_of(const std::string& text) {
  return crc16(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

TEST(DeviceCrc16, KnownValues) {
  EXPECT_EQ(crc_of("123456789"), 0x31C3);
  EXPECT_EQ(crc_of(""), 0x0000);
  EXPECT_EQ(crc_of(std::string(1, '\0')), 0x0000);  // preset 0, no final XOR
  EXPECT_EQ(crc_of("A"), 0x58E5);
}

TEST(DeviceCrc16, AgreesWithBitwiseDefinitionOnEveryByteValue) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 1024; ++i) bytes.push_back(static_cast<uint8_t>(i * 151 + (i >> 3)));
  for (size_t length : {size_t{1}, size_t{2}, size_t{255}, size_t{510}, size_t{1024}}) {
    EXPECT_EQ(crc16(bytes.data(), length), bitwise_crc16_xmodem(bytes.data(), length)) << length;
  }
}

}  // namespace
