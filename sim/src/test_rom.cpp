#include "sim/test_rom.h"

#include <algorithm>

#include <common/crc32.h>

namespace sim {

namespace {
constexpr size_t kHeaderSize = 16;
constexpr size_t kBankSize = 0x2000;
constexpr size_t kForgeOffset = 0x1000;  // inside the last 8 KB bank

uint32_t reverse_crc_step(uint32_t crc) {
  // One step of the reflected CRC-32 run backwards: the top bit tells whether
  // the polynomial was folded in.
  for (int i = 0; i < 8; ++i) crc = (crc & 0x80000000u) ? ((crc ^ 0xEDB88320u) << 1) | 1 : crc << 1;
  return crc;
}
}  // namespace

int nes2_ram_code(size_t bytes) {
  if (bytes == 0) return 0;
  for (int code = 1; code < 15; ++code)
    if ((size_t{64} << code) == bytes) return code;
  return -1;
}

uint8_t test_rom_byte(const TestRomSpec& shape, bool chr, size_t offset) {
  const size_t bank = offset / kBankSize;
  const size_t in_bank = offset % kBankSize;
  // The first two bytes of each bank name it outright; the rest mixes the bank
  // number, the memory and the offset so no two banks are alike anywhere.
  if (in_bank == 0) return static_cast<uint8_t>(bank);
  if (in_bank == 1) return chr ? 0xC0 : 0x90;
  const uint32_t mixed = static_cast<uint32_t>(in_bank * 7 + (in_bank >> 8) * 13 + bank * 0x65 +
                                               (chr ? 0x3B : 0) + shape.pattern * 0x1D);
  return static_cast<uint8_t>(mixed ^ (mixed >> 8));
}

std::vector<uint8_t> make_test_rom(const TestRomSpec& shape) {
  const size_t prg = shape.prg_kb * 1024;
  const size_t chr = shape.chr_kb * 1024;
  std::vector<uint8_t> nes(kHeaderSize + prg + chr, 0);
  nes[0] = 'N';
  nes[1] = 'E';
  nes[2] = 'S';
  nes[3] = 0x1A;
  nes[4] = static_cast<uint8_t>(shape.prg_kb / 16);
  nes[5] = static_cast<uint8_t>(shape.chr_kb / 8);
  uint8_t flags6 = static_cast<uint8_t>((shape.mapper & 0x0F) << 4);
  if (shape.mirroring == Mirroring::Vertical) flags6 |= 0x01;
  if (shape.battery) flags6 |= 0x02;
  if (shape.mirroring == Mirroring::FourScreen) flags6 |= 0x08;
  nes[6] = flags6;
  nes[7] = static_cast<uint8_t>(shape.mapper & 0xF0);
  if (shape.is_nes2()) {
    nes[7] |= 0x08;
    nes[8] = static_cast<uint8_t>(((shape.mapper >> 8) & 0x0F) | (shape.submapper << 4));
    nes[9] = static_cast<uint8_t>(((shape.prg_kb / 16) >> 8 & 0x0F) | ((shape.chr_kb / 8) >> 8 & 0x0F) << 4);
    const size_t chr_ram = shape.chr_ram ? shape.chr_ram : (shape.chr_kb == 0 ? 0x2000 : 0);
    nes[10] = static_cast<uint8_t>(std::max(0, nes2_ram_code(shape.prg_ram)) |
                                   std::max(0, nes2_ram_code(shape.prg_nvram)) << 4);
    nes[11] = static_cast<uint8_t>(std::max(0, nes2_ram_code(chr_ram)));
  }
  for (size_t i = 0; i < prg; ++i) nes[kHeaderSize + i] = test_rom_byte(shape, false, i);
  for (size_t i = 0; i < chr; ++i) nes[kHeaderSize + prg + i] = test_rom_byte(shape, true, i);
  return nes;
}

void forge_crc(uint8_t* data, size_t length, size_t at, uint32_t crc) {
  // Register state before the 4 bytes, running forward from the start.
  const uint32_t before = ~crc32(data, at);
  // Register state needed after them: run the tail backwards from the target.
  uint32_t after = ~crc;
  for (size_t i = length; i-- > at + 4;) {
    after = reverse_crc_step(after);
    after ^= data[i];
  }
  // The state after 4 bytes b is T^4(before ^ b) (little-endian b); invert the
  // four table steps on the target state and recover b.
  uint32_t state = after;
  for (int i = 0; i < 4; ++i) state = reverse_crc_step(state);
  const uint32_t word = state ^ before;
  for (int i = 0; i < 4; ++i) data[at + i] = static_cast<uint8_t>(word >> (8 * i));
}

bool forge_last_prg_bank_crc(std::vector<uint8_t>& nes, uint32_t crc) {
  NesHeader header;
  if (!parse_nes_header(nes.data(), nes.size(), header, nullptr) || header.prg_size < kBankSize) return false;
  const size_t prg_start = kHeaderSize + (header.trainer ? 512 : 0);
  forge_crc(nes.data() + prg_start + header.prg_size - kBankSize, kBankSize, kForgeOffset, crc);
  return true;
}

}  // namespace sim
