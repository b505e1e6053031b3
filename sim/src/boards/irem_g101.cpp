// Mapper 32 (Irem G-101). Registers chosen by A12-A13 in 0x8000-0xBFFF:
//   0x8000-0x8FFF  8 KB PRG bank (bits 0-4) at 0x8000, or at 0xC000 in mode 1
//   0x9000-0x9FFF  bit 0 mirroring (0 vertical, 1 horizontal), bit 1 the PRG
//                  mode: 0 puts the second-last 8 KB at 0xC000, 1 at 0x8000
//   0xA000-0xAFFF  8 KB PRG bank (bits 0-4) at 0xA000; the last 8 KB at 0xE000
//   0xB000-0xBFFF  eight 1 KB CHR banks, by A0-A2 (0xB000-0xB007)
// NES 2.0 submapper 1 is the board of Major League: one-screen mirroring wired
// on the board, and no PRG mode (always mode 0).
#include "boards/boards.h"

namespace sim {

namespace {
class IremG101 : public Board {
 public:
  IremG101(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o), major_league_(h.submapper == 1) {}

  Mirroring mirroring() const override {
    if (major_league_) return Mirroring::OneScreenLower;
    return (control_ & 1) ? Mirroring::Horizontal : Mirroring::Vertical;
  }

 protected:
  BusTarget cpu_target(uint16_t address) const override {
    if (address < 0x8000) return {};  // no PRG-RAM
    return Board::cpu_target(address);
  }

  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t banks = prg_banks(0x2000);
    const bool mode1 = !major_league_ && (control_ & 2);
    uint32_t bank = 0;
    switch ((address - 0x8000u) / 0x2000) {
      case 0: bank = mode1 ? banks - 2 : prg_[0] & 0x1Fu; break;
      case 1: bank = prg_[1] & 0x1Fu; break;
      case 2: bank = mode1 ? prg_[0] & 0x1Fu : banks - 2; break;
      default: bank = banks - 1; break;
    }
    return (bank % banks) * 0x2000 + (address & 0x1FFF);
  }

  uint32_t chr_offset(uint16_t address) const override {
    return (chr_[address >> 10] % chr_banks(0x400)) * 0x400 + (address & 0x3FF);
  }

  void write_register(uint16_t address, uint8_t value) override {
    switch (address & 0xF000) {
      case 0x8000: prg_[0] = value; break;
      case 0x9000: control_ = value; break;
      case 0xA000: prg_[1] = value; break;
      case 0xB000: chr_[address & 7] = value; break;
      default: break;
    }
  }

  // No power-on state is documented; the registers start at 0.
  void reset_registers() override {
    prg_[0] = prg_[1] = control_ = 0;
    for (uint8_t& c : chr_) c = 0;
  }

 private:
  bool major_league_;
  uint8_t prg_[2] = {};
  uint8_t control_ = 0;
  uint8_t chr_[8] = {};
};
}  // namespace

std::unique_ptr<Board> make_irem_g101(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                      const CartridgeOptions& o) {
  return std::make_unique<IremG101>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
