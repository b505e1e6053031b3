// The initial tables the cipher carries are pi's fractional hex digits: checked
// here by an independent Bailey–Borwein–Plouffe digit extraction.
#include <gtest/gtest.h>

#include <cmath>

#include "device/blowfish.h"

namespace {

uint64_t power_mod_16(uint64_t exponent, uint64_t modulus) {
  uint64_t result = 1 % modulus, base = 16 % modulus;
  while (exponent) {
    if (exponent & 1) result = result * base % modulus;
    base = base * base % modulus;
    exponent >>= 1;
  }
  return result;
}

// Fractional part of sum over k of 16^(d-k) / (8k + j).
long double series(int j, uint64_t d) {
  long double sum = 0;
  for (uint64_t k = 0; k <= d; ++k) {
    const uint64_t denominator = 8 * k + j;
    sum += static_cast<long double>(power_mod_16(d - k, denominator)) / denominator;
    sum -= std::floor(sum);
  }
  long double term = 1;
  for (uint64_t k = d + 1; k <= d + 24; ++k) {
    term /= 16;
    sum += term / (8 * k + j);
  }
  return sum - std::floor(sum);
}

// Hex digits d+1 .. d+4 of pi's fraction (d counts digits already passed).
uint32_t four_digits_at(uint64_t d) {
  long double x = 4 * series(1, d) - 2 * series(4, d) - series(5, d) - series(6, d);
  x -= std::floor(x);
  return static_cast<uint32_t>(x * 65536.0L);
}

uint32_t word_at(size_t word) {
  return four_digits_at(8 * word) << 16 | four_digits_at(8 * word + 4);
}

TEST(DeviceBlowfishTables, PArrayIsTheFirst18WordsOfPi) {
  for (size_t i = 0; i < 18; ++i) EXPECT_EQ(Blowfish::initial_p()[i], word_at(i)) << "P[" << i << "]";
}

TEST(DeviceBlowfishTables, SBoxesContinueThePiDigits) {
  // A sample across all four boxes, including each box's first and last word.
  for (int box = 0; box < 4; ++box) {
    for (size_t i = 0; i < 256; i = i == 255 ? 256 : std::min<size_t>(i + 9, 255)) {
      EXPECT_EQ(Blowfish::initial_s(box)[i], word_at(18 + 256 * box + i)) << "S" << box << "[" << i << "]";
    }
  }
}

}  // namespace
