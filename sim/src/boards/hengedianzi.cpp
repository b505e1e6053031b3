// Mappers 241 and 177: BNROM grown for the Hengedianzi games and their mapper
// hacks. A latch at 0x8000-0xFFFF selects the 32 KB PRG bank; 8 KB of PRG-RAM
// (battery on most carts) at 0x6000-0x7FFF; CHR is 8 KB of RAM. Unlike BNROM,
// no bus conflicts.
//   241: all eight bits select the bank; mirroring wired on the board.
//   177: bits 0-4 the bank, bit 5 the mirroring (0 vertical, 1 horizontal).
// The latch's power-on value is not documented; the model starts at 0.
#include "boards/boards.h"

namespace sim {

namespace {
class Hengedianzi : public Board {
 public:
  Hengedianzi(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o,
              bool mirroring_bit)
      : Board(h, std::move(prg), std::move(chr), o), mirroring_bit_(mirroring_bit) {}

  Mirroring mirroring() const override {
    if (!mirroring_bit_) return header_.mirroring;
    return (latch_ & 0x20) ? Mirroring::Horizontal : Mirroring::Vertical;
  }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t bank = mirroring_bit_ ? (latch_ & 0x1Fu) : latch_;
    return (bank % prg_banks(0x8000)) * 0x8000 + (address & 0x7FFF);
  }
  void write_register(uint16_t, uint8_t value) override { latch_ = value; }
  void reset_registers() override { latch_ = 0; }

 private:
  bool mirroring_bit_;
  uint8_t latch_ = 0;
};

std::unique_ptr<Board> make_latch_board(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                        const CartridgeOptions& o, bool mirroring_bit) {
  NesHeader board = h;
  // Both boards carry their 8 KB of RAM, whatever an iNES header says.
  if (board.prg_ram_size + board.prg_nvram_size == 0) board.prg_ram_size = 0x2000;
  return std::make_unique<Hengedianzi>(board, std::move(prg), std::move(chr), o, mirroring_bit);
}
}  // namespace

std::unique_ptr<Board> make_bxrom_with_wram(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                            const CartridgeOptions& o) {
  return make_latch_board(h, std::move(prg), std::move(chr), o, false);
}

std::unique_ptr<Board> make_hengedianzi_177(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                            const CartridgeOptions& o) {
  return make_latch_board(h, std::move(prg), std::move(chr), o, true);
}

}  // namespace sim
