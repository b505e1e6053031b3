// Mapper 66 (GxROM, MxROM): any write to 0x8000-0xFFFF selects the 32 KB PRG
// bank (bits 4-5) and the 8 KB CHR bank (bits 0-1). A discrete latch: bus
// conflicts.
#include "boards/boards.h"

namespace sim {

namespace {
class Gxrom : public Board {
 public:
  Gxrom(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {}

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    return (((latch_ >> 4) & 3u) % prg_banks(0x8000)) * 0x8000 + (address & 0x7FFF);
  }
  uint32_t chr_offset(uint16_t address) const override {
    return ((latch_ & 3u) % chr_banks(0x2000)) * 0x2000 + (address & 0x1FFF);
  }
  void write_register(uint16_t, uint8_t value) override { latch_ = value; }
  bool bus_conflicts() const override { return true; }
  // The latch's power-on value is not documented; the model starts at 0.
  void reset_registers() override { latch_ = 0; }

 private:
  uint8_t latch_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_gxrom(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                  const CartridgeOptions& o) {
  return std::make_unique<Gxrom>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
