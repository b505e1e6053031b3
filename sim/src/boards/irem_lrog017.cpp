// Mapper 77 (Irem LROG017, Napoleon Senki). A latch at 0x8000-0xFFFF with bus
// conflicts: bits 0-3 the 32 KB PRG bank, bits 4-7 the 2 KB CHR-ROM bank at PPU
// 0x0000-0x07FF. An 8 KB RAM on the board serves PPU 0x0800-0x1FFF as CHR-RAM
// and two of the four nametables (four-screen with the console's own 2 KB).
#include "boards/boards.h"

namespace sim {

namespace {
NesHeader four_screen_with_chr_ram(NesHeader h) {
  h.mirroring = Mirroring::FourScreen;
  h.chr_ram_size = 0x1800;  // the RAM's part behind the pattern tables
  return h;
}

class IremLrog017 : public Board {
 public:
  IremLrog017(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(four_screen_with_chr_ram(h), std::move(prg), std::move(chr), o) {}

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    return ((latch_ & 0x0Fu) % prg_banks(0x8000)) * 0x8000 + (address & 0x7FFF);
  }

  BusTarget ppu_target(uint16_t address) const override {
    if (address >= 0x0800) return {Memory::ChrRam, address - 0x0800u, true};
    return {Memory::ChrRom, ((latch_ >> 4) % chr_banks(0x800)) * 0x800 + (address & 0x7FFu), false};
  }

  void write_register(uint16_t, uint8_t value) override { latch_ = value; }
  bool bus_conflicts() const override { return true; }
  // The latch's power-on value is not documented; the model starts at 0.
  void reset_registers() override { latch_ = 0; }

 private:
  uint8_t latch_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_irem_lrog017(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                         const CartridgeOptions& o) {
  return std::make_unique<IremLrog017>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
