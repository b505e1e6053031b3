// Mapper 73: Konami VRC3. 0xF000-0xFFFF selects the 16 KB PRG bank at 0x8000
// (four bits); the last 16 KB is fixed at 0xC000. 0x8000-0xDFFF hold the IRQ
// counter (nothing a read sees). 8 KB of PRG-RAM at 0x6000, always enabled;
// 8 KB of CHR-RAM, not banked; mirroring is soldered.
#include "boards/boards.h"

namespace sim {

namespace {
class Vrc3 : public Board {
 public:
  Vrc3(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {}

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t banks = prg_banks(0x4000);
    const uint32_t bank = address < 0xC000 ? prg_ % banks : banks - 1;
    return bank * 0x4000 + (address & 0x3FFF);
  }

  void write_register(uint16_t address, uint8_t value) override {
    if (address >= 0xF000) prg_ = value & 0x0F;
  }

  // No power-on state is documented: the bank starts at 0.
  void reset_registers() override { prg_ = 0; }

 private:
  uint8_t prg_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_vrc3(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                 const CartridgeOptions& o) {
  return std::make_unique<Vrc3>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
