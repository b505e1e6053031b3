// Blowfish (16 rounds, 64-bit blocks), keyed from the published initial tables.
// The flash scrambling of the channel uses one process-wide instance; the
// virtual dumper keeps its own to read what the tool sends.
#pragma once

#include <cstddef>
#include <cstdint>

class Blowfish {
 public:
  // Starts from the initial tables and runs the key schedule (1..56 key bytes).
  void set_key(const uint8_t* key, size_t length);

  void encipher(uint32_t& left, uint32_t& right) const;
  void decipher(uint32_t& left, uint32_t& right) const;

  // Blocks of 8 bytes whose two 32-bit halves are little-endian, in place.
  void encipher_le_blocks(uint8_t* data, size_t length) const;
  void decipher_le_blocks(uint8_t* data, size_t length) const;

  // The initial tables every key schedule starts from: P (18 words) and the
  // four S-boxes (256 words each), pi's fractional hex digits in order.
  static const uint32_t* initial_p();
  static const uint32_t* initial_s(int box);

 private:
  uint32_t f(uint32_t x) const;
  uint32_t p_[18];
  uint32_t s_[4][256];
};
