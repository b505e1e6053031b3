// Discrete boards that switch one 16 KB PRG bank with a latch at
// 0x8000-0xFFFF, beside a fixed 16 KB. Each has bus conflicts (the latch takes
// the written value AND the ROM's byte).
//   mapper 70:  bits 4-7 the 16 KB PRG bank at 0x8000 (the last 16 KB at
//               0xC000), bits 0-3 the 8 KB CHR-ROM bank
//   mapper 152: as 70 with three PRG bits (4-6); bit 7 the one-screen page
//   mapper 94 (UN1ROM): bits 2-4 the 16 KB PRG bank at 0x8000; CHR-RAM
//   mapper 180: the first 16 KB fixed at 0x8000, bits 0-2 the 16 KB PRG bank
//               at 0xC000; CHR-RAM
#include "boards/boards.h"

namespace sim {

namespace {
class Latch16k : public Board {
 public:
  Latch16k(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {}

  Mirroring mirroring() const override {
    if (header_.mapper != 152) return header_.mirroring;
    return (latch_ & 0x80) ? Mirroring::OneScreenUpper : Mirroring::OneScreenLower;
  }

 protected:
  uint32_t switched_bank() const {
    switch (header_.mapper) {
      case 70: return latch_ >> 4;
      case 152: return (latch_ >> 4) & 7;
      case 94: return (latch_ >> 2) & 7;
      default: return latch_ & 7;  // 180
    }
  }

  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t banks = prg_banks(0x4000);
    const bool low_half = address < 0xC000;
    const bool switched = header_.mapper == 180 ? !low_half : low_half;
    const uint32_t fixed = header_.mapper == 180 ? 0 : banks - 1;
    return ((switched ? switched_bank() : fixed) % banks) * 0x4000 + (address & 0x3FFF);
  }

  uint32_t chr_offset(uint16_t address) const override {
    if (!has_chr_rom()) return address & 0x1FFF;
    return ((latch_ & 0x0Fu) % chr_banks(0x2000)) * 0x2000 + (address & 0x1FFF);
  }

  void write_register(uint16_t, uint8_t value) override { latch_ = value; }
  bool bus_conflicts() const override { return true; }
  // The latch's power-on value is not documented; the model starts at 0.
  void reset_registers() override { latch_ = 0; }

 private:
  uint8_t latch_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_latch_16k(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                      const CartridgeOptions& o) {
  return std::make_unique<Latch16k>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
