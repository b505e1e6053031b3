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

using BoardMaker = std::unique_ptr<Board> (*)(const NesHeader&, std::vector<uint8_t>, std::vector<uint8_t>,
                                               const CartridgeOptions&);
struct BoardEntry {
  int mapper;
  BoardMaker make;
};
constexpr BoardEntry kBoards[] = {
#define BOARD(mapper, maker) {mapper, make_##maker},
#include "boards/board_list.h"
#undef BOARD
};

const BoardMaker* maker_for(int mapper) {
  for (const auto& entry : kBoards)
    if (entry.mapper == mapper) return &entry.make;
  return nullptr;
}

// NES 2.0 sizes of RAM are 64 << n bytes, 0 for none.
size_t ram_size(uint8_t shift) { return shift == 0 ? 0 : size_t{64} << shift; }
}  // namespace

bool parse_nes_header(const uint8_t* data, size_t size, NesHeader& header, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (size < kHeaderSize || data[0] != 'N' || data[1] != 'E' || data[2] != 'S' || data[3] != 0x1A)
    return fail("not an iNES image");
  header = NesHeader{};
  header.nes2 = (data[7] & 0x0C) == 0x08;
  size_t prg_units = data[4];
  size_t chr_units = data[5];
  header.mapper = (data[6] >> 4) | (data[7] & 0xF0);
  // Old images carry text in bytes 7-15 ("DiskDude!"); outside NES 2.0 headers,
  // anything in bytes 12-15 means byte 7 is not a mapper nibble.
  if (!header.nes2 && (data[12] | data[13] | data[14] | data[15]) != 0) header.mapper = data[6] >> 4;
  header.battery = (data[6] & 0x02) != 0;
  header.trainer = (data[6] & 0x04) != 0;
  header.mirroring_bit = (data[6] & 0x01) != 0;
  if (data[6] & 0x08)
    header.mirroring = Mirroring::FourScreen;
  else
    header.mirroring = (data[6] & 0x01) ? Mirroring::Vertical : Mirroring::Horizontal;
  if (header.nes2) {
    header.mapper |= (data[8] & 0x0F) << 8;
    header.submapper = data[8] >> 4;
    // The exponent form of the size bytes (nibble 0xF) names sizes no board here has.
    if ((data[9] & 0x0F) == 0x0F || (data[9] >> 4) == 0x0F) return fail("the image's ROM sizes are not supported");
    prg_units |= static_cast<size_t>(data[9] & 0x0F) << 8;
    chr_units |= static_cast<size_t>(data[9] >> 4) << 8;
    header.prg_ram_size = ram_size(data[10] & 0x0F);
    header.prg_nvram_size = ram_size(data[10] >> 4);
    header.chr_ram_size = ram_size(data[11] & 0x0F) + ram_size(data[11] >> 4);
  } else {
    header.prg_nvram_size = header.battery ? kPrgRamSize : 0;
  }
  header.prg_size = prg_units * 0x4000;
  header.chr_size = chr_units * 0x2000;
  if (!header.nes2 && header.chr_size == 0) header.chr_ram_size = kChrRamSize;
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
      chr_(std::move(chr), options.writeable, options.erase_ms, &clock_),
      chr_ram_(header.chr_ram_size, 0),
      prg_ram_(header.prg_ram_size + header.prg_nvram_size, 0),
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
  const size_t size = has_chr_rom() ? chr_.size() : chr_ram_.size();
  return std::max<uint32_t>(1, static_cast<uint32_t>(size / bank_size));
}

BusTarget Board::cpu_target(uint16_t address) const {
  if (address >= 0x8000) return {Memory::PrgRom, prg_offset(address), false};
  if (address >= 0x6000 && !prg_ram_.empty() && prg_ram_readable())
    return {Memory::PrgRam, address - 0x6000u, prg_ram_writable()};
  return {};
}

BusTarget Board::ppu_target(uint16_t address) const {
  if (has_chr_rom()) return {Memory::ChrRom, chr_offset(address), false};
  return {Memory::ChrRam, chr_offset(address), true};
}

BusTarget Board::nametable_target(uint16_t address) const { return ciram_target(address, mirroring()); }

