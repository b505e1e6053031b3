// Mapper 178: the chipset of the Waixing FS305, Nanjing NJ0430 and GameStar
// boards. 8 KB of CHR-RAM, PRG-RAM in 8 KB banks at 0x6000-0x7FFF. Registers:
//   0x4800 bit 0 mirroring (0 vertical, 1 horizontal); bits 1-2 the PRG mode:
//          0 one 32 KB bank (PRG A14 from the CPU), 1 UNROM (0xC000 shows the
//          16 KB bank whose low three bits are all 1), 2 one 16 KB bank at both
//          halves, 3 UNROM whose fixed bank keeps bit 0 of the low register
//   0x4801 bits 0-2: PRG A16-A14 (the inner 16 KB bank)
//   0x4802 bits 0-7: PRG A24-A17 (the outer 128 KB bank)
//   0x4803 the 8 KB PRG-RAM bank at 0x6000
// The documentation names only these four addresses and no power-on state: the
// model decodes exactly them and starts every register at 0. The infrared
// sensor of submapper 1 is not modelled (it only raises interrupts).
#include <algorithm>

#include "boards/boards.h"

namespace sim {

namespace {
class WaixingFs305 : public Board {
 public:
  WaixingFs305(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {}

  Mirroring mirroring() const override { return (regs_[0] & 1) ? Mirroring::Horizontal : Mirroring::Vertical; }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    const bool upper = address >= 0xC000;
    uint32_t low = regs_[1] & 7u;
    switch ((regs_[0] >> 1) & 3) {
      case 0: low = (low & 6u) | (upper ? 1u : 0u); break;
      case 1: low = upper ? 7u : low; break;
      case 2: break;
      case 3: low = upper ? (6u | (low & 1u)) : low; break;
    }
    const uint32_t bank = static_cast<uint32_t>(regs_[2]) << 3 | low;
    return (bank % prg_banks(0x4000)) * 0x4000 + (address & 0x3FFF);
  }

  BusTarget cpu_target(uint16_t address) const override {
    if (address < 0x6000 || address >= 0x8000 || prg_ram().empty()) return Board::cpu_target(address);
    const uint32_t banks = std::max<uint32_t>(1, static_cast<uint32_t>(prg_ram().size() / 0x2000));
    return {Memory::PrgRam, (regs_[3] % banks) * 0x2000 + (address - 0x6000u), true};
  }

  void write_register(uint16_t, uint8_t) override {}

  void write_low(uint16_t address, uint8_t value) override {
    if (address >= 0x4800 && address <= 0x4803) regs_[address - 0x4800] = value;
  }

  void reset_registers() override { regs_[0] = regs_[1] = regs_[2] = regs_[3] = 0; }

 private:
  uint8_t regs_[4] = {};  // mode, low PRG, high PRG, PRG-RAM bank
};
}  // namespace

std::unique_ptr<Board> make_waixing_fs305(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                          const CartridgeOptions& o) {
  return std::make_unique<WaixingFs305>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
