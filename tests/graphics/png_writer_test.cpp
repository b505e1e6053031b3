// PNG files from the writer, read back by Qt's PNG reader: every kind of
// picture it chooses an encoding for comes back pixel for pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <random>

#include "graphics/png_writer.h"

namespace {

RgbaImage picture(int width, int height, const std::vector<Rgba>& colours, unsigned seed) {
  RgbaImage image;
  image.width = width;
  image.height = height;
  std::mt19937 random(seed);
  for (int i = 0; i < width * height; ++i) {
    const Rgba& c = colours[random() % colours.size()];
    image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
  }
  return image;
}

std::vector<Rgba> colour_set(size_t count, uint8_t alpha) {
  std::vector<Rgba> colours;
  for (size_t i = 0; i < count; ++i)
    colours.push_back({static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13), static_cast<uint8_t>(i * 29),
                       i == 0 ? alpha : uint8_t(255)});
  return colours;
}

}  // namespace

TEST(PngWriter, QtReadsBackEveryPixel) {
  const struct {
    const char* name;
    RgbaImage image;
  } cases[] = {
      {"two colours: 1 bit", picture(13, 5, colour_set(2, 255), 1)},
      {"four colours: 2 bits", picture(256, 128, colour_set(4, 255), 2)},
      {"five with a transparent one: 4 bits", picture(37, 9, colour_set(5, 0), 3)},
      {"200 colours: 8 bits", picture(300, 40, colour_set(200, 255), 4)},
      {"more than a palette holds: RGBA", picture(64, 64, colour_set(300, 128), 5)},
      // More than one stored block (65535 bytes) and more than one data chunk.
      {"taller than a chunk", picture(256, 4200, colour_set(4, 255), 6)},
      {"one pixel", picture(1, 1, colour_set(1, 255), 7)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> png = encode_png(c.image);
    QImage read;
    ASSERT_TRUE(read.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
    ASSERT_EQ(read.width(), c.image.width);
    ASSERT_EQ(read.height(), c.image.height);
    const QImage rgba = read.convertToFormat(QImage::Format_RGBA8888);
    int wrong = 0;
    for (int y = 0; y < c.image.height; ++y)
      for (int x = 0; x < c.image.width; ++x) {
        const Rgba want = c.image.at(x, y);
        const uchar* got = rgba.constScanLine(y) + x * 4;
        // A fully transparent pixel's colour is not kept by every reader.
        const bool same = want.a == 0 ? got[3] == 0
                                      : got[0] == want.r && got[1] == want.g && got[2] == want.b && got[3] == want.a;
        if (!same) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(PngWriter, FewColoursMakeASmallFile) {
  // A tile sheet of 8 KB of CHR: 2 bits a pixel, so about as large as the CHR.
  const std::vector<uint8_t> png = encode_png(picture(256, 128, colour_set(4, 255), 8));
  EXPECT_LT(png.size(), 8192u + 1024u);
  EXPECT_TRUE(encode_png(RgbaImage{}).empty());
}

TEST(PngWriter, Adler32KnownValues) {
  const std::string wiki = "Wikipedia";
  EXPECT_EQ(adler32(reinterpret_cast<const uint8_t*>(wiki.data()), wiki.size()), 0x11E60398u);
  EXPECT_EQ(adler32(nullptr, 0), 1u);
  // Long enough that the sums must be reduced on the way.
  const std::vector<uint8_t> ones(100000, 0xFF);
  uint64_t a = 1, b = 0;
  for (uint8_t byte : ones) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  EXPECT_EQ(adler32(ones.data(), ones.size()), static_cast<uint32_t>((b << 16) | a));
}
