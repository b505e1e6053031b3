// The blob's byte buffer: growth on write, bounded seeks and reads, resize
// cutting (never growing) and keeping the position inside, and the byte swaps.
#include <gtest/gtest.h>

#include <cstring>

#include "std_blob_buffer.h"

using sqstd_stream::BlobBuffer;

TEST(BlobBuffer, WritePastTheEndGrowsAndReadStopsAtTheEnd) {
  BlobBuffer b;
  b.fill_zero(2);
  ASSERT_EQ(b.seek(1, SQ_SEEK_SET), 0);
  EXPECT_EQ(b.write("xyz", 3), 3);
  EXPECT_EQ(b.len(), 4);
  EXPECT_TRUE(b.eos());
  ASSERT_EQ(b.seek(0, SQ_SEEK_SET), 0);
  char out[8] = {};
  EXPECT_EQ(b.read(out, 8), 4);
  EXPECT_EQ(std::memcmp(out, "\0xyz", 4), 0);
  EXPECT_EQ(b.read(out, 1), 0);
}

TEST(BlobBuffer, SeekStaysWithinTheBuffer) {
  BlobBuffer b;
  b.fill_zero(10);
  struct {
    SQInteger offset, origin, result, pos;
  } steps[] = {{4, SQ_SEEK_SET, 0, 4}, {2, SQ_SEEK_CUR, 0, 6},   {-1, SQ_SEEK_END, 0, 9},
               {0, SQ_SEEK_END, 0, 10}, {1, SQ_SEEK_END, -1, 10}, {-11, SQ_SEEK_CUR, -1, 10},
               {-1, SQ_SEEK_SET, -1, 10}, {0, 99, -1, 10}};
  for (const auto& s : steps) {
    EXPECT_EQ(b.seek(s.offset, s.origin), s.result) << s.offset << "/" << s.origin;
    EXPECT_EQ(b.tell(), s.pos) << s.offset << "/" << s.origin;
  }
}

TEST(BlobBuffer, ResizeCutsButNeverGrows) {
  BlobBuffer b;
  b.fill_zero(8);
  b.seek(0, SQ_SEEK_END);
  ASSERT_TRUE(b.resize(3));
  EXPECT_EQ(b.len(), 3);
  EXPECT_EQ(b.tell(), 3);
  // A larger size only makes room: the length stays until something is written.
  ASSERT_TRUE(b.resize(5));
  EXPECT_EQ(b.len(), 3);
  EXPECT_EQ(b.seek(1, SQ_SEEK_END), -1);
  EXPECT_EQ(b.write("ab", 2), 2);
  EXPECT_EQ(b.len(), 5);
  EXPECT_EQ(b.data()[4], 'b');
}

TEST(BlobBuffer, SwapsReverseWholeUnitsOnly) {
  BlobBuffer b;
  b.write("\x01\x02\x03\x04\x05", 5);
  b.swap2();
  EXPECT_EQ(std::memcmp(b.data(), "\x02\x01\x04\x03\x05", 5), 0);
  b.swap4();
  EXPECT_EQ(std::memcmp(b.data(), "\x03\x04\x01\x02\x05", 5), 0);
}

TEST(BlobBuffer, RefusesANegativeSizeAndKeepsItsBytes) {
  BlobBuffer b;
  b.fill_zero(4);
  EXPECT_FALSE(b.resize(-1));
  EXPECT_FALSE(b.fill_zero(-1));
  EXPECT_EQ(b.len(), 4);
}
