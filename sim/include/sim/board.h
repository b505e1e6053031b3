// A cartridge board: PRG and CHR memory (mask ROM, flash, CHR-RAM or a mix),
// optional PRG-RAM, and the mapper's registers that map them onto the CPU and
// PPU buses. Each mapper's model lives in sim/src/boards/ and is listed once in
// sim/src/boards/board_list.h; supported_mappers() names them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/flash_chip.h"

namespace sim {

enum class Mirroring : uint8_t { Horizontal, Vertical, FourScreen, OneScreenLower, OneScreenUpper };

// What the 16-byte iNES (or NES 2.0) header says about a cartridge.
struct NesHeader {
  int mapper = 0;
  int submapper = 0;         // NES 2.0 only; 0 otherwise
  bool nes2 = false;
  size_t prg_size = 0;       // bytes
  size_t chr_size = 0;       // bytes of CHR-ROM
  size_t chr_ram_size = 0;   // bytes of CHR-RAM (8 KB when an iNES image has no CHR-ROM)
  size_t prg_ram_size = 0;   // bytes of PRG-RAM without battery
  size_t prg_nvram_size = 0; // bytes of battery-backed PRG-RAM (8 KB for an iNES battery bit)
  bool battery = false;
  Mirroring mirroring = Mirroring::Horizontal;  // Horizontal, Vertical or FourScreen
  // Byte 6 bit 0 as it stands: beside the four-screen bit, some boards give it
  // a meaning of their own (UNROM 512: one-screen or four-screen).
  bool mirroring_bit = false;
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

// Which memory a bus address reaches, and where in it.
enum class Memory : uint8_t { None, PrgRom, PrgRam, ChrRom, ChrRam, Nametables, Internal };

struct BusTarget {
  Memory memory = Memory::None;
  uint32_t offset = 0;   // wraps at the memory's size
  bool writable = false; // RAM that takes writes (ROM and flash are written otherwise)
};

class Board {
 public:
  virtual ~Board() = default;

  // The registers' power-on state; flash chips leave any command sequence.
  // Memory contents are kept.
  void reset();

  // CPU bus. Reads and writes from 0x4020 up reach the board: its registers
  // (write_register at 0x8000-0xFFFF, write_low below), then the memory that
  // cpu_target names. Lower addresses are the console's own and read as open bus.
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
  bool has_chr_rom() const { return chr_.size() != 0; }
  bool chr_is_ram() const { return !has_chr_rom(); }
  FlashChip& prg_chip() { return prg_; }
  FlashChip& chr_chip() { return chr_; }
  const std::vector<uint8_t>& prg() const { return prg_.contents(); }
  // CHR-ROM, or the CHR-RAM on a board without CHR-ROM.
  const std::vector<uint8_t>& chr() const { return has_chr_rom() ? chr_.contents() : chr_ram_; }
  std::vector<uint8_t>& chr_ram() { return chr_ram_; }
  std::vector<uint8_t>& prg_ram() { return prg_ram_; }
  const std::vector<uint8_t>& prg_ram() const { return prg_ram_; }
  // RAM inside the mapper chip itself (empty on most boards).
  virtual std::vector<uint8_t>& internal_ram() { return no_internal_ram_; }

  void set_clock(Clock clock) { clock_ = std::move(clock); }

 protected:
  Board(const NesHeader& header, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
        const CartridgeOptions& options);

  // The simple mapping most boards need: the offset in PRG of the byte the CPU
  // sees at `address` (0x8000-0xFFFF), and in CHR (ROM, or else RAM) of the byte
  // the PPU sees at `address` (0x0000-0x1FFF).
  virtual uint32_t prg_offset(uint16_t address) const { return address & 0x7FFFu; }
  virtual uint32_t chr_offset(uint16_t address) const { return address & 0x1FFFu; }
  // Boards that map other memories (RAM in the ROM area, ROM and RAM mixed in
  // CHR, banked PRG-RAM) override these instead. The default: PRG at
  // 0x8000-0xFFFF, the PRG-RAM at 0x6000-0x7FFF when present and enabled.
  virtual BusTarget cpu_target(uint16_t address) const;
  virtual BusTarget ppu_target(uint16_t address) const;
  virtual BusTarget nametable_target(uint16_t address) const;

  // CPU writes at 0x8000-0xFFFF (after any bus conflict) and at 0x4020-0x7FFF.
  virtual void write_register(uint16_t address, uint8_t value) = 0;
  virtual void write_low(uint16_t address, uint8_t value) {}
  // A register that answers a CPU read at `address` (0x4020 up); reading it may
  // change the board. False: the memory at cpu_target answers.
  virtual bool read_register(uint16_t address, uint8_t& value) { return false; }
  // Called after every CHR fetch, for boards that switch on what the PPU reads.
  virtual void after_chr_read(uint16_t address) {}
  // True for discrete boards whose ROM drives the data bus while a register is
  // written: the register gets the written value AND the ROM's byte.
  virtual bool bus_conflicts() const { return false; }

  virtual void reset_registers() = 0;
  virtual bool prg_ram_readable() const { return true; }
  virtual bool prg_ram_writable() const { return true; }

  uint32_t prg_banks(uint32_t bank_size) const;
  uint32_t chr_banks(uint32_t bank_size) const;
  // The target of a byte of the default nametable layout, for the given mirroring.
  BusTarget ciram_target(uint16_t address, Mirroring mirroring) const;

  uint8_t read_target(const BusTarget& target);
  // The board's clock, for chips on it that take time (set_clock replaces what
  // it returns).
  const Clock* clock() const { return &clock_; }
  void write_target(const BusTarget& target, uint8_t value);

  NesHeader header_;

 private:
  std::vector<uint8_t>* ram_of(Memory memory);

  Clock clock_;
  FlashChip prg_;
  FlashChip chr_;
  std::vector<uint8_t> chr_ram_;
  std::vector<uint8_t> prg_ram_;
  std::vector<uint8_t> nametables_;
  std::vector<uint8_t> no_internal_ram_;
  uint8_t palette_[32] = {};
};

// Builds the board that the iNES image names, in its power-on state. Null (with
// a reason) for an unusable image or an unsupported mapper.
std::unique_ptr<Board> make_board(const std::vector<uint8_t>& nes, const CartridgeOptions& options,
                                  std::string* error);

// The mapper numbers that make_board knows, ascending.
std::vector<int> supported_mappers();

}  // namespace sim
