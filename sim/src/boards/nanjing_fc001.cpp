// Mapper 163: the Nanjing FC-001 board. One 32 KB PRG bank at 0x8000-0xFFFF,
// 8 KB of battery-backed PRG-RAM at 0x6000-0x7FFF, 8 KB of CHR-RAM, mirroring
// wired on the board. Registers (each answers its whole 256-byte page, mask
// 0xFF00; all 0 at power-on):
//   0x5000 bits 0-3: PRG A18-A15; bit 7 the automatic 4 KB CHR-RAM switch
//   0x5200 bits 0-1: PRG A20-A19
// Boards with 1 MB of PRG tie both of the chip's A19 and A20 outputs to the
// ROM's A19: the two bits of 0x5200 must then agree, or the two outputs fight
// over the line and the ROM's byte is not defined (the model reads open bus).
// Not modelled, because no dump depends on them: the copy-protection feedback
// registers at 0x5100-0x5101 and their reads, the mode register that can swap
// the low PRG bits (0 at power-on, where the bits are taken as they stand), and
// the CHR-RAM auto-switch, which only changes what the PPU sees while rendering.
#include "boards/boards.h"

namespace sim {

namespace {
class NanjingFc001 : public Board {
 public:
  NanjingFc001(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {}

 protected:
  BusTarget cpu_target(uint16_t address) const override {
    if (address >= 0x8000 && prg().size() == 0x100000 && ((high_ ^ (high_ >> 1)) & 1)) return {};
    return Board::cpu_target(address);
  }

  uint32_t prg_offset(uint16_t address) const override {
    uint32_t bank = (high_ & 3u) << 4 | (low_ & 0x0Fu);
    if (prg().size() == 0x100000) bank &= 0x1F;  // A20 drives the same ROM pin as A19
    return (bank % prg_banks(0x8000)) * 0x8000 + (address & 0x7FFF);
  }

  void write_register(uint16_t, uint8_t) override {}

  void write_low(uint16_t address, uint8_t value) override {
    switch (address & 0xFF00) {
      case 0x5000: low_ = value; break;
      case 0x5200: high_ = value; break;
      default: break;
    }
  }

  void reset_registers() override { low_ = high_ = 0; }

 private:
  uint8_t low_ = 0, high_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_nanjing_fc001(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                          const CartridgeOptions& o) {
  NesHeader board = h;
  // The board always carries its 8 KB of battery RAM, whatever an iNES header says.
  if (board.prg_ram_size + board.prg_nvram_size == 0) board.prg_nvram_size = 0x2000;
  return std::make_unique<NanjingFc001>(board, std::move(prg), std::move(chr), o);
}

}  // namespace sim
