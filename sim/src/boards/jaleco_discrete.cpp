// Jaleco's (and Irem's) discrete latch boards:
//   87  (J87: JF-05 to JF-10)  0x6000-0x7FFF: the 8 KB CHR bank, its two bits
//        swapped (bit 0 is CHR A14, bit 1 CHR A13); 16 or 32 KB of PRG, fixed
//   140 (JF-11, JF-14)  0x6000-0x7FFF: bits 4-5 the 32 KB PRG bank, bits 0-3
//        the 8 KB CHR bank
//   86  (JF-13)  0x6000-0x6FFF: bits 4-5 the 32 KB PRG bank, bits 0-1 and 6
//        the 8 KB CHR bank (bit 6 is its bit 2); 0x7000-0x7FFF the speech chip
//   72  (JF-17)  0x8000-0xFFFF: bits 0-3 are loaded into the 16 KB PRG bank at
//        0x8000 when bit 7 goes from 0 to 1, into the 8 KB CHR bank when bit 6
//        does; the last 16 KB fixed at 0xC000. Bus conflicts.
//   92  (JF-19)  as 72, but the first 16 KB are fixed at 0x8000 and the bank
//        switches at 0xC000
//   78  (JF-16, Irem IF-12)  0x8000-0xFFFF: bits 0-2 the 16 KB PRG bank at
//        0x8000 (the last fixed at 0xC000), bits 4-7 the 8 KB CHR bank, bit 3
//        mirroring: one-screen lower/upper on JF-16 (submapper 1), horizontal/
//        vertical on IF-12 (submapper 3). Bus conflicts.
// The boards at 0x6000 have no PRG-RAM and no bus conflicts.
#include "boards/boards.h"

namespace sim {

namespace {
class JalecoLatch : public Board {
 public:
  JalecoLatch(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {
    prg_ram().clear();
    // Without a submapper, old images mark Holy Diver (IF-12) with the
    // four-screen bit.
    holy_diver_ = h.mapper == 78 && (h.submapper == 3 || (h.submapper != 1 && h.mirroring == Mirroring::FourScreen));
  }

  Mirroring mirroring() const override {
    if (header_.mapper != 78) return header_.mirroring;
    const bool bit3 = latch_ & 0x08;
    if (holy_diver_) return bit3 ? Mirroring::Vertical : Mirroring::Horizontal;
    return bit3 ? Mirroring::OneScreenUpper : Mirroring::OneScreenLower;
  }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    switch (header_.mapper) {
      case 86:
      case 140: return bank(prg_, 0x8000, prg_banks(0x8000)) + (address & 0x7FFF);
      case 72:
      case 78: return bank(address < 0xC000 ? prg_ : 0xFF, 0x4000, prg_banks(0x4000)) + (address & 0x3FFF);
      case 92: return bank(address < 0xC000 ? 0 : prg_, 0x4000, prg_banks(0x4000)) + (address & 0x3FFF);
      default: return address & 0x7FFF;
    }
  }
  uint32_t chr_offset(uint16_t address) const override {
    return bank(chr_, 0x2000, chr_banks(0x2000)) + (address & 0x1FFF);
  }

  void write_low(uint16_t address, uint8_t value) override {
    switch (header_.mapper) {
      case 87: chr_ = static_cast<uint8_t>((value & 1) << 1 | (value >> 1 & 1)); break;
      case 140:
        prg_ = value >> 4 & 3;
        chr_ = value & 0x0F;
        break;
      case 86:
        if (address >= 0x7000) break;  // the speech chip
        prg_ = value >> 4 & 3;
        chr_ = static_cast<uint8_t>((value & 3) | (value >> 4 & 4));
        break;
      default: break;
    }
  }

  void write_register(uint16_t, uint8_t value) override {
    switch (header_.mapper) {
      case 72:
      case 92:
        if ((value & 0x80) && !(latch_ & 0x80)) prg_ = value & 0x0F;
        if ((value & 0x40) && !(latch_ & 0x40)) chr_ = value & 0x0F;
        latch_ = value;
        break;
      case 78:
        latch_ = value;
        prg_ = value & 7;
        chr_ = value >> 4;
        break;
      default: break;
    }
  }

  bool bus_conflicts() const override { return header_.mapper == 72 || header_.mapper == 92 || header_.mapper == 78; }

  // No power-on state is documented; the latches start at 0.
  void reset_registers() override { prg_ = chr_ = latch_ = 0; }

 private:
  // The offset of `number` (0xFF: the last bank) in banks of `size`.
  static uint32_t bank(uint32_t number, uint32_t size, uint32_t banks) {
    return (number == 0xFF ? banks - 1 : number % banks) * size;
  }

  bool holy_diver_ = false;
  uint8_t prg_ = 0, chr_ = 0, latch_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_jaleco_latch(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                         const CartridgeOptions& o) {
  return std::make_unique<JalecoLatch>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
