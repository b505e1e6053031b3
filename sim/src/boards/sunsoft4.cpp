// Mapper 68: the Sunsoft-4. Registers at 0x8000-0xFFFF, each filling 4 KB:
//   0x8000, 0x9000, 0xA000, 0xB000  2 KB CHR banks at 0x0000-0x1800
//   0xC000, 0xD000  1 KB CHR-ROM banks the nametables can show; the chip sets
//                   bit 7, so they come from the upper 128 KB of CHR
//   0xE000  bits 0-1 mirroring (vertical, horizontal, one-screen lower,
//           one-screen upper); bit 4 set: the nametables are CHR-ROM (0xC000
//           in place of nametable RAM page 0, 0xD000 in place of page 1)
//   0xF000  bits 0-3 the 16 KB PRG bank at 0x8000 (the last 16 KB are fixed
//           at 0xC000); bit 4 enables the 8 KB of PRG-RAM at 0x6000
// While the RAM is disabled 0x6000-0x7FFF is open bus and its writes go to the
// licensing chip some boards carry, which no dump needs.
#include "boards/boards.h"

namespace sim {

namespace {
class Sunsoft4 : public Board {
 public:
  Sunsoft4(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {}

  Mirroring mirroring() const override {
    static const Mirroring kModes[] = {Mirroring::Vertical, Mirroring::Horizontal, Mirroring::OneScreenLower,
                                       Mirroring::OneScreenUpper};
    return kModes[control_ & 3];
  }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t banks = prg_banks(0x4000);
    const uint32_t bank = address < 0xC000 ? prg_ & 0x0Fu : banks - 1;
    return (bank % banks) * 0x4000 + (address & 0x3FFF);
  }

  uint32_t chr_offset(uint16_t address) const override {
    return (chr_[address >> 11] % chr_banks(0x800)) * 0x800 + (address & 0x7FFu);
  }

  BusTarget nametable_target(uint16_t address) const override {
    const BusTarget ciram = Board::nametable_target(address);
    if (!(control_ & 0x10) || !has_chr_rom()) return ciram;
    // The page the mirroring chooses picks the register; the ROM takes no writes.
    const uint32_t bank = (nametable_[ciram.offset >= 0x400 ? 1 : 0] | 0x80u) % chr_banks(0x400);
    return {Memory::ChrRom, bank * 0x400 + (address & 0x3FFu), false};
  }

  bool prg_ram_readable() const override { return prg_ & 0x10; }

  void write_register(uint16_t address, uint8_t value) override {
    const int reg = (address >> 12) & 7;
    if (reg < 4)
      chr_[reg] = value;
    else if (reg < 6)
      nametable_[reg - 4] = value;
    else if (reg == 6)
      control_ = value;
    else
      prg_ = value;
  }

  // No power-on state is documented; the registers start at 0 (RAM disabled).
  void reset_registers() override {
    for (uint8_t& r : chr_) r = 0;
    nametable_[0] = nametable_[1] = 0;
    control_ = prg_ = 0;
  }

 private:
  uint8_t chr_[4] = {};
  uint8_t nametable_[2] = {};
  uint8_t control_ = 0;
  uint8_t prg_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_sunsoft4(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                     const CartridgeOptions& o) {
  return std::make_unique<Sunsoft4>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
