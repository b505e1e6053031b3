// Mappers 24 (VRC6a) and 26 (VRC6b): Konami VRC6. The chip decodes A12-A15
// and A0-A1; mapper 26 boards swap A0 and A1, so its 0x?001 is the chip's
// 0x?002 and the other way round. Registers (as mapper 24 sees them), each
// repeated through its 4 KB at every address with the same A0-A1:
//   0x8000-0x8003 16 KB PRG bank at 0x8000 (four bits)
//   0xC000-0xC003 8 KB PRG bank at 0xC000 (five bits); the last 8 KB at 0xE000
//   0xD000-0xD003, 0xE000-0xE003  CHR registers R0-R7
//   0xB003 bits 0-1 CHR layout, 2-3 mirroring, 5 CHR A10 source in the 2 KB
//          layouts, 7 PRG-RAM enable
//   0x9000-0xB002 sound, 0xF000-0xF002 IRQ (nothing a read sees)
// CHR layouts: 0 eight 1 KB banks R0-R7; 1 four 2 KB banks R0-R3; 2 and 3
// four 1 KB banks R0-R3 at 0x0000-0x0FFF and two 2 KB banks R4-R5 above.
// A 2 KB bank takes CHR A10 from the PPU's A10 while bit 5 is set, otherwise
// from the register's bit 0 (both halves then show the same 1 KB).
#include "boards/boards.h"

namespace sim {

namespace {
class Vrc6 : public Board {
 public:
  Vrc6(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o), swapped_(h.mapper == 26) {}

  Mirroring mirroring() const override {
    switch ((control_ >> 2) & 3) {
      case 0: return Mirroring::Vertical;
      case 1: return Mirroring::Horizontal;
      case 2: return Mirroring::OneScreenLower;
      default: return Mirroring::OneScreenUpper;
    }
  }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    if (address < 0xC000) {
      const uint32_t banks = prg_banks(0x4000);
      return (prg16_ % banks) * 0x4000 + (address & 0x3FFF);
    }
    const uint32_t banks = prg_banks(0x2000);
    const uint32_t bank = address < 0xE000 ? prg8_ % banks : banks - 1;
    return bank * 0x2000 + (address & 0x1FFF);
  }

  uint32_t chr_offset(uint16_t address) const override {
    const int slot = (address >> 10) & 7;  // 1 KB slot
    const int layout = control_ & 3;
    uint32_t bank = 0;
    bool two_k = false;
    if (layout == 0) {
      bank = chr_[slot];
    } else if (layout == 1) {
      bank = chr_[slot >> 1];
      two_k = true;
    } else if (slot < 4) {
      bank = chr_[slot];
    } else {
      bank = chr_[4 + ((slot - 4) >> 1)];
      two_k = true;
    }
    if (two_k && (control_ & 0x20)) bank = (bank & ~1u) | ((address >> 10) & 1);
    return (bank % chr_banks(0x400)) * 0x400 + (address & 0x3FF);
  }

  void write_register(uint16_t address, uint8_t value) override {
    int low = address & 3;
    if (swapped_) low = ((low & 1) << 1) | ((low >> 1) & 1);
    switch (address & 0xF000) {
      case 0x8000: prg16_ = value & 0x0F; break;
      case 0xC000: prg8_ = value & 0x1F; break;
      case 0xD000: chr_[low] = value; break;
      case 0xE000: chr_[4 + low] = value; break;
      case 0xB000:
        if (low == 3) control_ = value;
        break;
      default: break;
    }
  }

  bool prg_ram_readable() const override { return (control_ & 0x80) != 0; }
  bool prg_ram_writable() const override { return prg_ram_readable(); }

  // No power-on state is documented: every register starts at 0 (PRG-RAM
  // disabled).
  void reset_registers() override {
    prg16_ = prg8_ = control_ = 0;
    for (uint8_t& bank : chr_) bank = 0;
  }

 private:
  bool swapped_;
  uint8_t prg16_ = 0, prg8_ = 0, control_ = 0;
  uint8_t chr_[8] = {};
};
}  // namespace

std::unique_ptr<Board> make_vrc6(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                 const CartridgeOptions& o) {
  return std::make_unique<Vrc6>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
