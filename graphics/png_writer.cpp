#include "graphics/png_writer.h"

#include <algorithm>
#include <unordered_map>

#include "common/crc32.h"

namespace {

constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kColourIndexed = 3;
constexpr uint8_t kColourRgba = 6;
constexpr size_t kMaxPaletteEntries = 256;
constexpr size_t kMaxStoredBlock = 65535;
constexpr size_t kMaxDataChunk = size_t(1) << 20;
constexpr uint32_t kAdlerModulus = 65521;
// Sums of this many bytes cannot overflow 32 bits before the modulus is taken.
constexpr size_t kAdlerRun = 5552;

void put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void chunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t length) {
  put32(out, static_cast<uint32_t>(length));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + length);
  put32(out, crc32(out.data() + start, out.size() - start));
}

void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  chunk(out, type, data.data(), data.size());
}

uint32_t colour_key(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// The image's colours in order of first appearance, or an empty list when
// there are more than a palette can hold.
std::vector<uint32_t> distinct_colours(const RgbaImage& image) {
  std::vector<uint32_t> colours;
  std::unordered_map<uint32_t, size_t> seen;
  uint32_t last = 0;
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    const uint32_t key = colour_key(&image.pixels[i]);
    if (!colours.empty() && key == last) continue;  // runs of one colour are the rule
    last = key;
    if (seen.emplace(key, colours.size()).second) {
      if (colours.size() == kMaxPaletteEntries) return {};
      colours.push_back(key);
    }
  }
  return colours;
}

int bits_for(size_t colours) {
  if (colours <= 2) return 1;
  if (colours <= 4) return 2;
  if (colours <= 16) return 4;
  return 8;
}

// Scanlines as PNG filters them: a filter byte (0, none) before each row.
std::vector<uint8_t> indexed_rows(const RgbaImage& image, const std::vector<uint32_t>& colours, int bits) {
  std::unordered_map<uint32_t, uint8_t> index;
  for (size_t i = 0; i < colours.size(); ++i) index[colours[i]] = static_cast<uint8_t>(i);
  const size_t rowBytes = (static_cast<size_t>(image.width) * static_cast<size_t>(bits) + 7) / 8;
  std::vector<uint8_t> rows((rowBytes + 1) * static_cast<size_t>(image.height), 0);
  const uint8_t* pixel = image.pixels.data();
  uint32_t lastKey = colour_key(pixel);
  uint8_t lastIndex = index[lastKey];
  for (int y = 0; y < image.height; ++y) {
    uint8_t* row = &rows[static_cast<size_t>(y) * (rowBytes + 1) + 1];
    for (int x = 0; x < image.width; ++x, pixel += 4) {
      const uint32_t key = colour_key(pixel);
      if (key != lastKey) {
        lastKey = key;
        lastIndex = index[key];
      }
      // Pixels fill each byte from its high bits down.
      const size_t bit = static_cast<size_t>(x) * static_cast<size_t>(bits);
      row[bit / 8] |= static_cast<uint8_t>(lastIndex << (8 - bits - static_cast<int>(bit % 8)));
    }
  }
  return rows;
}

std::vector<uint8_t> rgba_rows(const RgbaImage& image) {
  const size_t rowBytes = static_cast<size_t>(image.width) * 4;
  std::vector<uint8_t> rows;
  rows.reserve((rowBytes + 1) * static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    rows.push_back(0);
    const auto start = image.pixels.begin() + static_cast<long>(static_cast<size_t>(y) * rowBytes);
    rows.insert(rows.end(), start, start + static_cast<long>(rowBytes));
  }
  return rows;
}

// A zlib stream of stored blocks: no compression, valid everywhere.
std::vector<uint8_t> zlib_stored(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out = {0x78, 0x01};  // deflate, 32 KB window; no dictionary
  size_t at = 0;
  do {
    const size_t length = std::min(kMaxStoredBlock, data.size() - at);
    const bool last = at + length == data.size();
    out.push_back(last ? 1 : 0);  // BFINAL, and BTYPE 00: stored
    out.push_back(static_cast<uint8_t>(length));
    out.push_back(static_cast<uint8_t>(length >> 8));
    out.push_back(static_cast<uint8_t>(~length));
    out.push_back(static_cast<uint8_t>(~length >> 8));
    out.insert(out.end(), data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + length));
    at += length;
  } while (at < data.size());
  put32(out, adler32(data.data(), data.size()));
  return out;
}

}  // namespace

uint32_t adler32(const uint8_t* data, size_t length) {
  uint32_t a = 1, b = 0;
  while (length > 0) {
    const size_t run = std::min(length, kAdlerRun);
    for (size_t i = 0; i < run; ++i) {
      a += data[i];
      b += a;
    }
    a %= kAdlerModulus;
    b %= kAdlerModulus;
    data += run;
    length -= run;
  }
  return (b << 16) | a;
}

std::vector<uint8_t> encode_png(const RgbaImage& image) {
  if (image.empty()) return {};
  const std::vector<uint32_t> colours = distinct_colours(image);
  const bool indexed = !colours.empty();
  const int bits = indexed ? bits_for(colours.size()) : 8;

  std::vector<uint8_t> png(std::begin(kSignature), std::end(kSignature));
  std::vector<uint8_t> header;
  put32(header, static_cast<uint32_t>(image.width));
  put32(header, static_cast<uint32_t>(image.height));
  header.push_back(static_cast<uint8_t>(bits));
  header.push_back(indexed ? kColourIndexed : kColourRgba);
  header.insert(header.end(), {0, 0, 0});  // deflate, adaptive filters, no interlace
  chunk(png, "IHDR", header);

  if (indexed) {
    std::vector<uint8_t> palette, alpha;
    for (uint32_t c : colours) {
      palette.insert(palette.end(), {uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8)});
      alpha.push_back(static_cast<uint8_t>(c));
    }
    chunk(png, "PLTE", palette);
    if (std::any_of(alpha.begin(), alpha.end(), [](uint8_t a) { return a != 0xFF; })) chunk(png, "tRNS", alpha);
  }
  // A chunk's length must stay below 2^31; readers also like them smaller.
  const std::vector<uint8_t> stream = zlib_stored(indexed ? indexed_rows(image, colours, bits) : rgba_rows(image));
  for (size_t at = 0; at < stream.size(); at += kMaxDataChunk)
    chunk(png, "IDAT", stream.data() + at, std::min(kMaxDataChunk, stream.size() - at));
  chunk(png, "IEND", {});
  return png;
}
