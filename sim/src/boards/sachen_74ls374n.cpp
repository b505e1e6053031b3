// Mappers 150 (Sachen SA-015, SA-630) and 243 (SA-020A): one ASIC marked
// "74LS374N" with eight 3-bit registers, wired two ways. 0x4100 (mask 0xC101)
// selects the register, 0x4101 (same mask) writes it and reads it back (the
// other five data bits are open bus). 32 KB PRG bank, 8 KB CHR bank:
//   R5 bits 0-1: PRG A16-A15 (both)
//   150: R4 bit 0 CHR A15, R6 bits 0-1 CHR A14-A13
//   243: R2 bit 0 CHR A13, R4 bit 0 CHR A14, R6 bits 0-1 CHR A16-A15
//   R7 bits 1-2: mirroring: 0 the lower right nametable alone on page 1 (the
//       other three on page 0), 1 horizontal, 2 vertical, 3 one screen, page 1
// Power-on values are not documented; the model starts every register at 0.
#include "boards/boards.h"

namespace sim {

namespace {
class Sachen74ls374n : public Board {
 public:
  Sachen74ls374n(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o,
                 bool sa020a)
      : Board(h, std::move(prg), std::move(chr), o), sa020a_(sa020a) {}

  Mirroring mirroring() const override {
    switch ((regs_[7] >> 1) & 3) {
      case 1: return Mirroring::Horizontal;
      case 2: return Mirroring::Vertical;
      case 3: return Mirroring::OneScreenUpper;
      default: return Mirroring::OneScreenLower;  // but for the lower right screen: nametable_target
    }
  }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    return ((regs_[5] & 3u) % prg_banks(0x8000)) * 0x8000 + (address & 0x7FFF);
  }

  uint32_t chr_offset(uint16_t address) const override {
    const uint32_t bank = sa020a_ ? (regs_[6] & 3u) << 2 | (regs_[4] & 1u) << 1 | (regs_[2] & 1u)
                                  : (regs_[4] & 1u) << 2 | (regs_[6] & 3u);
    return (bank % chr_banks(0x2000)) * 0x2000 + (address & 0x1FFF);
  }

  BusTarget nametable_target(uint16_t address) const override {
    const bool lower_right = ((address - 0x2000u) & 0xC00) == 0xC00;
    if (((regs_[7] >> 1) & 3) == 0 && lower_right) return ciram_target(address, Mirroring::OneScreenUpper);
    return Board::nametable_target(address);
  }

  void write_register(uint16_t, uint8_t) override {}

  void write_low(uint16_t address, uint8_t value) override {
    if ((address & 0xC101) == 0x4100) index_ = value & 7;
    if ((address & 0xC101) == 0x4101) regs_[index_] = value & 7;
  }

  bool read_register(uint16_t address, uint8_t& value) override {
    if ((address & 0xC101) != 0x4101) return false;
    value = static_cast<uint8_t>(((address >> 8) & 0xF8) | regs_[index_]);
    return true;
  }

  void reset_registers() override {
    index_ = 0;
    for (uint8_t& r : regs_) r = 0;
  }

 private:
  bool sa020a_;
  uint8_t index_ = 0;
  uint8_t regs_[8] = {};
};
}  // namespace

std::unique_ptr<Board> make_sachen_sa015(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                         const CartridgeOptions& o) {
  return std::make_unique<Sachen74ls374n>(h, std::move(prg), std::move(chr), o, false);
}

std::unique_ptr<Board> make_sachen_sa020a(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                          const CartridgeOptions& o) {
  return std::make_unique<Sachen74ls374n>(h, std::move(prg), std::move(chr), o, true);
}

}  // namespace sim
