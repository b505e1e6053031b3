// Mapper 67 (Sunsoft-3). Registers in 0x8000-0xFFFF chosen with the mask
// 0xF800 (A11 set):
//   0x8800, 0x9800, 0xA800, 0xB800  2 KB CHR banks at 0x0000, 0x0800, 0x1000,
//                                   0x1800 (six bits: 128 KB)
//   0xC800  the IRQ counter, written high byte then low; 0xD800 its enable
//           (held, without effect on the buses)
//   0xE800  bits 0-1 mirroring: vertical, horizontal, one-screen lower, upper
//   0xF800  bits 0-3 the 16 KB PRG bank at 0x8000; the last 16 KB at 0xC000
// With A11 clear (0x8000 and its mirrors) a write only acknowledges the IRQ.
#include "boards/boards.h"

namespace sim {

namespace {
class Sunsoft3 : public Board {
 public:
  Sunsoft3(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {}

  Mirroring mirroring() const override {
    static constexpr Mirroring kModes[] = {Mirroring::Vertical, Mirroring::Horizontal, Mirroring::OneScreenLower,
                                           Mirroring::OneScreenUpper};
    return kModes[mirroring_ & 3];
  }

 protected:
  BusTarget cpu_target(uint16_t address) const override {
    if (address < 0x8000) return {};  // the chip's RAM enables are not used by any board
    return Board::cpu_target(address);
  }

  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t banks = prg_banks(0x4000);
    const uint32_t bank = address < 0xC000 ? (prg_ & 0x0Fu) : banks - 1;
    return (bank % banks) * 0x4000 + (address & 0x3FFF);
  }

  uint32_t chr_offset(uint16_t address) const override {
    return ((chr_[address >> 11] & 0x3Fu) % chr_banks(0x800)) * 0x800 + (address & 0x7FF);
  }

  void write_register(uint16_t address, uint8_t value) override {
    if (!(address & 0x0800)) return;  // IRQ acknowledge
    switch (address & 0xF000) {
      case 0x8000: case 0x9000: case 0xA000: case 0xB000: chr_[(address - 0x8000) >> 12] = value; break;
      case 0xE000: mirroring_ = value; break;
      case 0xF000: prg_ = value; break;
      default: break;  // 0xC800, 0xD800: the IRQ counter
    }
  }

  // No power-on state is documented; the registers start at 0.
  void reset_registers() override {
    for (uint8_t& c : chr_) c = 0;
    prg_ = mirroring_ = 0;
  }

 private:
  uint8_t chr_[4] = {};
  uint8_t prg_ = 0, mirroring_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_sunsoft3(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                     const CartridgeOptions& o) {
  return std::make_unique<Sunsoft3>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
