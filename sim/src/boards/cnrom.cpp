// Mapper 3: PRG as in NROM; any write to 0x8000-0xFFFF chooses the 8 KB CHR bank.
// Bus conflicts (value AND ROM byte) except on NES 2.0 submapper 1.
#include "boards/boards.h"

namespace sim {

namespace {
class Cnrom : public Board {
 public:
  Cnrom(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {}

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    return (address - 0x8000u) % (prg_banks(0x4000) * 0x4000u);
  }
  uint32_t chr_offset(uint16_t address) const override {
    return (bank_ % chr_banks(0x2000)) * 0x2000u + (address & 0x1FFFu);
  }
  void write_register(uint16_t, uint8_t value) override { bank_ = value; }
  bool bus_conflicts() const override { return header_.submapper != 1; }
  void reset_registers() override { bank_ = 0; }

 private:
  uint8_t bank_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_cnrom(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                  const CartridgeOptions& o) {
  return std::make_unique<Cnrom>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
