// Mapper 4 (MMC3). Registers by address (even/odd in each 8 KB range):
//   0x8000 bank select: bits 0-2 which bank register the next 0x8001 write
//          loads, bit 6 PRG mode, bit 7 CHR A12 inversion
//   0x8001 bank data    0xA000 mirroring (0 vertical, 1 horizontal)
//   0xA001 PRG-RAM protect: bit 7 enable, bit 6 refuse writes
//   0xC000-0xFFFF scanline counter (held, without effect on the buses)
// PRG (8 KB banks): mode 0 R6, R7, second-last, last; mode 1 second-last, R7, R6, last.
// CHR (1 KB units): R0 and R1 are 2 KB banks at 0x0000 and 0x0800 (low bit
// ignored), R2-R5 1 KB banks at 0x1000-0x1C00; inversion swaps the two halves.
#include "boards/boards.h"

namespace sim {

namespace {
class Mmc3 : public Board {
 public:
  Mmc3(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {}

  Mirroring mirroring() const override {
    if (header_.mirroring == Mirroring::FourScreen) return Mirroring::FourScreen;
    return (mirroring_ & 1) ? Mirroring::Horizontal : Mirroring::Vertical;
  }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t banks = prg_banks(0x2000);
    const bool swapped = (select_ & 0x40) != 0;
    uint32_t bank = 0;
    switch ((address - 0x8000) / 0x2000) {
      case 0: bank = swapped ? banks - 2 : (regs_[6] & 0x3F); break;
      case 1: bank = regs_[7] & 0x3F; break;
      case 2: bank = swapped ? (regs_[6] & 0x3F) : banks - 2; break;
      case 3: bank = banks - 1; break;
    }
    return (bank % banks) * 0x2000 + (address & 0x1FFF);
  }

  uint32_t chr_offset(uint16_t address) const override {
    const uint32_t a = (select_ & 0x80) ? (address ^ 0x1000u) : address;
    uint32_t bank;
    if (a < 0x1000)
      bank = (regs_[a < 0x0800 ? 0 : 1] & 0xFEu) | ((a >> 10) & 1);
    else
      bank = regs_[2 + ((a - 0x1000) >> 10)];
    return (bank % chr_banks(0x400)) * 0x400 + (a & 0x3FF);
  }

  void write_register(uint16_t address, uint8_t value) override {
    switch (address & 0xE001) {
      case 0x8000: select_ = value; break;
      case 0x8001: regs_[select_ & 7] = value; break;
      case 0xA000: mirroring_ = value; break;
      case 0xA001: ram_protect_ = value; break;
      default: break;
    }
  }

  void reset_registers() override {
    static constexpr uint8_t kPowerOn[8] = {0, 2, 4, 5, 6, 7, 0, 1};
    for (int i = 0; i < 8; ++i) regs_[i] = kPowerOn[i];
    select_ = 0;
    mirroring_ = 0;
    ram_protect_ = 0;
  }

  bool prg_ram_readable() const override { return (ram_protect_ & 0x80) != 0; }
  bool prg_ram_writable() const override { return (ram_protect_ & 0xC0) == 0x80; }

 private:
  uint8_t regs_[8] = {};
  uint8_t select_ = 0, mirroring_ = 0, ram_protect_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_mmc3(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                 const CartridgeOptions& o) {
  return std::make_unique<Mmc3>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
