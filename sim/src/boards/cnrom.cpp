// Mapper 3: PRG as in NROM; any write to 0x8000-0xFFFF chooses the 8 KB CHR bank.
// Bus conflicts (value AND ROM byte) except on NES 2.0 submapper 1.
// Mapper 185: the same board with 8 KB of CHR-ROM whose two chip-select inputs
// take latch bits 0-1: only one value of them enables the ROM (NES 2.0
// submappers 4-7 name it: value = submapper - 4); otherwise the pattern tables
// read as open bus. Without a submapper, the documented heuristic decides:
// enabled when the latch's low four bits are not all clear and it is not 0x13.
#include "boards/boards.h"

namespace sim {

namespace {
class Cnrom : public Board {
 public:
  Cnrom(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o,
        bool chip_selects)
      : Board(h, std::move(prg), std::move(chr), o), chip_selects_(chip_selects) {}

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    return (address - 0x8000u) % (prg_banks(0x4000) * 0x4000u);
  }
  uint32_t chr_offset(uint16_t address) const override {
    return (bank_ % chr_banks(0x2000)) * 0x2000u + (address & 0x1FFFu);
  }
  BusTarget ppu_target(uint16_t address) const override {
    if (chip_selects_ && !chr_enabled()) return {};
    return Board::ppu_target(address);
  }
  void write_register(uint16_t, uint8_t value) override { bank_ = value; }
  bool bus_conflicts() const override { return header_.submapper != 1; }
  void reset_registers() override { bank_ = 0; }

 private:
  bool chr_enabled() const {
    const int submapper = header_.submapper;
    if (submapper >= 4 && submapper <= 7) return (bank_ & 3) == submapper - 4;
    return (bank_ & 0x0F) != 0 && bank_ != 0x13;
  }

  bool chip_selects_;
  uint8_t bank_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_cnrom(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                  const CartridgeOptions& o) {
  return std::make_unique<Cnrom>(h, std::move(prg), std::move(chr), o, false);
}

std::unique_ptr<Board> make_cnrom_chip_selects(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                               const CartridgeOptions& o) {
  return std::make_unique<Cnrom>(h, std::move(prg), std::move(chr), o, true);
}

}  // namespace sim
