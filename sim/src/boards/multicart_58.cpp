// Mapper 58: NROM and CNROM multicarts (21-in-1, 68-in-1 and others). A write
// anywhere in 0x8000-0xFFFF latches its address (the data is ignored):
//   A0-A2 PRG A16-A14, A3-A5 CHR A15-A13 (the 8 KB CHR bank),
//   A6 the PRG mode (0 one 32 KB bank, A14 from the CPU; 1 one 16 KB bank at
//   both halves), A7 mirroring (0 vertical, 1 horizontal).
// The latch's power-on value is not documented; the model starts at 0.
#include "boards/boards.h"

namespace sim {

namespace {
class Multicart58 : public Board {
 public:
  Multicart58(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {}

  Mirroring mirroring() const override { return (latch_ & 0x80) ? Mirroring::Horizontal : Mirroring::Vertical; }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    uint32_t bank = latch_ & 7u;
    if (!(latch_ & 0x40)) bank = (bank & 6u) | ((address >> 14) & 1u);
    return (bank % prg_banks(0x4000)) * 0x4000 + (address & 0x3FFF);
  }
  uint32_t chr_offset(uint16_t address) const override {
    return (((latch_ >> 3) & 7u) % chr_banks(0x2000)) * 0x2000 + (address & 0x1FFF);
  }
  void write_register(uint16_t address, uint8_t) override { latch_ = static_cast<uint8_t>(address); }
  void reset_registers() override { latch_ = 0; }

 private:
  uint8_t latch_ = 0;  // the low byte of the address last written
};
}  // namespace

std::unique_ptr<Board> make_multicart_58(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                         const CartridgeOptions& o) {
  return std::make_unique<Multicart58>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
