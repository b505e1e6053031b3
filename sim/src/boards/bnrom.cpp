// Mapper 34: two unrelated boards. NES 2.0 submapper 1 is NINA-001/NINA-002,
// submapper 2 BNROM; without one, CHR-ROM above 8 KB means NINA-001.
//   BNROM: any write to 0x8000-0xFFFF selects the 32 KB PRG bank (a discrete
//          latch: bus conflicts); CHR is 8 KB of RAM.
//   NINA-001: 8 KB of PRG-RAM at 0x6000-0x7FFF, with registers at its top
//          addresses that the RAM takes too: 0x7FFD the 32 KB PRG bank
//          (bits 0-1), 0x7FFE and 0x7FFF the 4 KB CHR banks at PPU 0x0000 and
//          0x1000 (bits 0-3). No bus conflicts.
#include "boards/boards.h"

namespace sim {

namespace {
class Mapper34 : public Board {
 public:
  Mapper34(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o,
           bool nina)
      : Board(h, std::move(prg), std::move(chr), o), nina_(nina) {}

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t bank = nina_ ? (regs_[0] & 3u) : regs_[0];
    return (bank % prg_banks(0x8000)) * 0x8000 + (address & 0x7FFF);
  }
  uint32_t chr_offset(uint16_t address) const override {
    if (!nina_) return address & 0x1FFFu;
    const uint32_t bank = regs_[address < 0x1000 ? 1 : 2] & 0x0Fu;
    return (bank % chr_banks(0x1000)) * 0x1000 + (address & 0x0FFF);
  }
  void write_register(uint16_t, uint8_t value) override {
    if (!nina_) regs_[0] = value;
  }
  void write_low(uint16_t address, uint8_t value) override {
    if (nina_ && address >= 0x7FFD) regs_[address - 0x7FFD] = value;
  }
  bool bus_conflicts() const override { return !nina_; }
  // The power-on values are undefined; the model starts at bank 0.
  void reset_registers() override { regs_[0] = regs_[1] = regs_[2] = 0; }

 private:
  bool nina_;
  uint8_t regs_[3] = {};  // PRG, CHR 0x0000, CHR 0x1000
};
}  // namespace

std::unique_ptr<Board> make_mapper34(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                     const CartridgeOptions& o) {
  const bool nina = h.submapper == 1 || (h.submapper != 2 && h.chr_size > 0x2000);
  NesHeader board = h;
  // NINA-001 always carries its 8 KB of RAM, battery or not.
  if (nina && board.prg_ram_size + board.prg_nvram_size == 0) board.prg_ram_size = 0x2000;
  return std::make_unique<Mapper34>(board, std::move(prg), std::move(chr), o, nina);
}

}  // namespace sim
