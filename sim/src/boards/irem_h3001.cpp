// Mapper 65 (Irem H3001). Registers:
//   0x8000  8 KB PRG bank at 0x8000 (or at 0xC000 when 0x9000 bit 7 is set)
//   0x9000  bit 7 PRG layout: 0 puts bank 0x3E at 0xC000, 1 at 0x8000
//   0x9001  bits 6-7 mirroring: 00 vertical, 10 horizontal, x1 one-screen
//   0x9003-0x9006  the CPU-cycle IRQ counter (held, without effect on the buses)
//   0xA000  8 KB PRG bank at 0xA000; bank 0x3F (the last) stays at 0xE000
//   0xB000-0xB007  1 KB CHR banks at 0x0000-0x1C00
// At power-on 0x8000 holds 0 and 0xA000 holds 1; the games rely on it.
// Banks 0x3E/0x3F wrap at the ROM's size: the second-last and last 8 KB.
#include "boards/boards.h"

namespace sim {

namespace {
class IremH3001 : public Board {
 public:
  IremH3001(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {}

  Mirroring mirroring() const override {
    if (mirroring_ & 0x40) return Mirroring::OneScreenLower;
    return (mirroring_ & 0x80) ? Mirroring::Horizontal : Mirroring::Vertical;
  }

 protected:
  BusTarget cpu_target(uint16_t address) const override {
    if (address < 0x8000) return {};  // no PRG-RAM
    return Board::cpu_target(address);
  }

  uint32_t prg_offset(uint16_t address) const override {
    const bool swapped = layout_ & 0x80;
    uint32_t bank = 0;
    switch ((address - 0x8000u) / 0x2000) {
      case 0: bank = swapped ? 0x3E : prg_[0]; break;
      case 1: bank = prg_[1]; break;
      case 2: bank = swapped ? prg_[0] : 0x3E; break;
      default: bank = 0x3F; break;
    }
    return (bank % prg_banks(0x2000)) * 0x2000 + (address & 0x1FFF);
  }

  uint32_t chr_offset(uint16_t address) const override {
    return (chr_[address >> 10] % chr_banks(0x400)) * 0x400 + (address & 0x3FF);
  }

  void write_register(uint16_t address, uint8_t value) override {
    if (address >= 0xB000 && address <= 0xB007) {
      chr_[address & 7] = value;
      return;
    }
    switch (address) {
      case 0x8000: prg_[0] = value; break;
      case 0x9000: layout_ = value; break;
      case 0x9001: mirroring_ = value; break;
      case 0xA000: prg_[1] = value; break;
      default: break;  // the IRQ counter, and addresses no register answers
    }
  }

  void reset_registers() override {
    prg_[0] = 0;
    prg_[1] = 1;
    layout_ = mirroring_ = 0;
    for (uint8_t& c : chr_) c = 0;
  }

 private:
  uint8_t prg_[2] = {};
  uint8_t layout_ = 0, mirroring_ = 0;
  uint8_t chr_[8] = {};
};
}  // namespace

std::unique_ptr<Board> make_irem_h3001(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                       const CartridgeOptions& o) {
  return std::make_unique<IremH3001>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
