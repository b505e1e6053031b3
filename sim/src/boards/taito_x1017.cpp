// Mapper 82 (Taito X1-017). Registers at 0x7EF0-0x7EFF:
//   0x7EF0, 0x7EF1  2 KB CHR banks (in 1 KB units, bit 0 ignored) at
//                   0x0000/0x0800, or at 0x1000/0x1800 in CHR mode 1
//   0x7EF2-0x7EF5   1 KB CHR banks at 0x1000-0x1C00, or 0x0000-0x0C00 in mode 1
//   0x7EF6  bit 0 mirroring (0 horizontal, 1 vertical), bit 1 the CHR mode
//   0x7EF7  0xCA enables the RAM at 0x6000-0x67FF, 0x7EF8 0x69 that at
//           0x6800-0x6FFF, 0x7EF9 0x84 that at 0x7000-0x73FF; any other
//           value disables its part
//   0x7EFA, 0x7EFB, 0x7EFC  8 KB PRG banks at 0x8000, 0xA000, 0xC000, the
//           bank number in bits 2-7; the last 8 KB stay at 0xE000
// 5 KB of battery-backed RAM inside the chip at 0x6000-0x73FF. Strong
// pull-downs in the chip make every read that nothing answers 0.
#include "boards/boards.h"

namespace sim {

namespace {
constexpr uint8_t kRamKeys[3] = {0xCA, 0x69, 0x84};

class TaitoX1017 : public Board {
 public:
  TaitoX1017(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o), ram_(0x1400, 0) {}

  Mirroring mirroring() const override { return (regs_[6] & 1) ? Mirroring::Vertical : Mirroring::Horizontal; }

  std::vector<uint8_t>& internal_ram() override { return ram_; }

 protected:
  BusTarget cpu_target(uint16_t address) const override {
    if (address >= 0x8000) return Board::cpu_target(address);
    if (address < 0x6000 || address >= 0x7400) return {};
    const uint32_t part = (address - 0x6000u) >> 11;  // 2 KB, 2 KB, 1 KB
    if (regs_[7 + part] != kRamKeys[part]) return {};
    return {Memory::Internal, address - 0x6000u, true};
  }

  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t banks = prg_banks(0x2000);
    const uint32_t slot = (address - 0x8000u) / 0x2000;
    const uint32_t bank = slot == 3 ? banks - 1 : regs_[10 + slot] >> 2;
    return (bank % banks) * 0x2000 + (address & 0x1FFF);
  }

  uint32_t chr_offset(uint16_t address) const override {
    const uint16_t a = (regs_[6] & 2) ? (address ^ 0x1000) : address;
    const uint32_t bank = a < 0x1000 ? (regs_[a >> 11] & 0xFEu) | ((a >> 10) & 1) : regs_[2 + ((a - 0x1000) >> 10)];
    return (bank % chr_banks(0x400)) * 0x400 + (address & 0x3FF);
  }

  // Open bus reads 0 on this chip.
  bool read_register(uint16_t address, uint8_t& value) override {
    if (address >= 0x8000 || cpu_target(address).memory != Memory::None) return false;
    value = 0;
    return true;
  }

  void write_low(uint16_t address, uint8_t value) override {
    if (address >= 0x7EF0 && address <= 0x7EFC) regs_[address - 0x7EF0] = value;
  }

  void write_register(uint16_t, uint8_t) override {}

  // No power-on state is documented: registers 0, the RAM locked.
  void reset_registers() override {
    for (uint8_t& r : regs_) r = 0;
  }

 private:
  std::vector<uint8_t> ram_;
  uint8_t regs_[13] = {};  // 0x7EF0-0x7EFC
};
}  // namespace

std::unique_ptr<Board> make_taito_x1017(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                        const CartridgeOptions& o) {
  return std::make_unique<TaitoX1017>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
