// Mapper 5 (MMC5, ExROM). Registers at 0x5000-0x5FFF:
//   0x5100 PRG mode (0: 32 KB, 1: 16+16, 2: 16+8+8, 3: four 8 KB)
//   0x5101 CHR mode (0: 8 KB, 1: 4 KB, 2: 2 KB, 3: 1 KB banks)
//   0x5102/0x5103 PRG-RAM writes allowed only while they hold 2 and 1
//   0x5104 ExRAM mode   0x5105 nametables: two bits per screen (CIRAM page 0,
//   page 1, ExRAM, fill)   0x5106/0x5107 fill tile and colour
//   0x5113 PRG-RAM bank at 0x6000; 0x5114-0x5117 PRG banks at 0x8000-0xE000 as
//          the mode combines them, bit 7 set for ROM, clear for RAM (0x5117 is
//          always ROM); banks count in 8 KB and ignore their low bits in the
//          larger modes
//   0x5120-0x5127 CHR banks (the set used outside 8x16 sprite mode, which the
//          dumper never enables), 0x5128-0x512B the background set
//   0x5130 upper two bits of the CHR banks, taken when a CHR register is written
//   0x5205/0x5206 multiplier: write the factors, read the 16-bit product
//   0x5C00-0x5FFF ExRAM: read in modes 2 and 3; written in 2, as 0 in 0 and 1
//          (outside rendering), not at all in 3
// PRG-RAM: one or two chips, the third bit of the bank picking the chip (8 KB
// or 32 KB on one chip, 16 KB as two 8 KB chips, 64 KB as two 32 KB chips); a
// bank on a missing chip is open bus. Power-on: PRG mode 3 and 0x5117 = 0xFF.
#include "boards/boards.h"

namespace sim {

namespace {
class Mmc5 : public Board {
 public:
  Mmc5(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o), exram_(0x400, 0) {}

  // The standard arrangements of 0x5105, for inspection; anything else shows as four-screen.
  Mirroring mirroring() const override {
    switch (nametables_) {
      case 0x50: return Mirroring::Horizontal;
      case 0x44: return Mirroring::Vertical;
      case 0x00: return Mirroring::OneScreenLower;
      case 0x55: return Mirroring::OneScreenUpper;
      default: return Mirroring::FourScreen;
    }
  }

  std::vector<uint8_t>& internal_ram() override { return exram_; }

 protected:
  BusTarget ram_bank(uint8_t bank, uint16_t address) const {
    const size_t size = header_.prg_ram_size + header_.prg_nvram_size;
    if (size == 0) return {};
    const size_t chips = (size == 0x4000 || size == 0x10000) ? 2 : 1;
    const size_t chip_size = size / chips;
    const size_t chip = (bank >> 2) & 1;
    if (chip >= chips) return {};
    const size_t within = (bank & 3u) % (chip_size / 0x2000);
    const bool writable = (protect_[0] & 3) == 2 && (protect_[1] & 3) == 1;
    return {Memory::PrgRam, static_cast<uint32_t>(chip * chip_size + within * 0x2000 + (address & 0x1FFF)), writable};
  }

  BusTarget cpu_target(uint16_t address) const override {
    if (address < 0x6000) return {};
    if (address < 0x8000) return ram_bank(prg_[0], address);
    const uint32_t slot = (address - 0x8000u) / 0x2000;  // 8 KB slot 0-3
    // Which register serves the slot, and the slot's 8 KB within that register's bank.
    int reg = 4;
    uint32_t bank = 0;
    switch (prg_mode_ & 3) {
      case 0: bank = (prg_[4] & 0x7Cu) + slot; break;
      case 1:
        reg = slot < 2 ? 2 : 4;
        bank = (prg_[reg] & 0x7Eu) + (slot & 1);
        break;
      case 2:
        reg = slot < 2 ? 2 : static_cast<int>(slot) + 1;
        bank = slot < 2 ? (prg_[2] & 0x7Eu) + slot : prg_[reg] & 0x7Fu;
        break;
      case 3:
        reg = static_cast<int>(slot) + 1;
        bank = prg_[reg] & 0x7Fu;
        break;
    }
    if (reg != 4 && !(prg_[reg] & 0x80)) return ram_bank(static_cast<uint8_t>(bank), address);
    return {Memory::PrgRom, (bank % prg_banks(0x2000)) * 0x2000 + (address & 0x1FFF), false};
  }

