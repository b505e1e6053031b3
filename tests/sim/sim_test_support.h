// Helpers shared by the virtual dumper's tests.
#pragma once

#include <cstdint>
#include <vector>

#include <device/channel.h>

#include "sim/test_rom.h"

namespace simtest {

// A test image whose every 1 KB of PRG and CHR starts with its own 1 KB index
// (little-endian), so two bytes read at a slot tell which part of the chip is mapped there.
inline std::vector<uint8_t> indexed_rom(const sim::TestRomSpec& shape) {
  auto nes = sim::make_test_rom(shape);
  const size_t prg = shape.prg_kb * 1024;
  const size_t chr = shape.chr_kb * 1024;
  for (size_t at = 0; at < prg; at += 1024) {
    nes[16 + at] = static_cast<uint8_t>(at / 1024);
    nes[16 + at + 1] = static_cast<uint8_t>(at / 1024 >> 8);
  }
  for (size_t at = 0; at < chr; at += 1024) {
    nes[16 + prg + at] = static_cast<uint8_t>(at / 1024);
    nes[16 + prg + at + 1] = static_cast<uint8_t>(at / 1024 >> 8);
  }
  return nes;
}

// Writes the check value over bytes 0..509.
inline void seal(std::vector<uint8_t>& b) {
  const uint16_t check = crc16(b.data(), kBlockCheck);
  b[kBlockCheck] = static_cast<uint8_t>(check >> 8);
  b[kBlockCheck + 1] = static_cast<uint8_t>(check);
}

// One framed command block, as the tool would write it.
inline std::vector<uint8_t> block(uint8_t command_class, uint8_t opcode, uint32_t address = 0,
                                  uint32_t length = 0, std::vector<uint8_t> payload = {}) {
  std::vector<uint8_t> b(kBlockSize, 0);
  b[kBlockMarker] = kMarker;
  b[kBlockClass] = command_class;
  b[kBlockOpcode] = opcode;
  for (int i = 0; i < 4; ++i) {
    b[kBlockAddress + i] = static_cast<uint8_t>(address >> (8 * i));
    b[kBlockLength + i] = static_cast<uint8_t>(length >> (8 * i));
  }
  for (size_t i = 0; i < payload.size() && i < kBlockPayloadSize; ++i) b[kBlockPayload + i] = payload[i];
  seal(b);
  return b;
}

inline std::vector<uint8_t> cpu_write_block(uint16_t address, uint8_t value) {
  return block(kClassCartridge, OP_CPU_WRITE, address, 1, {value});
}

inline void append(std::vector<uint8_t>& request, const std::vector<uint8_t>& b) {
  request.insert(request.end(), b.begin(), b.end());
}

}  // namespace simtest
