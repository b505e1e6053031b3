// Mapper 206 (the Namco 108 family: Namco 108, 109, 118, 119, Tengen MIMIC-1;
// boards DxROM and Namcot 34xx) and the boards that wire the same chip
// differently: 76, 88, 95 and 154.
// The chip decodes CPU A0, A13 and A14 under /ROMSEL: it answers at
// 0x8000-0x9FFF only, an even address selecting which bank register (bits 0-2)
// the next odd write loads. It has six data inputs, so a bank takes bits 0-5.
//   R0, R1  2 KB CHR banks at 0x0000 and 0x0800 (bit 0 ignored)
//   R2-R5   1 KB CHR banks at 0x1000-0x1C00
//   R6, R7  8 KB PRG banks at 0x8000 and 0xA000 (bits 0-3); the last 16 KB
//           are fixed at 0xC000
// Mirroring is wired on the board (four-screen on DRROM). The variants:
//   76 (NAMCOT-3446): PPU A10 goes straight to CHR A10 and the chip's address
//      inputs see PPU A11 and A12 with its A12 input held high, so R2-R5 select
//      2 KB banks at 0x0000, 0x0800, 0x1000 and 0x1800 (128 KB); R0/R1 do nothing.
//   88 (NAMCOT-3433, 3443): PPU A12 drives CHR A16, so 0x0000-0x0FFF shows the
//      first 64 KB of CHR and 0x1000-0x1FFF the second.
//   154 (NAMCOT-3453): as 88, and bit 6 of any write to 0x8000-0xFFFF picks
//      one-screen mirroring (0 lower, 1 upper).
//   95 (NAMCOT-3425): the chip's CHR A15 output drives the nametable RAM's A10
//      instead of the ROM (32 KB of CHR): nametable fetches at 0x2000-0x27FF
//      take it from R0, at 0x2800-0x2FFF from R1, as the chip banks them like
//      pattern-table fetches at 0x0000-0x0FFF.
#include "boards/boards.h"

namespace sim {

namespace {
enum class Wiring { Plain, Chr2k, ChrA16, ChrA16OneScreen, NametableA15 };

class Namco108 : public Board {
 public:
  Namco108(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o,
           Wiring wiring)
      : Board(h, std::move(prg), std::move(chr), o), wiring_(wiring) {}

  Mirroring mirroring() const override {
    if (wiring_ == Wiring::ChrA16OneScreen)
      return (one_screen_ & 0x40) ? Mirroring::OneScreenUpper : Mirroring::OneScreenLower;
    return header_.mirroring;
  }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t banks = prg_banks(0x2000);
    const uint32_t slot = (address - 0x8000u) / 0x2000;
    const uint32_t bank = slot < 2 ? (regs_[6 + slot] & 0x0Fu) : banks - 4 + slot;
    return (bank % banks) * 0x2000 + (address & 0x1FFF);
  }

  // The 1 KB bank the chip puts out for a pattern-table address it sees.
  uint32_t chip_bank(uint16_t address) const {
    if (address < 0x1000) return (regs_[address >> 11] & 0x3Eu) | ((address >> 10) & 1u);
    return regs_[2 + ((address - 0x1000) >> 10)];
  }

  uint32_t chr_offset(uint16_t address) const override {
    if (wiring_ == Wiring::Chr2k)
      return (regs_[2 + (address >> 11)] % chr_banks(0x800)) * 0x800 + (address & 0x7FFu);
    uint32_t bank = chip_bank(address);
    if (wiring_ == Wiring::ChrA16 || wiring_ == Wiring::ChrA16OneScreen) bank |= (address & 0x1000u) >> 6;
    if (wiring_ == Wiring::NametableA15) bank &= 0x1F;
    return (bank % chr_banks(0x400)) * 0x400 + (address & 0x3FFu);
  }

  BusTarget nametable_target(uint16_t address) const override {
    if (wiring_ != Wiring::NametableA15) return Board::nametable_target(address);
    const bool upper = regs_[(address >> 11) & 1] & 0x20;
    return ciram_target(address, upper ? Mirroring::OneScreenUpper : Mirroring::OneScreenLower);
  }

  void write_register(uint16_t address, uint8_t value) override {
    if (wiring_ == Wiring::ChrA16OneScreen) one_screen_ = value;
    if (address >= 0xA000) return;
    if (address & 1)
      regs_[select_] = value & 0x3F;
    else
      select_ = value & 7;
  }

  // No power-on state is documented; the registers start at 0.
  void reset_registers() override {
    for (uint8_t& r : regs_) r = 0;
    select_ = 0;
    one_screen_ = 0;
  }

 private:
  Wiring wiring_;
  uint8_t regs_[8] = {};
  uint8_t select_ = 0;
  uint8_t one_screen_ = 0;
};

std::unique_ptr<Board> make(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                            const CartridgeOptions& o, Wiring wiring) {
  return std::make_unique<Namco108>(h, std::move(prg), std::move(chr), o, wiring);
}
}  // namespace

std::unique_ptr<Board> make_namco108(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                     const CartridgeOptions& o) {
  return make(h, std::move(prg), std::move(chr), o, Wiring::Plain);
}

std::unique_ptr<Board> make_namcot3446(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                       const CartridgeOptions& o) {
  return make(h, std::move(prg), std::move(chr), o, Wiring::Chr2k);
}

std::unique_ptr<Board> make_namcot3443(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                       const CartridgeOptions& o) {
  return make(h, std::move(prg), std::move(chr), o, Wiring::ChrA16);
}

std::unique_ptr<Board> make_namcot3453(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                       const CartridgeOptions& o) {
  return make(h, std::move(prg), std::move(chr), o, Wiring::ChrA16OneScreen);
}

std::unique_ptr<Board> make_namcot3425(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                       const CartridgeOptions& o) {
  return make(h, std::move(prg), std::move(chr), o, Wiring::NametableA15);
}

}  // namespace sim
