// Blowfish: 16 Feistel rounds over 64-bit blocks, key-dependent S-boxes.
#include "device/blowfish.h"

#include <cstring>

namespace {
#include "blowfish_tables.inc"

inline uint32_t load_le32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

inline void store_le32(uint8_t* bytes, uint32_t value) {
  bytes[0] = static_cast<uint8_t>(value);
  bytes[1] = static_cast<uint8_t>(value >> 8);
  bytes[2] = static_cast<uint8_t>(value >> 16);
  bytes[3] = static_cast<uint8_t>(value >> 24);
}
}  // namespace

const uint32_t* Blowfish::initial_p() {
  return kInitialP;
}

const uint32_t* Blowfish::initial_s(int box) {
  return kInitialS[box];
}

uint32_t Blowfish::f(uint32_t x) const {
  return ((s_[0][x >> 24] + s_[1][(x >> 16) & 0xFF]) ^ s_[2][(x >> 8) & 0xFF]) + s_[3][x & 0xFF];
}

void Blowfish::encipher(uint32_t& left, uint32_t& right) const {
  uint32_t l = left, r = right;
  for (int round = 0; round < 16; round += 2) {
    l ^= p_[round];
    r ^= f(l);
    r ^= p_[round + 1];
    l ^= f(r);
  }
  left = r ^ p_[17];
  right = l ^ p_[16];
}

void Blowfish::decipher(uint32_t& left, uint32_t& right) const {
  uint32_t l = left, r = right;
  for (int round = 17; round > 1; round -= 2) {
    l ^= p_[round];
    r ^= f(l);
    r ^= p_[round - 1];
    l ^= f(r);
  }
  left = r ^ p_[0];
  right = l ^ p_[1];
}

void Blowfish::set_key(const uint8_t* key, size_t length) {
  std::memcpy(p_, kInitialP, sizeof p_);
  std::memcpy(s_, kInitialS, sizeof s_);
  if (length == 0) return;
  // Key words are big-endian, the key bytes cycling as often as needed.
  size_t next = 0;
  for (uint32_t& word : p_) {
    uint32_t key_word = 0;
    for (int i = 0; i < 4; ++i) {
      key_word = key_word << 8 | key[next];
      next = next + 1 == length ? 0 : next + 1;
    }
    word ^= key_word;
  }
  uint32_t l = 0, r = 0;
  for (int i = 0; i < 18; i += 2) {
    encipher(l, r);
    p_[i] = l;
    p_[i + 1] = r;
  }
  for (auto& box : s_) {
    for (int i = 0; i < 256; i += 2) {
      encipher(l, r);
      box[i] = l;
      box[i + 1] = r;
    }
  }
}

void Blowfish::encipher_le_blocks(uint8_t* data, size_t length) const {
  for (size_t at = 0; at + 8 <= length; at += 8) {
    uint32_t l = load_le32(data + at), r = load_le32(data + at + 4);
    encipher(l, r);
    store_le32(data + at, l);
    store_le32(data + at + 4, r);
  }
}

void Blowfish::decipher_le_blocks(uint8_t* data, size_t length) const {
  for (size_t at = 0; at + 8 <= length; at += 8) {
    uint32_t l = load_le32(data + at), r = load_le32(data + at + 4);
    decipher(l, r);
    store_le32(data + at, l);
    store_le32(data + at + 4, r);
  }
}