  uint32_t chr_offset(uint16_t address) const override {
    const uint32_t slot = address >> 10;  // 1 KB slot 0-7
    uint32_t bank = 0;
    switch (chr_mode_ & 3) {
      case 0: bank = chr_[7] * 8 + slot; break;
      case 1: bank = chr_[slot < 4 ? 3 : 7] * 4 + (slot & 3); break;
      case 2: bank = chr_[(slot | 1)] * 2 + (slot & 1); break;
      case 3: bank = chr_[slot]; break;
    }
    return (bank % chr_banks(0x400)) * 0x400 + (address & 0x3FF);
  }

  BusTarget nametable_target(uint16_t address) const override {
    const uint32_t screen = ((address - 0x2000u) >> 10) & 3;
    const uint32_t offset = address & 0x3FF;
    switch ((nametables_ >> (2 * screen)) & 3) {
      case 0: return ciram_target(static_cast<uint16_t>(0x2000 + offset), Mirroring::OneScreenLower);
      case 1: return ciram_target(static_cast<uint16_t>(0x2000 + offset), Mirroring::OneScreenUpper);
      case 2:
        if ((exram_mode_ & 3) <= 1) return {Memory::Internal, offset, true};
        return {};
      default: return {};  // fill mode: no memory behind it
    }
  }

  bool read_register(uint16_t address, uint8_t& value) override {
    if (address == 0x5205 || address == 0x5206) {
      const unsigned product = unsigned{factors_[0]} * factors_[1];
      value = static_cast<uint8_t>(address == 0x5205 ? product : product >> 8);
      return true;
    }
    if (address >= 0x5C00 && address < 0x6000 && (exram_mode_ & 3) >= 2) {
      value = exram_[address - 0x5C00];
      return true;
    }
    return false;
  }

  void write_low(uint16_t address, uint8_t value) override {
    if (address >= 0x5C00 && address < 0x6000) {
      const int mode = exram_mode_ & 3;
      if (mode != 3) exram_[address - 0x5C00] = mode == 2 ? value : 0;
      return;
    }
    if (address >= 0x5113 && address <= 0x5117) {
      prg_[address - 0x5113] = value;
      return;
    }
    if (address >= 0x5120 && address <= 0x5127) {
      chr_[address - 0x5120] = static_cast<uint16_t>(value | (chr_upper_ & 3) << 8);
      return;
    }
    if (address >= 0x5128 && address <= 0x512B) {
      chr_background_[address - 0x5128] = static_cast<uint16_t>(value | (chr_upper_ & 3) << 8);
      return;
    }
    switch (address) {
      case 0x5100: prg_mode_ = value; break;
      case 0x5101: chr_mode_ = value; break;
      case 0x5102: protect_[0] = value; break;
      case 0x5103: protect_[1] = value; break;
      case 0x5104: exram_mode_ = value; break;
      case 0x5105: nametables_ = value; break;
      case 0x5106: fill_tile_ = value; break;
      case 0x5107: fill_colour_ = value; break;
      case 0x5130: chr_upper_ = value; break;
      case 0x5205: factors_[0] = value; break;
      case 0x5206: factors_[1] = value; break;
      default: break;
    }
  }

  void write_register(uint16_t, uint8_t) override {}

  // Only PRG mode 3 and 0x5117 are documented at power-on; the other PRG
  // registers start as ROM banks too, the rest at 0.
  void reset_registers() override {
    prg_mode_ = 3;
    for (uint8_t& r : prg_) r = 0xFF;
    chr_mode_ = exram_mode_ = nametables_ = fill_tile_ = fill_colour_ = chr_upper_ = 0;
    protect_[0] = protect_[1] = 0;
    factors_[0] = factors_[1] = 0xFF;
    for (uint16_t& r : chr_) r = 0;
    for (uint16_t& r : chr_background_) r = 0;
  }

 private:
  std::vector<uint8_t> exram_;
  uint8_t prg_mode_ = 3, chr_mode_ = 0, exram_mode_ = 0, nametables_ = 0;
  uint8_t fill_tile_ = 0, fill_colour_ = 0, chr_upper_ = 0;
  uint8_t protect_[2] = {};
  uint8_t factors_[2] = {0xFF, 0xFF};
  uint8_t prg_[5] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF};  // 0x5113-0x5117
  uint16_t chr_[8] = {};
  uint16_t chr_background_[4] = {};
};
}  // namespace

std::unique_ptr<Board> make_mmc5(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                 const CartridgeOptions& o) {
  return std::make_unique<Mmc5>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
