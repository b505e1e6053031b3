// Mapper 28, Action 53: a CPLD for multicarts of discrete-mapper games, up to
// 8 MB of PRG and 32 KB of CHR-RAM, no bus conflicts. A write at 0x5000-0x5FFF
// selects the register (bit 7 and bit 0 of the value: 0x00, 0x01, 0x80, 0x81);
// a write at 0x8000-0xFFFF sets it.
//   0x00 CHR: bits 0-1 the 8 KB CHR-RAM bank; bit 4 the one-screen page
//   0x01 inner PRG bank: bits 0-3; bit 4 the one-screen page
//   0x80 mode: bits 0-1 mirroring (0 one-screen lower, 1 upper, 2 vertical,
//        3 horizontal), bits 2-3 PRG mode (0, 1: 32 KB; 2: first 16 KB of the
//        outer bank fixed at 0x8000; 3: last 16 KB fixed at 0xC000), bits 4-5
//        the outer bank's size (32, 64, 128, 256 KB)
//   0x81 outer PRG bank, in 32 KB units.
// The inner bank supplies the low bits of the PRG address as far as the outer
// bank's size reaches, the outer bank the rest; a fixed half is the first or
// last 16 KB of the 32 KB the outer bank names.
#include "boards/boards.h"

namespace sim {

namespace {
class Action53 : public Board {
 public:
  Action53(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {}

  Mirroring mirroring() const override {
    switch (mode_ & 3) {
      case 0: return Mirroring::OneScreenLower;
      case 1: return Mirroring::OneScreenUpper;
      case 2: return Mirroring::Vertical;
      default: return Mirroring::Horizontal;
    }
  }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t a14 = (address >> 14) & 1;
    const uint32_t prg_mode = (mode_ >> 2) & 3;
    const uint32_t mask = (2u << ((mode_ >> 4) & 3)) - 1;  // 16 KB banks the inner bank reaches
    const uint32_t outer = static_cast<uint32_t>(outer_) << 1;
    uint32_t bank = 0;
    if (prg_mode < 2)
      bank = (outer & ~mask) | (((inner_ << 1) | a14) & mask);
    else if (a14 == (prg_mode & 1))
      bank = outer | a14;  // the fixed half
    else
      bank = (outer & ~mask) | (inner_ & mask);
    return bank % prg_banks(0x4000) * 0x4000 + (address & 0x3FFF);
  }
  uint32_t chr_offset(uint16_t address) const override {
    return (chr_ & 3u) % chr_banks(0x2000) * 0x2000 + (address & 0x1FFF);
  }
  void write_low(uint16_t address, uint8_t value) override {
    if (address >= 0x5000 && address < 0x6000) select_ = value & 0x81;
  }
  void write_register(uint16_t, uint8_t value) override {
    switch (select_) {
      case 0x00: chr_ = value; break;
      case 0x01: inner_ = value & 0x0F; break;
      case 0x80: mode_ = value; break;
      default: outer_ = value; break;
    }
    // A one-screen mode takes its page from bit 4 of the user registers.
    if (select_ < 0x80 && (mode_ & 2) == 0) mode_ = static_cast<uint8_t>((mode_ & ~1u) | ((value >> 4) & 1));
  }
  // The power-on values are not documented; the model starts at 0.
  void reset_registers() override { select_ = chr_ = inner_ = mode_ = outer_ = 0; }

 private:
  uint8_t select_ = 0, chr_ = 0, inner_ = 0, mode_ = 0, outer_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_action53(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                     const CartridgeOptions& o) {
  return std::make_unique<Action53>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
