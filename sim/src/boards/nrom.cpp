// Mapper 0: no registers; 16 KB of PRG appears twice, 32 KB once; 8 KB of CHR.
#include "boards/boards.h"

namespace sim {

namespace {
class Nrom : public Board {
 public:
  Nrom(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {}

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    return (address - 0x8000u) % (prg_banks(0x4000) * 0x4000u);
  }
  uint32_t chr_offset(uint16_t address) const override { return address & 0x1FFFu; }
  void write_register(uint16_t, uint8_t) override {}
  void reset_registers() override {}
};
}  // namespace

std::unique_ptr<Board> make_nrom(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                 const CartridgeOptions& o) {
  return std::make_unique<Nrom>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
