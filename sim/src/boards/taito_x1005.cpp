// Mapper 80 (Taito X1-005) and mapper 207 (the X1-005 wired for nametable
// control through the CHR banks). Registers at 0x7EF0-0x7EFF; from 0x7EF6 on
// each one answers at two addresses (0x7EF6/0x7EF7, 0x7EF8/0x7EF9, ...):
//   0x7EF0, 0x7EF1  2 KB CHR banks at 0x0000 and 0x0800, in 1 KB units (bit 0
//                   ignored)
//   0x7EF2-0x7EF5   1 KB CHR banks at 0x1000-0x1C00
//   0x7EF6/7  bit 0 mirroring: 0 horizontal, 1 vertical (mapper 80 only)
//   0x7EF8/9  0xA3 enables the chip's 128 bytes of RAM, any other value
//             disables them
//   0x7EFA/B, 0x7EFC/D, 0x7EFE/F  8 KB PRG banks at 0x8000, 0xA000, 0xC000;
//             the last 8 KB stay at 0xE000
// The RAM answers at 0x7F00-0x7F7F and again at 0x7F80-0x7FFF; it is the
// board's only save memory (with a battery on the carts that keep one).
// Mapper 207: the chip's CHR A17 output drives the nametable RAM's A10
// instead, so bit 7 of 0x7EF0 picks the page of 0x2000-0x27FF and bit 7 of
// 0x7EF1 that of 0x2800-0x2FFF (the PPU's A11 picks the register), CHR-ROM
// keeps seven bits (128 KB), and 0x7EF6 does nothing.
#include "boards/boards.h"

namespace sim {

namespace {
constexpr uint8_t kRamKey = 0xA3;

class TaitoX1005 : public Board {
 public:
  TaitoX1005(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o), nametables_by_chr_(h.mapper == 207), ram_(128, 0) {}

  Mirroring mirroring() const override { return (regs_[6] & 1) ? Mirroring::Vertical : Mirroring::Horizontal; }

  std::vector<uint8_t>& internal_ram() override { return ram_; }

 protected:
  BusTarget cpu_target(uint16_t address) const override {
    if (address >= 0x8000) return Board::cpu_target(address);
    if (address >= 0x7F00 && regs_[8] == kRamKey) return {Memory::Internal, address & 0x7Fu, true};
    return {};
  }

  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t banks = prg_banks(0x2000);
    const uint32_t slot = (address - 0x8000u) / 0x2000;
    const uint32_t bank = slot == 3 ? banks - 1 : regs_[10 + 2 * slot];
    return (bank % banks) * 0x2000 + (address & 0x1FFF);
  }

  // The 1 KB bank the chip puts out for a pattern-table address.
  uint32_t chr_bank(uint16_t address) const {
    if (address < 0x1000) return (regs_[address >> 11] & 0xFEu) | ((address >> 10) & 1);
    return regs_[2 + ((address - 0x1000) >> 10)];
  }

  uint32_t chr_offset(uint16_t address) const override {
    uint32_t bank = chr_bank(address);
    if (nametables_by_chr_) bank &= 0x7F;
    return (bank % chr_banks(0x400)) * 0x400 + (address & 0x3FF);
  }

  BusTarget nametable_target(uint16_t address) const override {
    if (!nametables_by_chr_) return Board::nametable_target(address);
    const bool upper = chr_bank(address & 0x0FFF) & 0x80;
    return ciram_target(address, upper ? Mirroring::OneScreenUpper : Mirroring::OneScreenLower);
  }

  void write_low(uint16_t address, uint8_t value) override {
    if (address < 0x7EF0 || address > 0x7EFF) return;
    uint32_t reg = address - 0x7EF0u;
    if (reg >= 6) reg &= ~1u;  // the pairs from 0x7EF6 on
    regs_[reg] = value;
  }

  void write_register(uint16_t, uint8_t) override {}

  // No power-on state is documented: the registers start at 0, the RAM disabled.
  void reset_registers() override {
    for (uint8_t& r : regs_) r = 0;
  }

 private:
  bool nametables_by_chr_;
  std::vector<uint8_t> ram_;
  uint8_t regs_[16] = {};  // by address - 0x7EF0; of each pair from 6 on, the even one
};
}  // namespace

std::unique_ptr<Board> make_taito_x1005(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                        const CartridgeOptions& o) {
  return std::make_unique<TaitoX1005>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
