// Mapper 184: the Sunsoft-1. 32 KB of PRG, not banked (16 KB repeat); a
// register at 0x6000-0x7FFF picks the 4 KB CHR banks: bits 0-2 the one at
// 0x0000, bits 4-6 the one at 0x1000, whose top bit the chip always sets (so
// it reaches banks 4-7 only). Mirroring is wired on the board; no PRG-RAM, as
// the register takes the whole of 0x6000-0x7FFF.
#include "boards/boards.h"

namespace sim {

namespace {
class Sunsoft1 : public Board {
 public:
  Sunsoft1(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {}

 protected:
  uint32_t chr_offset(uint16_t address) const override {
    const uint32_t bank = address < 0x1000 ? chr_ & 0x07u : ((chr_ >> 4) & 0x07u) | 0x04u;
    return (bank % chr_banks(0x1000)) * 0x1000 + (address & 0x0FFFu);
  }

  void write_register(uint16_t, uint8_t) override {}
  void write_low(uint16_t address, uint8_t value) override {
    if (address >= 0x6000) chr_ = value;
  }

  // No power-on state is documented; the register starts at 0.
  void reset_registers() override { chr_ = 0; }

 private:
  uint8_t chr_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_sunsoft1(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                     const CartridgeOptions& o) {
  return std::make_unique<Sunsoft1>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
