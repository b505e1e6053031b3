// Blowfish against published test vectors, and the flash scrambling built on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "device/blowfish.h"
#include "device/flash_cipher.h"

namespace {

uint64_t from_hex(const char* hex) {
  return std::stoull(hex, nullptr, 16);
}

std::vector<uint8_t> key_bytes(const char* hex) {
  std::vector<uint8_t> key;
  for (size_t i = 0; hex[i] && hex[i + 1]; i += 2) key.push_back(static_cast<uint8_t>(std::stoul(std::string(hex + i, 2), nullptr, 16)));
  return key;
}

struct Vector {
  const char* key;
  const char* plain;
  const char* cipher;
};

// Published vectors for 8-byte keys, halves in the usual big-endian order.
const Vector kVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
    {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
    {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
};

TEST(DeviceBlowfish, PublishedVectorsBothWays) {
  for (const Vector& v : kVectors) {
    SCOPED_TRACE(v.key);
    Blowfish cipher;
    std::vector<uint8_t> key = key_bytes(v.key);
    cipher.set_key(key.data(), key.size());
    const uint64_t plain = from_hex(v.plain), expected = from_hex(v.cipher);
    uint32_t l = static_cast<uint32_t>(plain >> 32), r = static_cast<uint32_t>(plain);
    cipher.encipher(l, r);
    EXPECT_EQ((uint64_t{l} << 32) | r, expected);
    cipher.decipher(l, r);
    EXPECT_EQ((uint64_t{l} << 32) | r, plain);
  }
}

// The flash scrambling sees each half little-endian: a standard vector holds
// once the bytes of each 4-byte half are reversed on the way in and out.
TEST(DeviceFlashScrambling, MatchesVectorsWithHalvesByteReversed) {
  for (const Vector& v : kVectors) {
    SCOPED_TRACE(v.key);
    std::vector<uint8_t> key = key_bytes(v.key);
    set_flash_key(key.data());
    std::vector<uint8_t> block = key_bytes(v.plain), expected = key_bytes(v.cipher);
    std::reverse(block.begin(), block.begin() + 4);
    std::reverse(block.begin() + 4, block.end());
    std::reverse(expected.begin(), expected.begin() + 4);
    std::reverse(expected.begin() + 4, expected.end());
    scramble_payload(block.data(), 8);
    EXPECT_EQ(block, expected);
  }
}

TEST(DeviceFlashScrambling, RekeyingStartsFromTheInitialTables) {
  const uint8_t key_a[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const uint8_t key_b[8] = {8, 7, 6, 5, 4, 3, 2, 1};
  uint8_t first[16] = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80};
  uint8_t again[16];
  std::memcpy(again, first, sizeof again);

  set_flash_key(key_a);
  scramble_payload(first, 16);
  EXPECT_EQ(0, std::memcmp(first, first + 8, 8)) << "each block on its own, no chaining";
  set_flash_key(key_b);
  set_flash_key(key_a);
  scramble_payload(again, 16);
  EXPECT_EQ(0, std::memcmp(first, again, 16));

  Blowfish cipher;
  cipher.set_key(key_a, 8);
  cipher.decipher_le_blocks(again, 16);
  EXPECT_EQ(again[0], 0x10);
  EXPECT_EQ(again[15], 0x80);
}

}  // namespace
