// Mapper 2: a 16 KB bank chosen by any write to 0x8000-0xFFFF at 0x8000, the
// last 16 KB fixed at 0xC000; CHR is 8 KB unbanked. The register is a discrete
// latch beside the ROM, so a write sees a bus conflict (value AND ROM byte),
// except on NES 2.0 submapper 1 (boards built without it).
#include "boards/boards.h"

namespace sim {

namespace {
class Uxrom : public Board {
 public:
  Uxrom(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {}

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t banks = prg_banks(0x4000);
    const uint32_t bank = address < 0xC000 ? bank_ % banks : banks - 1;
    return bank * 0x4000 + (address & 0x3FFF);
  }
  uint32_t chr_offset(uint16_t address) const override { return address & 0x1FFFu; }
  void write_register(uint16_t, uint8_t value) override { bank_ = value; }
  bool bus_conflicts() const override { return header_.submapper != 1; }
  void reset_registers() override { bank_ = 0; }

 private:
  uint8_t bank_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_uxrom(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                  const CartridgeOptions& o) {
  return std::make_unique<Uxrom>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
