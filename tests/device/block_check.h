// An independent, bit-at-a-time CRC-16/XMODEM to check the table-driven one and
// the check values written into command blocks.
#pragma once

#include <cstddef>
#include <cstdint>

inline uint16_t bitwise_crc16_xmodem(const uint8_t* data, size_t length) {
  uint16_t crc = 0;
  for (size_t i = 0; i < length; ++i) {
    for (int bit = 7; bit >= 0; --bit) {
      bool in = (data[i] >> bit) & 1;
      bool top = crc & 0x8000;
      crc = static_cast<uint16_t>(crc << 1);
      if (in != top) crc ^= 0x1021;
    }
  }
  return crc;
}

#include <vector>

// A command block as the dumper must receive it, built field by field.
inline std::vector<uint8_t> expected_block(uint8_t block_class, uint8_t opcode, uint16_t address, uint16_t length,
                                           const std::vector<uint8_t>& payload, uint8_t parameter = 0) {
  std::vector<uint8_t> block(512, 0);
  block[0] = 0x5A;
  block[1] = block_class;
  block[2] = opcode;
  block[3] = parameter;
  block[4] = static_cast<uint8_t>(address);
  block[5] = static_cast<uint8_t>(address >> 8);
  block[8] = static_cast<uint8_t>(length);
  block[9] = static_cast<uint8_t>(length >> 8);
  for (size_t i = 0; i < payload.size(); ++i) block[12 + i] = payload[i];
  uint16_t check = bitwise_crc16_xmodem(block.data(), 510);
  block[510] = static_cast<uint8_t>(check >> 8);
  block[511] = static_cast<uint8_t>(check);
  return block;
}

inline std::vector<uint8_t> concat(const std::vector<std::vector<uint8_t>>& blocks) {
  std::vector<uint8_t> all;
  for (const auto& b : blocks) all.insert(all.end(), b.begin(), b.end());
  return all;
}
