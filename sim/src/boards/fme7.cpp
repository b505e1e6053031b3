// Mapper 69: the Sunsoft FME-7 (and the 5A/5B, the same banking; boards JLROM,
// JSROM, NES-BTR). A command number (bits 0-3) written at 0x8000-0x9FFF picks
// what the next write at 0xA000-0xBFFF sets:
//   0-7  1 KB CHR banks at 0x0000-0x1C00 (eight bits: 256 KB)
//   8    0x6000-0x7FFF: bits 0-5 the 8 KB bank, bit 6 RAM (1) or ROM (0),
//        bit 7 RAM enable; RAM selected but not enabled is open bus
//   9-B  8 KB PRG banks at 0x8000, 0xA000, 0xC000 (bits 0-5); the last 8 KB
//        are fixed at 0xE000
//   C    mirroring: vertical, horizontal, one-screen lower, one-screen upper
//   D-F  the IRQ counter, which no memory depends on
// 0xC000-0xFFFF are the 5B's sound registers, ignored here.
#include "boards/boards.h"

namespace sim {

namespace {
class Fme7 : public Board {
 public:
  Fme7(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {}

  Mirroring mirroring() const override {
    static const Mirroring kModes[] = {Mirroring::Vertical, Mirroring::Horizontal, Mirroring::OneScreenLower,
                                       Mirroring::OneScreenUpper};
    return kModes[regs_[0xC] & 3];
  }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t slot = (address - 0x8000u) / 0x2000;
    const uint32_t bank = slot < 3 ? regs_[9 + slot] & 0x3Fu : prg_banks(0x2000) - 1;
    return (bank % prg_banks(0x2000)) * 0x2000 + (address & 0x1FFF);
  }

  uint32_t chr_offset(uint16_t address) const override {
    return (regs_[address >> 10] % chr_banks(0x400)) * 0x400 + (address & 0x3FFu);
  }

  BusTarget cpu_target(uint16_t address) const override {
    if (address < 0x6000) return {};
    if (address >= 0x8000) return {Memory::PrgRom, prg_offset(address), false};
    const uint32_t bank = regs_[8] & 0x3Fu;
    if (!(regs_[8] & 0x40)) return {Memory::PrgRom, (bank % prg_banks(0x2000)) * 0x2000 + (address & 0x1FFF), false};
    if (!(regs_[8] & 0x80) || prg_ram().empty()) return {};
    return {Memory::PrgRam, bank * 0x2000 + (address & 0x1FFF), true};
  }

  void write_register(uint16_t address, uint8_t value) override {
    if (address < 0xA000)
      command_ = value & 0x0F;
    else if (address < 0xC000)
      regs_[command_] = value;
  }

  // No power-on state is documented; the registers start at 0 (ROM bank 0 at
  // 0x6000, so the RAM starts protected).
  void reset_registers() override {
    for (uint8_t& r : regs_) r = 0;
    command_ = 0;
  }

 private:
  uint8_t regs_[16] = {};
  uint8_t command_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_fme7(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                 const CartridgeOptions& o) {
  return std::make_unique<Fme7>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
