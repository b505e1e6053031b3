// Mapper 1 (MMC1): registers are loaded serially, bit 0 of five writes to
// 0x8000-0xFFFF; the fifth write's address (bits 13-14) picks the register:
// control (0x8000), CHR bank 0 (0xA000), CHR bank 1 (0xC000), PRG bank (0xE000).
// A write with bit 7 set empties the shift register and sets PRG mode 3.
//   control: bits 0-1 mirroring (one-screen lower, upper, vertical, horizontal),
//            bits 2-3 PRG mode (0/1: 32 KB; 2: first bank fixed at 0x8000;
//            3: last bank fixed at 0xC000), bit 4 CHR mode (0: 8 KB, 1: two 4 KB)
//   PRG bank: bits 0-3 the 16 KB bank, bit 4 set disables PRG-RAM
// With 512 KB of PRG, bit 4 of CHR bank 0 selects the 256 KB half.
// Mapper 155 (MMC1A): bit 4 of the PRG bank never disables the PRG-RAM;
// instead, while it is set, bit 3 drives PRG A17 directly, past the fixed-bank
// logic (which then works within that 128 KB).
#include "boards/boards.h"

namespace sim {

namespace {
class Mmc1 : public Board {
 public:
  Mmc1(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o,
       bool mmc1a)
      : Board(h, std::move(prg), std::move(chr), o), mmc1a_(mmc1a) {}

  Mirroring mirroring() const override {
    static constexpr Mirroring kModes[] = {Mirroring::OneScreenLower, Mirroring::OneScreenUpper,
                                           Mirroring::Vertical, Mirroring::Horizontal};
    return kModes[control_ & 3];
  }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t banks = prg_banks(0x4000);
    const bool a17_direct = mmc1a_ && (prg_ & 0x10);
    const uint32_t half = a17_direct ? 8 : banks > 16 ? 16 : banks;
    const uint32_t outer = a17_direct ? (prg_ & 8u) : banks > 16 ? ((chr0_ & 0x10) ? 16 : 0) : 0;
    const uint32_t selected = prg_ & (a17_direct ? 0x07 : 0x0F);
    const bool upper = address >= 0xC000;
    uint32_t bank = 0;
    switch ((control_ >> 2) & 3) {
      case 0:
      case 1: bank = (selected & ~1u) + (upper ? 1 : 0); break;
      case 2: bank = upper ? selected : 0; break;
      case 3: bank = upper ? half - 1 : selected; break;
    }
    return ((outer + bank % half) % banks) * 0x4000 + (address & 0x3FFF);
  }

  uint32_t chr_offset(uint16_t address) const override {
    if (control_ & 0x10) {
      const uint32_t bank = address < 0x1000 ? chr0_ : chr1_;
      return (bank % chr_banks(0x1000)) * 0x1000 + (address & 0x0FFF);
    }
    return ((chr0_ >> 1) % chr_banks(0x2000)) * 0x2000 + (address & 0x1FFF);
  }

  void write_register(uint16_t address, uint8_t value) override {
    if (value & 0x80) {
      shift_ = 0;
      count_ = 0;
      control_ |= 0x0C;
      return;
    }
    shift_ |= (value & 1) << count_;
    if (++count_ < 5) return;
    switch ((address >> 13) & 3) {
      case 0: control_ = shift_; break;
      case 1: chr0_ = shift_; break;
      case 2: chr1_ = shift_; break;
      case 3: prg_ = shift_; break;
    }
    shift_ = 0;
    count_ = 0;
  }

  void reset_registers() override {
    shift_ = count_ = 0;
    control_ = 0x0C;
    chr0_ = chr1_ = prg_ = 0;
  }

  bool prg_ram_readable() const override { return mmc1a_ || (prg_ & 0x10) == 0; }
  bool prg_ram_writable() const override { return mmc1a_ || (prg_ & 0x10) == 0; }

 private:
  bool mmc1a_;
  uint8_t shift_ = 0, count_ = 0, control_ = 0x0C, chr0_ = 0, chr1_ = 0, prg_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_mmc1(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                 const CartridgeOptions& o) {
  return std::make_unique<Mmc1>(h, std::move(prg), std::move(chr), o, false);
}

std::unique_ptr<Board> make_mmc1a(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                  const CartridgeOptions& o) {
  return std::make_unique<Mmc1>(h, std::move(prg), std::move(chr), o, true);
}

}  // namespace sim
