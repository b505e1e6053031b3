// A cartridge board: PRG and CHR memory (mask ROM, flash, or CHR-RAM), optional
// PRG-RAM, and the mapper's registers that map them onto the CPU and PPU buses.
// Supported mappers: 0 NROM, 1 MMC1, 2 UxROM, 3 CNROM, 4 MMC3, 7 AxROM.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/flash_chip.h"

namespace sim {

enum class Mirroring : uint8_t { Horizontal, Vertical, FourScreen, OneScreenLower, OneScreenUpper };

// What the 16-byte iNES header says about a cartridge.
struct NesHeader {
  int mapper = 0;
  size_t prg_size = 0;      // bytes
  size_t chr_size = 0;      // bytes of CHR-ROM; 0 means the board has 8 KB of CHR-RAM
  bool battery = false;
  Mirroring mirroring = Mirroring::Horizontal;  // Horizontal, Vertical or FourScreen
  bool trainer = false;
};

// False (with a reason) when the bytes are not an iNES image or are shorter
// than the header announces.
bool parse_nes_header(const uint8_t* data, size_t size, NesHeader& header, std::string* error);

struct CartridgeOptions {
  bool writeable = false;   // PRG and CHR-ROM are flash chips instead of mask ROM
  uint32_t erase_ms = 0;    // how long a flash erase keeps the chip busy
  bool blank = false;       // every PRG and CHR byte starts as 0xFF
};

class Board {
 public:
  virtual ~Board() = default;

  // The registers' power-on state; flash chips leave any command sequence.
  void reset();

  // CPU bus. Writes at 0x8000-0xFFFF reach the mapper's registers, at
  // 0x6000-0x7FFF the PRG-RAM (when present and enabled).
  uint8_t cpu_read(uint16_t address);
  void cpu_write(uint16_t address, uint8_t value);
  // A write cycle that reaches the PRG flash chip, through the current banking,
  // instead of the mapper's registers. Ignored below 0x8000.
  void cpu_write_flash(uint16_t address, uint8_t value);

  // PPU bus, 14 bits. 0x0000-0x1FFF is CHR (writes reach CHR-RAM, or the CHR
  // flash chip's command interface); 0x2000-0x3EFF the nametables as mirrored;
  // 0x3F00-0x3FFF palette RAM.
  uint8_t ppu_read(uint16_t address);
  void ppu_write(uint16_t address, uint8_t value);

  virtual Mirroring mirroring() const { return header_.mirroring; }

  const NesHeader& header() const { return header_; }
  bool writeable() const { return prg_.writeable(); }
  bool chr_is_ram() const { return header_.chr_size == 0; }
  FlashChip& prg_chip() { return prg_; }
  FlashChip& chr_chip() { return chr_; }
  const std::vector<uint8_t>& prg() const { return prg_.contents(); }
  const std::vector<uint8_t>& chr() const { return chr_.contents(); }
  std::vector<uint8_t>& prg_ram() { return prg_ram_; }
  const std::vector<uint8_t>& prg_ram() const { return prg_ram_; }

  void set_clock(Clock clock) { clock_ = std::move(clock); }

 protected:
  Board(const NesHeader& header, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
        const CartridgeOptions& options);

  // Offset in PRG of the byte the CPU sees at `address` (0x8000-0xFFFF).
  virtual uint32_t prg_offset(uint16_t address) const = 0;
  // Offset in CHR of the byte the PPU sees at `address` (0x0000-0x1FFF).
  virtual uint32_t chr_offset(uint16_t address) const = 0;
  virtual void write_register(uint16_t address, uint8_t value) = 0;
  virtual void reset_registers() = 0;
  virtual bool prg_ram_readable() const { return true; }
  virtual bool prg_ram_writable() const { return true; }

  uint32_t prg_banks(uint32_t bank_size) const;
  uint32_t chr_banks(uint32_t bank_size) const;

  NesHeader header_;

 private:
  uint32_t nametable_offset(uint16_t address) const;

  Clock clock_;
  FlashChip prg_;
  FlashChip chr_;
  std::vector<uint8_t> prg_ram_;
  std::vector<uint8_t> nametables_;
  uint8_t palette_[32] = {};
};

// Builds the board that the iNES image names, in its power-on state. Null (with
// a reason) for an unusable image or an unsupported mapper.
std::unique_ptr<Board> make_board(const std::vector<uint8_t>& nes, const CartridgeOptions& options,
                                  std::string* error);

}  // namespace sim
