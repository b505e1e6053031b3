// Mapper 33 (Taito TC0190) and mapper 48 (Taito TC0690). The same banking:
//   0x8000  8 KB PRG bank at 0x8000 (bits 0-5); on the TC0190 bit 6 is the
//           mirroring (0 vertical, 1 horizontal)
//   0x8001  8 KB PRG bank at 0xA000 (bits 0-5); 0xC000 and 0xE000 hold the
//           second-last and the last 8 KB
//   0x8002, 0x8003  2 KB CHR banks at 0x0000 and 0x0800, counted in 2 KB
//           (all eight bits: unlike the MMC3 no bit is dropped)
//   0xA000-0xA003   1 KB CHR banks at 0x1000-0x1C00
// The TC0190 decodes A13, A1 and A0 in 0x8000-0xBFFF and nothing above; the
// TC0690 decodes A14 too: 0xC000-0xC003 its scanline counter (held, without
// effect on the buses), 0xE000 bit 6 the mirroring. Neither has PRG-RAM.
#include "boards/boards.h"

namespace sim {

namespace {
class TaitoTc0190 : public Board {
 public:
  TaitoTc0190(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o), tc0690_(h.mapper == 48) {}

  Mirroring mirroring() const override {
    return (mirroring_ & 0x40) ? Mirroring::Horizontal : Mirroring::Vertical;
  }

 protected:
  BusTarget cpu_target(uint16_t address) const override {
    if (address < 0x8000) return {};  // no PRG-RAM whatever the header says
    return Board::cpu_target(address);
  }

  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t banks = prg_banks(0x2000);
    const uint32_t slot = (address - 0x8000u) / 0x2000;
    const uint32_t bank = slot < 2 ? (regs_[slot] & 0x3Fu) : banks - 4 + slot;
    return (bank % banks) * 0x2000 + (address & 0x1FFF);
  }

  uint32_t chr_offset(uint16_t address) const override {
    if (address < 0x1000) {
      const uint32_t bank2k = regs_[2 + (address >> 11)];
      return (bank2k % chr_banks(0x800)) * 0x800 + (address & 0x7FF);
    }
    const uint32_t bank = regs_[4 + ((address - 0x1000) >> 10)];
    return (bank % chr_banks(0x400)) * 0x400 + (address & 0x3FF);
  }

  void write_register(uint16_t address, uint8_t value) override {
    const uint16_t reg = address & (tc0690_ ? 0xE003 : 0xA003);
    if (!tc0690_ && address >= 0xC000) return;
    if (reg < 0x8004) {
      regs_[reg - 0x8000] = value;
      if (reg == 0x8000 && !tc0690_) mirroring_ = value;
    } else if (reg >= 0xA000 && reg < 0xA004) {
      regs_[4 + (reg - 0xA000)] = value;
    } else if (reg == 0xE000) {
      mirroring_ = value;
    }
  }

  // No power-on state is documented; the registers start at 0.
  void reset_registers() override {
    for (uint8_t& r : regs_) r = 0;
    mirroring_ = 0;
  }

 private:
  bool tc0690_;
  uint8_t regs_[8] = {};  // 0x8000-0x8003, 0xA000-0xA003
  uint8_t mirroring_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_taito_tc0190(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                         const CartridgeOptions& o) {
  return std::make_unique<TaitoTc0190>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
