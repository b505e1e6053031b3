#include "sim/board.h"

#include <algorithm>

#include "boards/boards.h"

namespace sim {

namespace {
constexpr size_t kHeaderSize = 16;
constexpr size_t kTrainerSize = 512;
constexpr size_t kChrRamSize = 0x2000;
constexpr size_t kPrgRamSize = 0x2000;

uint8_t open_bus(uint16_t address) { return static_cast<uint8_t>(address >> 8); }
}  // namespace

bool parse_nes_header(const uint8_t* data, size_t size, NesHeader& header, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (size < kHeaderSize || data[0] != 'N' || data[1] != 'E' || data[2] != 'S' || data[3] != 0x1A)
    return fail("not an iNES image");
  header = NesHeader{};
  header.prg_size = size_t{data[4]} * 0x4000;
  header.chr_size = size_t{data[5]} * 0x2000;
  header.mapper = (data[6] >> 4) | (data[7] & 0xF0);
  // Old images carry text in bytes 7-15 ("DiskDude!"); outside NES 2.0 headers,
  // anything in bytes 12-15 means byte 7 is not a mapper nibble.
  const bool nes2 = (data[7] & 0x0C) == 0x08;
  if (!nes2 && (data[12] | data[13] | data[14] | data[15]) != 0) header.mapper = data[6] >> 4;
  header.battery = (data[6] & 0x02) != 0;
  header.trainer = (data[6] & 0x04) != 0;
  if (data[6] & 0x08)
    header.mirroring = Mirroring::FourScreen;
  else
    header.mirroring = (data[6] & 0x01) ? Mirroring::Vertical : Mirroring::Horizontal;
  if (header.prg_size == 0) return fail("the image has no PRG");
  const size_t needed = kHeaderSize + (header.trainer ? kTrainerSize : 0) + header.prg_size + header.chr_size;
  if (size < needed) return fail("the image is shorter than its header announces");
  return true;
}

Board::Board(const NesHeader& header, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
             const CartridgeOptions& options)
    : header_(header),
      clock_(steady_clock_ms()),
      prg_(std::move(prg), options.writeable, options.erase_ms, &clock_),
      chr_(std::move(chr), options.writeable && header.chr_size != 0, options.erase_ms, &clock_),
      prg_ram_(header.battery ? kPrgRamSize : 0, 0),
      nametables_(header.mirroring == Mirroring::FourScreen ? 0x1000 : 0x800, 0) {}

void Board::reset() {
  prg_.reset();
  chr_.reset();
  reset_registers();
}

uint32_t Board::prg_banks(uint32_t bank_size) const {
  return std::max<uint32_t>(1, static_cast<uint32_t>(prg_.size() / bank_size));
}

uint32_t Board::chr_banks(uint32_t bank_size) const {
  return std::max<uint32_t>(1, static_cast<uint32_t>(chr_.size() / bank_size));
}

uint8_t Board::cpu_read(uint16_t address) {
  if (address >= 0x8000) return prg_.read(prg_offset(address));
  if (address >= 0x6000 && !prg_ram_.empty() && prg_ram_readable())
    return prg_ram_[(address - 0x6000) % prg_ram_.size()];
  return open_bus(address);
}

void Board::cpu_write(uint16_t address, uint8_t value) {
  if (address >= 0x8000) {
    write_register(address, value);
  } else if (address >= 0x6000 && !prg_ram_.empty() && prg_ram_writable()) {
    prg_ram_[(address - 0x6000) % prg_ram_.size()] = value;
  }
}

void Board::cpu_write_flash(uint16_t address, uint8_t value) {
  if (address >= 0x8000) prg_.write(prg_offset(address), value);
}

uint32_t Board::nametable_offset(uint16_t address) const {
  const uint32_t index = (address - 0x2000) & 0xFFF;
  const uint32_t table = index / 0x400;
  uint32_t page = 0;
  switch (mirroring()) {
    case Mirroring::Horizontal: page = table >> 1; break;
    case Mirroring::Vertical: page = table & 1; break;
    case Mirroring::FourScreen: page = nametables_.size() == 0x1000 ? table : table & 1; break;
    case Mirroring::OneScreenLower: page = 0; break;
    case Mirroring::OneScreenUpper: page = 1; break;
  }
  return page * 0x400 + (index & 0x3FF);
}

static uint32_t palette_index(uint16_t address) {
  uint32_t index = address & 0x1F;
  // The backdrop entries of the sprite palettes are those of the background.
  if ((index & 0x13) == 0x10) index &= 0x0F;
  return index;
}

uint8_t Board::ppu_read(uint16_t address) {
  address &= 0x3FFF;
  if (address < 0x2000) return chr_.read(chr_offset(address));
  if (address < 0x3F00) return nametables_[nametable_offset(address)];
  return palette_[palette_index(address)];
}

void Board::ppu_write(uint16_t address, uint8_t value) {
  address &= 0x3FFF;
  if (address < 0x2000) {
    if (chr_is_ram())
      chr_.contents()[chr_offset(address) % chr_.size()] = value;
    else
      chr_.write(chr_offset(address), value);
  } else if (address < 0x3F00) {
    nametables_[nametable_offset(address)] = value;
  } else {
    palette_[palette_index(address)] = value;
  }
}

std::unique_ptr<Board> make_board(const std::vector<uint8_t>& nes, const CartridgeOptions& options,
                                  std::string* error) {
  NesHeader header;
  if (!parse_nes_header(nes.data(), nes.size(), header, error)) return nullptr;
  const size_t prg_start = kHeaderSize + (header.trainer ? kTrainerSize : 0);
  std::vector<uint8_t> prg(nes.begin() + prg_start, nes.begin() + prg_start + header.prg_size);
  std::vector<uint8_t> chr;
  if (header.chr_size)
    chr.assign(nes.begin() + prg_start + header.prg_size,
               nes.begin() + prg_start + header.prg_size + header.chr_size);
  else
    chr.assign(kChrRamSize, 0);
  if (options.blank) {
    std::fill(prg.begin(), prg.end(), 0xFF);
    std::fill(chr.begin(), chr.end(), 0xFF);
  }
  std::unique_ptr<Board> board;
  switch (header.mapper) {
    case 0: board = make_nrom(header, std::move(prg), std::move(chr), options); break;
    case 1: board = make_mmc1(header, std::move(prg), std::move(chr), options); break;
    case 2: board = make_uxrom(header, std::move(prg), std::move(chr), options); break;
    case 3: board = make_cnrom(header, std::move(prg), std::move(chr), options); break;
    case 4: board = make_mmc3(header, std::move(prg), std::move(chr), options); break;
    case 7: board = make_axrom(header, std::move(prg), std::move(chr), options); break;
    default:
      if (error) *error = "mapper " + std::to_string(header.mapper) + " is not supported";
      return nullptr;
  }
  board->reset();
  return board;
}

}  // namespace sim
