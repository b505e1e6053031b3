// Synthetic iNES images for tests and demos: every 8 KB bank of PRG and CHR is
// filled with a pattern that differs from bank to bank and from byte to byte,
// so a wrong bank or a wrong offset never reads back as the right one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/board.h"

namespace sim {

struct TestRomSpec {
  int mapper = 0;
  size_t prg_kb = 32;       // multiple of 16
  size_t chr_kb = 8;        // multiple of 8; 0 for CHR-RAM
  bool battery = false;     // alone, in an iNES header: 8 KB of battery PRG-RAM
  Mirroring mirroring = Mirroring::Horizontal;  // Horizontal, Vertical or FourScreen
  uint8_t pattern = 0;      // varies the contents between images of the same shape

  // NES 2.0 fields; any of them set (or nes2) makes the header NES 2.0, whose
  // RAM sizes are then exactly these (powers of two from 128 bytes, or 0).
  bool nes2 = false;
  int submapper = 0;
  size_t prg_ram = 0;       // bytes of PRG-RAM without battery
  size_t prg_nvram = 0;     // bytes of battery-backed PRG-RAM
  size_t chr_ram = 0;       // bytes of CHR-RAM, beside or instead of CHR-ROM (8 KB when neither is given)
  bool is_nes2() const {
    return nes2 || submapper || prg_ram || prg_nvram || chr_ram || mapper > 255 || prg_kb / 16 > 255 || chr_kb / 8 > 255;
  }
};

// The NES 2.0 code of a RAM size (64 << code bytes), or -1 when the size has none.
int nes2_ram_code(size_t bytes);

// The byte at `offset` of PRG (chr false) or CHR (chr true) of an image made from `shape`.
uint8_t test_rom_byte(const TestRomSpec& shape, bool chr, size_t offset);

// 16-byte header, then PRG and CHR.
std::vector<uint8_t> make_test_rom(const TestRomSpec& shape);

// Changes the 4 bytes at `at` (at + 4 <= length) so that the CRC-32 of the
// `length` bytes at `data` becomes `crc`: a synthetic image can carry the
// checksums of a real cartridge.
void forge_crc(uint8_t* data, size_t length, size_t at, uint32_t crc);

// Changes 4 bytes of the last 8 KB of PRG (bytes 0x1000-0x1003 of that bank) so
// that the bank's CRC-32 becomes `crc`. False when the image has no complete PRG.
bool forge_last_prg_bank_crc(std::vector<uint8_t>& nes, uint32_t crc);

}  // namespace sim
