// Mapper 85: Konami VRC7. Registers are decoded from A12-A15 and one more
// line, A4 on VRC7a boards (NES 2.0 submapper 2) or A3 on VRC7b (submapper 1);
// without a submapper either line counts. Below, "+1" is that line set:
//   0x8000 / 0x8000+1 / 0x9000  8 KB PRG banks at 0x8000 / 0xA000 / 0xC000
//          (six bits); the last 8 KB is fixed at 0xE000
//   0xA000, 0xA000+1, 0xB000, ... 0xD000+1  eight 1 KB CHR banks (also over
//          CHR-RAM)
//   0xE000 bits 0-1 mirroring (vertical, horizontal, one screen lower, upper),
//          bit 7 PRG-RAM enable
//   0x9000+1 sound, 0xE000+1 and 0xF000 IRQ (nothing a read sees)
#include "boards/boards.h"

namespace sim {

namespace {
uint16_t select_line(int submapper) {
  if (submapper == 1) return 0x08;
  if (submapper == 2) return 0x10;
  return 0x18;
}

class Vrc7 : public Board {
 public:
  Vrc7(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o), select_(select_line(h.submapper)) {}

  Mirroring mirroring() const override {
    switch (control_ & 3) {
      case 0: return Mirroring::Vertical;
      case 1: return Mirroring::Horizontal;
      case 2: return Mirroring::OneScreenLower;
      default: return Mirroring::OneScreenUpper;
    }
  }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t banks = prg_banks(0x2000);
    const uint32_t slot = (address - 0x8000u) / 0x2000;
    const uint32_t bank = slot == 3 ? banks - 1 : prg_[slot] % banks;
    return bank * 0x2000 + (address & 0x1FFF);
  }

  uint32_t chr_offset(uint16_t address) const override {
    return (chr_[(address >> 10) & 7] % chr_banks(0x400)) * 0x400 + (address & 0x3FF);
  }

  void write_register(uint16_t address, uint8_t value) override {
    const int odd = (address & select_) ? 1 : 0;
    const int page = address >> 12;  // 0x8 - 0xF
    switch (page) {
      case 0x8: prg_[odd] = value & 0x3F; break;
      case 0x9:
        if (!odd) prg_[2] = value & 0x3F;
        break;
      case 0xA:
      case 0xB:
      case 0xC:
      case 0xD: chr_[(page - 0xA) * 2 + odd] = value; break;
      case 0xE:
        if (!odd) control_ = value;
        break;
      default: break;
    }
  }

  bool prg_ram_readable() const override { return (control_ & 0x80) != 0; }
  bool prg_ram_writable() const override { return prg_ram_readable(); }

  // No power-on state is documented: every register starts at 0 (PRG-RAM
  // disabled).
  void reset_registers() override {
    prg_[0] = prg_[1] = prg_[2] = 0;
    control_ = 0;
    for (uint8_t& bank : chr_) bank = 0;
  }

 private:
  uint16_t select_;
  uint8_t prg_[3] = {};
  uint8_t control_ = 0;
  uint8_t chr_[8] = {};
};
}  // namespace

std::unique_ptr<Board> make_vrc7(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                 const CartridgeOptions& o) {
  return std::make_unique<Vrc7>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