BusTarget Board::ciram_target(uint16_t address, Mirroring mirroring) const {
  const uint32_t index = (address - 0x2000u) & 0xFFF;
  const uint32_t table = index / 0x400;
  uint32_t page = 0;
  switch (mirroring) {
    case Mirroring::Horizontal: page = table >> 1; break;
    case Mirroring::Vertical: page = table & 1; break;
    case Mirroring::FourScreen: page = nametables_.size() == 0x1000 ? table : table & 1; break;
    case Mirroring::OneScreenLower: page = 0; break;
    case Mirroring::OneScreenUpper: page = 1; break;
  }
  return {Memory::Nametables, page * 0x400 + (index & 0x3FF), true};
}

std::vector<uint8_t>* Board::ram_of(Memory memory) {
  switch (memory) {
    case Memory::PrgRam: return &prg_ram_;
    case Memory::ChrRam: return &chr_ram_;
    case Memory::Nametables: return &nametables_;
    case Memory::Internal: return &internal_ram();
    default: return nullptr;
  }
}

uint8_t Board::read_target(const BusTarget& target) {
  switch (target.memory) {
    case Memory::PrgRom: return prg_.read(target.offset);
    case Memory::ChrRom: return chr_.read(target.offset);
    case Memory::None: return 0;
    default: {
      std::vector<uint8_t>* ram = ram_of(target.memory);
      return ram->empty() ? 0 : (*ram)[target.offset % ram->size()];
    }
  }
}

void Board::write_target(const BusTarget& target, uint8_t value) {
  if (target.memory == Memory::ChrRom) {
    chr_.write(target.offset, value);  // the command interface of a flash chip
    return;
  }
  if (!target.writable) return;
  std::vector<uint8_t>* ram = ram_of(target.memory);
  if (ram && !ram->empty()) (*ram)[target.offset % ram->size()] = value;
}

uint8_t Board::cpu_read(uint16_t address) {
  if (address < 0x4020) return open_bus(address);
  uint8_t value = 0;
  if (read_register(address, value)) return value;
  const BusTarget target = cpu_target(address);
  return target.memory == Memory::None ? open_bus(address) : read_target(target);
}

void Board::cpu_write(uint16_t address, uint8_t value) {
  if (address < 0x4020) return;
  const BusTarget target = cpu_target(address);
  if (address >= 0x8000) {
    if (bus_conflicts() && target.memory == Memory::PrgRom) value &= prg_.peek(target.offset);
    write_register(address, value);
  } else {
    write_low(address, value);
  }
  if (target.memory != Memory::PrgRom) write_target(target, value);
}

void Board::cpu_write_flash(uint16_t address, uint8_t value) {
  if (address < 0x8000) return;
  const BusTarget target = cpu_target(address);
  if (target.memory == Memory::PrgRom) prg_.write(target.offset, value);
}

static uint32_t palette_index(uint16_t address) {
  uint32_t index = address & 0x1F;
  // The backdrop entries of the sprite palettes are those of the background.
  if ((index & 0x13) == 0x10) index &= 0x0F;
  return index;
}

uint8_t Board::ppu_read(uint16_t address) {
  address &= 0x3FFF;
  if (address < 0x2000) {
    const BusTarget target = ppu_target(address);
    // Nothing driving the PPU's data lines leaves the low address byte on them.
    const uint8_t value = target.memory == Memory::None ? static_cast<uint8_t>(address) : read_target(target);
    after_chr_read(address);
    return value;
  }
  if (address < 0x3F00) return read_target(nametable_target(address));
  return palette_[palette_index(address)];
}

void Board::ppu_write(uint16_t address, uint8_t value) {
  address &= 0x3FFF;
  if (address < 0x2000)
    write_target(ppu_target(address), value);
  else if (address < 0x3F00)
    write_target(nametable_target(address), value);
  else
    palette_[palette_index(address)] = value;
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
  if (options.blank) {
    std::fill(prg.begin(), prg.end(), 0xFF);
    std::fill(chr.begin(), chr.end(), 0xFF);
  }
  const BoardMaker* maker = maker_for(header.mapper);
  if (!maker) {
    if (error) *error = "mapper " + std::to_string(header.mapper) + " is not supported";
    return nullptr;
  }
  std::unique_ptr<Board> board = (*maker)(header, std::move(prg), std::move(chr), options);
  board->reset();
  return board;
}

std::vector<int> supported_mappers() {
  std::vector<int> mappers;
  for (const auto& entry : kBoards) mappers.push_back(entry.mapper);
  std::sort(mappers.begin(), mappers.end());
  return mappers;
}

}  // namespace sim
