// Mappers 9 (MMC2, PxROM) and 10 (MMC4, FxROM). Registers, each repeated
// through its 4 KB range:
//   0xA000 PRG bank: MMC2 8 KB at 0x8000 (the last three 8 KB fixed after it);
//          MMC4 16 KB at 0x8000 (the last 16 KB fixed at 0xC000)
//   0xB000 / 0xC000  4 KB CHR bank at 0x0000 while latch 0 holds FD / FE
//   0xD000 / 0xE000  4 KB CHR bank at 0x1000 while latch 1 holds FD / FE
//   0xF000 mirroring: bit 0 clear vertical, set horizontal
// The latches follow what the PPU fetches: a fetch of tile FD or FE (CHR
// 0x0FD8/0x0FE8 for latch 0, 0x1FD8-0x1FDF/0x1FE8-0x1FEF for latch 1) switches
// the latch after that fetch. MMC4 takes whole 8-byte ranges for latch 0 too.
// PRG-RAM at 0x6000 where the header gives one (FxROM's battery RAM).
#include "boards/boards.h"

namespace sim {

namespace {
class Mmc2 : public Board {
 public:
  Mmc2(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o, bool mmc4)
      : Board(h, std::move(prg), std::move(chr), o), mmc4_(mmc4) {}

  Mirroring mirroring() const override {
    return (mirroring_ & 1) ? Mirroring::Horizontal : Mirroring::Vertical;
  }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    if (mmc4_) {
      const uint32_t banks = prg_banks(0x4000);
      const uint32_t bank = address < 0xC000 ? (prg_ & 0x0Fu) % banks : banks - 1;
      return bank * 0x4000 + (address & 0x3FFF);
    }
    const uint32_t banks = prg_banks(0x2000);
    const uint32_t slot = (address - 0x8000u) / 0x2000;
    const uint32_t bank = slot == 0 ? (prg_ & 0x0Fu) % banks : banks - 4 + slot;
    return bank * 0x2000 + (address & 0x1FFF);
  }

  uint32_t chr_offset(uint16_t address) const override {
    const int half = address >> 12;
    const uint8_t bank = chr_[half][latch_fe_[half] ? 1 : 0] & 0x1F;
    return (bank % chr_banks(0x1000)) * 0x1000 + (address & 0x0FFF);
  }

  void after_chr_read(uint16_t address) override {
    const int half = (address >> 12) & 1;
    const uint16_t in_half = address & 0x0FFF;
    // Latch 0 of the MMC2 answers to one address each, every other latch to a tile's 8 bytes.
    const bool exact = !mmc4_ && half == 0;
    if (exact ? in_half == 0x0FD8 : (in_half & 0xFF8) == 0xFD8) latch_fe_[half] = false;
    if (exact ? in_half == 0x0FE8 : (in_half & 0xFF8) == 0xFE8) latch_fe_[half] = true;
  }

  void write_register(uint16_t address, uint8_t value) override {
    switch (address & 0xF000) {
      case 0xA000: prg_ = value; break;
      case 0xB000: chr_[0][0] = value; break;
      case 0xC000: chr_[0][1] = value; break;
      case 0xD000: chr_[1][0] = value; break;
      case 0xE000: chr_[1][1] = value; break;
      case 0xF000: mirroring_ = value; break;
      default: break;
    }
  }

  // The documentation gives no power-on state; the registers start at 0 and
  // both latches at FE.
  void reset_registers() override {
    prg_ = mirroring_ = 0;
    chr_[0][0] = chr_[0][1] = chr_[1][0] = chr_[1][1] = 0;
    latch_fe_[0] = latch_fe_[1] = true;
  }

 private:
  bool mmc4_;
  uint8_t prg_ = 0, mirroring_ = 0;
  uint8_t chr_[2][2] = {};  // [pattern table][latch FD, FE]
  bool latch_fe_[2] = {true, true};
};
}  // namespace

std::unique_ptr<Board> make_mmc2(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                 const CartridgeOptions& o) {
  return std::make_unique<Mmc2>(h, std::move(prg), std::move(chr), o, false);
}

std::unique_ptr<Board> make_mmc4(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                 const CartridgeOptions& o) {
  return std::make_unique<Mmc2>(h, std::move(prg), std::move(chr), o, true);
}

}  // namespace sim
