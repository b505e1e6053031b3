// Mapper 7: any write to 0x8000-0xFFFF chooses the 32 KB PRG bank (bits 0-2)
// and which nametable page fills all four screens (bit 4). AMROM and AOROM have
// bus conflicts (value AND ROM byte), ANROM does not: NES 2.0 submapper 1 is
// taken as the board without them, anything else as the board with them.
#include "boards/boards.h"

namespace sim {

namespace {
class Axrom : public Board {
 public:
  Axrom(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {}

  Mirroring mirroring() const override {
    return (reg_ & 0x10) ? Mirroring::OneScreenUpper : Mirroring::OneScreenLower;
  }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    return ((reg_ & 0x07u) % prg_banks(0x8000)) * 0x8000u + (address & 0x7FFFu);
  }
  uint32_t chr_offset(uint16_t address) const override { return address & 0x1FFFu; }
  void write_register(uint16_t, uint8_t value) override { reg_ = value; }
  bool bus_conflicts() const override { return header_.submapper != 1; }
  void reset_registers() override { reg_ = 0; }

 private:
  uint8_t reg_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_axrom(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                  const CartridgeOptions& o) {
  return std::make_unique<Axrom>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
