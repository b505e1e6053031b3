// Mapper 64 (Tengen RAMBO-1, board 800032): the MMC3's register layout with
// more bank registers. Registers by address (even/odd in each 8 KB range):
//   0x8000 bank select: bits 0-3 which of R0-R9, RF the next 0x8001 write
//          loads, bit 5 (K) full 1 KB CHR mode, bit 6 PRG mode, bit 7 CHR A12
//          inversion
//   0x8001 bank data    0xA000 mirroring (bit 0: 0 vertical, 1 horizontal)
//   0xC000-0xFFFF the IRQ counter (held, without effect on the buses)
// PRG (8 KB banks): mode 0 R6, R7, RF, last; mode 1 RF, R7, R6, last.
// CHR (1 KB units, halves swapped by inversion): 0x0000-0x0FFF two 2 KB banks
// R0, R1 (low bit ignored), or with K four 1 KB banks R0, R8, R1, R9;
// 0x1000-0x1FFF the 1 KB banks R2-R5.
#include "boards/boards.h"

namespace sim {

namespace {
class Rambo1 : public Board {
 public:
  Rambo1(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {}

  Mirroring mirroring() const override {
    if (header_.mirroring == Mirroring::FourScreen) return Mirroring::FourScreen;
    return (mirroring_ & 1) ? Mirroring::Horizontal : Mirroring::Vertical;
  }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t banks = prg_banks(0x2000);
    const bool swapped = (select_ & 0x40) != 0;
    uint32_t bank = banks - 1;
    switch ((address - 0x8000) / 0x2000) {
      case 0: bank = regs_[swapped ? 15 : 6]; break;
      case 1: bank = regs_[7]; break;
      case 2: bank = regs_[swapped ? 6 : 15]; break;
      default: break;
    }
    return (bank % banks) * 0x2000 + (address & 0x1FFF);
  }

  uint32_t chr_offset(uint16_t address) const override {
    const uint32_t a = (select_ & 0x80) ? (address ^ 0x1000u) : address;
    uint32_t bank;
    if (a >= 0x1000) {
      bank = regs_[2 + ((a - 0x1000) >> 10)];
    } else if (select_ & 0x20) {
      static constexpr int kFull[4] = {0, 8, 1, 9};
      bank = regs_[kFull[a >> 10]];
    } else {
      bank = (regs_[a < 0x0800 ? 0 : 1] & 0xFEu) | ((a >> 10) & 1);
    }
    return (bank % chr_banks(0x400)) * 0x400 + (address & 0x3FF);
  }

  void write_register(uint16_t address, uint8_t value) override {
    switch (address & 0xE001) {
      case 0x8000: select_ = value; break;
      case 0x8001: regs_[select_ & 0x0F] = value; break;
      case 0xA000: mirroring_ = value; break;
      default: break;
    }
  }

  // No power-on state is documented; the model starts every register at 0.
  void reset_registers() override {
    for (uint8_t& r : regs_) r = 0;
    select_ = mirroring_ = 0;
  }

 private:
  uint8_t regs_[16] = {};  // R0-R9 and RF; RA-RE hold what is written and bank nothing
  uint8_t select_ = 0, mirroring_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_rambo1(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                   const CartridgeOptions& o) {
  return std::make_unique<Rambo1>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
