// Mappers 21, 22, 23 and 25: Konami VRC2 and VRC4 on their boards. The chip
// decodes A12-A15 and two register-select inputs, which each board wires to two
// different CPU address lines; registers below are named by the chip's own
// inputs (index = A0 + 2 * A1), each repeated through its 4 KB range:
//   0x8000 8 KB PRG bank at 0x8000 (VRC4 swap mode: at 0xC000), five bits
//   0x9000 VRC2: mirroring, bit 0 (vertical, horizontal)
//          VRC4: index 0-1 mirroring, bits 0-1 (vertical, horizontal, one
//          screen lower, upper); index 2-3 bit 0 PRG-RAM enable, bit 1 swap
//   0xA000 8 KB PRG bank at 0xA000
//   0xB000-0xE003 eight 1 KB CHR banks: index 0 low four bits, index 1 high
//          bits (VRC2 four, VRC4 five) of the bank at 0x0000 (B000), and index
//          2-3 the same for 0x0400; C000 for 0x0800/0x0C00, and so on
//   0xF000 VRC4 IRQ (nothing a read sees)
// The second-last 8 KB sit at 0xC000 (or 0x8000 in swap mode), the last at
// 0xE000. VRC2a (mapper 22) leaves the CHR bank's lowest bit unconnected.
// VRC2 reaches its PRG-RAM without the chip (always enabled); a VRC2 board
// without PRG-RAM has a one-bit latch at 0x6000-0x6FFF instead.
#include "boards/boards.h"

namespace sim {

namespace {

// The CPU address lines that drive the chip's A0 and A1. Where a mapper
// number covers several wirings and the header does not say which, both
// lines of each input are taken together.
struct Wiring {
  uint16_t a0, a1;
  bool vrc4;
  bool chr_halved = false;
};

Wiring wiring_for(int mapper, int submapper) {
  switch (mapper) {
    case 21:
      if (submapper == 1) return {0x02, 0x04, true};  // VRC4a
      if (submapper == 2) return {0x40, 0x80, true};  // VRC4c
      return {0x42, 0x84, true};
    case 22: return {0x02, 0x01, false, true};         // VRC2a
    case 23:
      if (submapper == 1) return {0x01, 0x02, true};  // VRC4f
      if (submapper == 2) return {0x04, 0x08, true};  // VRC4e
      if (submapper == 3) return {0x01, 0x02, false}; // VRC2b
      return {0x05, 0x0A, true};
    default:  // 25
      if (submapper == 1) return {0x02, 0x01, true};  // VRC4b
      if (submapper == 2) return {0x08, 0x04, true};  // VRC4d
      if (submapper == 3) return {0x02, 0x01, false}; // VRC2c
      return {0x0A, 0x05, true};
  }
}

class Vrc2And4 : public Board {
 public:
  Vrc2And4(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o), wiring_(wiring_for(h.mapper, h.submapper)) {}

  Mirroring mirroring() const override {
    switch (wiring_.vrc4 ? mirroring_ & 3 : mirroring_ & 1) {
      case 0: return Mirroring::Vertical;
      case 1: return Mirroring::Horizontal;
      case 2: return Mirroring::OneScreenLower;
      default: return Mirroring::OneScreenUpper;
    }
  }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t banks = prg_banks(0x2000);
    const bool swapped = wiring_.vrc4 && (control_ & 2);
    uint32_t bank = 0;
    switch ((address - 0x8000u) / 0x2000) {
      case 0: bank = swapped ? banks - 2 : prg_[0]; break;
      case 1: bank = prg_[1]; break;
      case 2: bank = swapped ? prg_[0] : banks - 2; break;
      default: bank = banks - 1; break;
    }
    return (bank % banks) * 0x2000 + (address & 0x1FFF);
  }

  uint32_t chr_offset(uint16_t address) const override {
    uint32_t bank = chr_[(address >> 10) & 7];
    if (wiring_.chr_halved) bank >>= 1;
    return (bank % chr_banks(0x400)) * 0x400 + (address & 0x3FF);
  }

  void write_register(uint16_t address, uint8_t value) override {
    const int index = ((address & wiring_.a0) ? 1 : 0) | ((address & wiring_.a1) ? 2 : 0);
    switch (address & 0xF000) {
      case 0x8000: prg_[0] = value & 0x1F; break;
      case 0xA000: prg_[1] = value & 0x1F; break;
      case 0x9000:
        if (wiring_.vrc4 && index >= 2)
          control_ = value & 3;
        else
          mirroring_ = value & 3;
        break;
      case 0xB000:
      case 0xC000:
      case 0xD000:
      case 0xE000: {
        const int slot = ((address >> 12) - 0xB) * 2 + (index >> 1);
        if (index & 1)
          chr_[slot] = static_cast<uint16_t>((chr_[slot] & 0x0F) | (value & (wiring_.vrc4 ? 0x1F : 0x0F)) << 4);
        else
          chr_[slot] = static_cast<uint16_t>((chr_[slot] & 0x1F0) | (value & 0x0F));
        break;
      }
      default: break;
    }
  }

  void write_low(uint16_t address, uint8_t value) override {
    if (has_latch(address)) latch_ = value & 1;
  }

  bool read_register(uint16_t address, uint8_t& value) override {
    if (!has_latch(address)) return false;
    value = static_cast<uint8_t>(((address >> 8) & 0xFE) | latch_);  // the other bits are open bus
    return true;
  }

  bool prg_ram_readable() const override { return !wiring_.vrc4 || (control_ & 1); }
  bool prg_ram_writable() const override { return prg_ram_readable(); }

  // The documentation gives no power-on state: every register starts at 0,
  // so a VRC4's PRG-RAM starts disabled.
  void reset_registers() override {
    prg_[0] = prg_[1] = 0;
    mirroring_ = control_ = latch_ = 0;
    for (uint16_t& bank : chr_) bank = 0;
  }

 private:
  bool has_latch(uint16_t address) const {
    return !wiring_.vrc4 && prg_ram().empty() && address >= 0x6000 && address < 0x7000;
  }

  Wiring wiring_;
  uint8_t prg_[2] = {};
  uint8_t mirroring_ = 0, control_ = 0, latch_ = 0;
  uint16_t chr_[8] = {};
};

}  // namespace

std::unique_ptr<Board> make_vrc2_4(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                   const CartridgeOptions& o) {
  return std::make_unique<Vrc2And4>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
