// Mappers 89 and 93: the Sunsoft-2, a latch at 0x8000-0xFFFF with bus
// conflicts. Bits 4-6 select the 16 KB PRG bank at 0x8000 (128 KB); the last
// 16 KB are fixed at 0xC000. The chip puts bits 0-2 and 7 out as CHR A13-A16
// and bit 3 as the nametable RAM's A10.
//   89 (Sunsoft-3 board, jumpered for CHR-ROM): an 8 KB CHR bank from bits
//      0-2 and 7 (128 KB), one-screen mirroring from bit 3.
//   93 (Sunsoft-3R board, jumpered for CHR-RAM): 8 KB of CHR-RAM whose chip
//      enable is CHR A13, so bit 0 clear disables it (open bus, writes lost);
//      mirroring wired on the board. An image with CHR-ROM banks it as on 89.
#include "boards/boards.h"

namespace sim {

namespace {
class Sunsoft2 : public Board {
 public:
  Sunsoft2(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o,
           bool mapper_mirroring)
      : Board(h, std::move(prg), std::move(chr), o), mapper_mirroring_(mapper_mirroring) {}

  Mirroring mirroring() const override {
    if (!mapper_mirroring_) return header_.mirroring;
    return (latch_ & 0x08) ? Mirroring::OneScreenUpper : Mirroring::OneScreenLower;
  }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t banks = prg_banks(0x4000);
    const uint32_t bank = address < 0xC000 ? (latch_ >> 4) & 7u : banks - 1;
    return (bank % banks) * 0x4000 + (address & 0x3FFF);
  }

  uint32_t chr_offset(uint16_t address) const override {
    const uint32_t bank = (latch_ & 7u) | ((latch_ >> 4) & 8u);
    return (bank % chr_banks(0x2000)) * 0x2000 + (address & 0x1FFFu);
  }

  BusTarget ppu_target(uint16_t address) const override {
    if (has_chr_rom() || (latch_ & 1)) return Board::ppu_target(address);
    return {};
  }

  bool bus_conflicts() const override { return true; }
  void write_register(uint16_t, uint8_t value) override { latch_ = value; }

  // No power-on state is documented; the latch starts at 0.
  void reset_registers() override { latch_ = 0; }

 private:
  bool mapper_mirroring_;
  uint8_t latch_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_sunsoft2_on_3(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                        const CartridgeOptions& o) {
  return std::make_unique<Sunsoft2>(h, std::move(prg), std::move(chr), o, true);
}

std::unique_ptr<Board> make_sunsoft3r(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                      const CartridgeOptions& o) {
  return std::make_unique<Sunsoft2>(h, std::move(prg), std::move(chr), o, false);
}

}  // namespace sim
