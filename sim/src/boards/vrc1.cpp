// Mapper 75: Konami VRC1. Registers, each repeated through its 4 KB range:
//   0x8000 / 0xA000 / 0xC000  8 KB PRG banks at 0x8000 / 0xA000 / 0xC000 (four
//          bits); the last 8 KB is fixed at 0xE000
//   0x9000 bit 0 mirroring (vertical, horizontal; a four-screen board keeps its
//          own), bit 1 / bit 2 the high bit of the 4 KB CHR bank at 0x0000 / 0x1000
//   0xE000 / 0xF000  the low four bits of the CHR bank at 0x0000 / 0x1000
// No PRG-RAM.
#include "boards/boards.h"

namespace sim {

namespace {
class Vrc1 : public Board {
 public:
  Vrc1(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {}

  Mirroring mirroring() const override {
    if (header_.mirroring == Mirroring::FourScreen) return Mirroring::FourScreen;
    return (control_ & 1) ? Mirroring::Horizontal : Mirroring::Vertical;
  }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t banks = prg_banks(0x2000);
    const uint32_t slot = (address - 0x8000u) / 0x2000;
    const uint32_t bank = slot == 3 ? banks - 1 : prg_[slot];
    return (bank % banks) * 0x2000 + (address & 0x1FFF);
  }

  uint32_t chr_offset(uint16_t address) const override {
    const int half = (address >> 12) & 1;
    const uint32_t bank = (chr_low_[half] & 0x0F) | ((control_ >> (1 + half)) & 1) << 4;
    return (bank % chr_banks(0x1000)) * 0x1000 + (address & 0x0FFF);
  }

  void write_register(uint16_t address, uint8_t value) override {
    switch (address & 0xF000) {
      case 0x8000: prg_[0] = value & 0x0F; break;
      case 0xA000: prg_[1] = value & 0x0F; break;
      case 0xC000: prg_[2] = value & 0x0F; break;
      case 0x9000: control_ = value & 7; break;
      case 0xE000: chr_low_[0] = value & 0x0F; break;
      case 0xF000: chr_low_[1] = value & 0x0F; break;
      default: break;  // 0xB000 and 0xD000 hold nothing
    }
  }

  // No power-on state is documented: every register starts at 0.
  void reset_registers() override {
    prg_[0] = prg_[1] = prg_[2] = 0;
    control_ = chr_low_[0] = chr_low_[1] = 0;
  }

 private:
  uint8_t prg_[3] = {};
  uint8_t control_ = 0;
  uint8_t chr_low_[2] = {};
};
}  // namespace

std::unique_ptr<Board> make_vrc1(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                 const CartridgeOptions& o) {
  return std::make_unique<Vrc1>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
