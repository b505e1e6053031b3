// Mapper 13 (CPROM): 32 KB of PRG, 16 KB of CHR-RAM in 4 KB pages. PPU
// 0x0000-0x0FFF always shows the first page; any write to 0x8000-0xFFFF picks
// the page at 0x1000-0x1FFF (bits 0-1). A discrete latch: bus conflicts.
#include "boards/boards.h"

namespace sim {

namespace {
class Cprom : public Board {
 public:
  Cprom(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {}

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    return (address - 0x8000u) % (prg_banks(0x4000) * 0x4000u);
  }
  uint32_t chr_offset(uint16_t address) const override {
    const uint32_t page = address < 0x1000 ? 0 : (latch_ & 3u);
    return page * 0x1000 + (address & 0x0FFF);
  }
  void write_register(uint16_t, uint8_t value) override { latch_ = value; }
  bool bus_conflicts() const override { return true; }
  // The latch's power-on value is not documented; the model starts at 0.
  void reset_registers() override { latch_ = 0; }

 private:
  uint8_t latch_ = 0;
};
}  // namespace

// The board has 16 KB of CHR-RAM, whatever an iNES header says.
std::unique_ptr<Board> make_cprom(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                  const CartridgeOptions& o) {
  NesHeader board = h;
  board.chr_ram_size = 0x4000;
  return std::make_unique<Cprom>(board, std::move(prg), std::move(chr), o);
}

}  // namespace sim
