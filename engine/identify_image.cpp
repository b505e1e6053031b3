#include "engine/identify_image.h"

#include <cstdint>
#include <fstream>
#include <iterator>

#include "common/crc32.h"

namespace {

constexpr size_t kHeaderSize = 16;
constexpr size_t kTrainerSize = 512;
constexpr size_t kPrgUnit = 16384;
constexpr size_t kChrUnit = 8192;

bool is_nes2(const std::vector<uint8_t>& h) { return (h[7] & 0x0C) == 0x08; }

// NES 2.0 stores a size either as a unit count with four more bits in byte 9,
// or, when those bits are all set, as 2^E x (2M + 1) bytes.
size_t rom_size(uint8_t low, uint8_t high, size_t unit, bool nes2) {
  if (!nes2) return low * unit;
  if (high != 0x0F) return ((size_t(high) << 8) | low) * unit;
  const unsigned exponent = low >> 2;
  if (exponent > 30) return SIZE_MAX;
  return (size_t(1) << exponent) * ((low & 3) * 2 + 1);
}

}  // namespace

ImageProblem read_ines_layout(const std::vector<uint8_t>& image, InesLayout* layout) {
  if (image.size() < kHeaderSize || image[0] != 'N' || image[1] != 'E' || image[2] != 'S' || image[3] != 0x1A)
    return ImageProblem::NotInes;
  const bool nes2 = is_nes2(image);
  layout->mapper = (image[7] & 0xF0) | (image[6] >> 4);
  if (nes2) layout->mapper |= (image[8] & 0x0F) << 8;
  const size_t prg = rom_size(image[4], image[9] & 0x0F, kPrgUnit, nes2);
  const size_t chr = rom_size(image[5], image[9] >> 4, kChrUnit, nes2);
  layout->battery = (image[6] & 0x02) != 0;
  layout->mirType = (image[6] & 0x08) ? 4 : (image[6] & 0x01) ? 0 : 1;

  layout->prgStart = kHeaderSize + ((image[6] & 0x04) ? kTrainerSize : 0);
  if (prg == 0 || prg == SIZE_MAX || chr == SIZE_MAX || layout->prgStart + prg + chr > image.size() ||
      prg > INT32_MAX || chr > INT32_MAX)
    return ImageProblem::Truncated;
  layout->prgSize = static_cast<int>(prg);
  layout->chrSize = static_cast<int>(chr);
  return ImageProblem::None;
}

ImageProblem identify_image_bytes(const std::vector<uint8_t>& image, const CartridgeTables& tables,
                                  ImageIdentity* id) {
  const ImageProblem problem = read_ines_layout(image, id);
  if (problem != ImageProblem::None) return problem;
  const size_t prg = static_cast<size_t>(id->prgSize);
  const size_t chr = static_cast<size_t>(id->chrSize);

  const uint8_t* prgData = image.data() + id->prgStart;
  id->prgCRC = crc32(prgData, prg);
  id->chrCRC = crc32(prgData + prg, chr);
  const size_t keyLength = prg < size_t(kKeyLength) ? prg : size_t(kKeyLength);
  id->key = crc32(prgData + prg - keyLength, keyLength);

  // As a dump's verification has it: a CRC-32 names contents of one length only in practice.
  const CartridgeRecord* known = find_by_content_in(tables, id->prgCRC, id->chrCRC);
  if (known && known->prgSize == prg && known->chrSize == chr) id->sameContent = known;
  id->keyInfo = CartridgeInfo{};
  id->keyFound = find_cartridge_in(tables, id->key, &id->keyInfo) != 0;
  return ImageProblem::None;
}

ImageProblem identify_image(const std::string& path, const CartridgeTables& tables, ImageIdentity* identity) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return ImageProblem::Unreadable;
  const std::vector<uint8_t> image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return ImageProblem::Unreadable;
  return identify_image_bytes(image, tables, identity);
}
