// Mapper 11 (Color Dreams): one 8-bit latch at 0x8000-0xFFFF. Bits 0-1 select
// the 32 KB PRG bank, bits 4-7 the 8 KB CHR bank; bits 2-3 drive the board's
// lockout defeat and bank nothing. A discrete latch beside the ROM: bus
// conflicts. Mirroring is soldered, as the header says.
// Mapper 144 (AGCI 50282, Death Race): the same board with a resistor between
// the CPU's D0 and the latch and ROM, so the ROM's bit 0 always wins: the
// latch takes ROM byte AND (value OR 1).
#include "boards/boards.h"

namespace sim {

namespace {
class ColorDreams : public Board {
 public:
  ColorDreams(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o,
              bool d0_resistor)
      : Board(h, std::move(prg), std::move(chr), o), d0_resistor_(d0_resistor) {}

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    return ((latch_ & 3u) % prg_banks(0x8000)) * 0x8000 + (address & 0x7FFF);
  }
  uint32_t chr_offset(uint16_t address) const override {
    return ((latch_ >> 4u) % chr_banks(0x2000)) * 0x2000 + (address & 0x1FFF);
  }
  // `value` has been through the bus conflict already (value AND ROM byte).
  void write_register(uint16_t address, uint8_t value) override {
    latch_ = d0_resistor_ ? value | (prg_chip().peek(prg_offset(address)) & 1) : value;
  }
  bool bus_conflicts() const override { return true; }
  // The latch's power-on value is not documented; the model starts at 0.
  void reset_registers() override { latch_ = 0; }

 private:
  bool d0_resistor_;
  uint8_t latch_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_color_dreams(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                         const CartridgeOptions& o) {
  return std::make_unique<ColorDreams>(h, std::move(prg), std::move(chr), o, false);
}

std::unique_ptr<Board> make_agci_50282(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                       const CartridgeOptions& o) {
  return std::make_unique<ColorDreams>(h, std::move(prg), std::move(chr), o, true);
}

}  // namespace sim
