// Mapper 18 (Jaleco SS 88006). The chip sees only A12-A14 and A0-A1 of the
// address and D0-D3 of the data, so each bank number is written as two
// nibbles at a pair of addresses, the low nibble at the even one:
//   0x8000/0x8001  8 KB PRG bank at 0x8000 (the high nibble keeps 2 bits)
//   0x8002/0x8003  8 KB PRG bank at 0xA000
//   0x9000/0x9001  8 KB PRG bank at 0xC000; the last 8 KB stay fixed at 0xE000
//   0x9002         PRG-RAM: bit 0 enables the chip, bit 1 allows writes
//   0xA000-0xD003  eight 1 KB CHR banks, two per 4 KB: 0xA000/0xA001 for PPU
//                  0x0000, 0xA002/0xA003 for 0x0400, 0xB000/0xB001 for 0x0800 ...
//   0xE000-0xF001  IRQ counter and control (accepted without effect)
//   0xF002         mirroring: 0 horizontal, 1 vertical, 2 and 3 one-screen
//                  lower and upper
// Every register repeats through its 4 KB wherever A2-A11 point.
#include "boards/boards.h"

namespace sim {

namespace {
class JalecoSs88006 : public Board {
 public:
  JalecoSs88006(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {}

  Mirroring mirroring() const override {
    static constexpr Mirroring kModes[] = {Mirroring::Horizontal, Mirroring::Vertical, Mirroring::OneScreenLower,
                                           Mirroring::OneScreenUpper};
    return kModes[mirroring_ & 3];
  }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t slot = (address - 0x8000u) / 0x2000;
    const uint32_t bank = slot == 3 ? prg_banks(0x2000) - 1 : prg_[slot] & 0x3Fu;
    return (bank % prg_banks(0x2000)) * 0x2000 + (address & 0x1FFF);
  }

  uint32_t chr_offset(uint16_t address) const override {
    return (chr_[address >> 10] % chr_banks(0x400)) * 0x400 + (address & 0x3FF);
  }

  bool prg_ram_readable() const override { return (ram_control_ & 1) != 0; }
  bool prg_ram_writable() const override { return (ram_control_ & 3) == 3; }

  void write_register(uint16_t address, uint8_t value) override {
    const int page = (address >> 12) & 7;  // 0x8000 is page 0
    const int pair = (address >> 1) & 1;   // A1: which register of the 4 KB
    const bool high = address & 1;         // A0: which nibble
    const uint8_t nibble = value & 0x0F;
    if (page <= 1) {
      if (page == 1 && pair == 1) {
        if (!high) ram_control_ = nibble;
        return;
      }
      set_nibble(prg_[page * 2 + pair], nibble, high);
    } else if (page <= 5) {
      set_nibble(chr_[(page - 2) * 2 + pair], nibble, high);
    } else if (page == 7 && pair == 1 && !high) {
      mirroring_ = nibble;
    }
  }

  // No power-on state is documented; the registers start at 0 (PRG-RAM off).
  void reset_registers() override {
    for (uint8_t& r : prg_) r = 0;
    for (uint8_t& r : chr_) r = 0;
    ram_control_ = 0;
    mirroring_ = 0;
  }

 private:
  static void set_nibble(uint8_t& reg, uint8_t nibble, bool high) {
    reg = high ? static_cast<uint8_t>((reg & 0x0F) | nibble << 4) : static_cast<uint8_t>((reg & 0xF0) | nibble);
  }

  uint8_t prg_[3] = {};
  uint8_t chr_[8] = {};
  uint8_t ram_control_ = 0;
  uint8_t mirroring_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_jaleco_ss88006(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                           const CartridgeOptions& o) {
  return std::make_unique<JalecoSs88006>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
