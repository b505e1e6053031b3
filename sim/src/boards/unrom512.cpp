// Mapper 30, UNROM 512: a discrete board for up to 512 KB of PRG and 32 KB of
// CHR-RAM. One latch [MCCP PPPP]: P the 16 KB PRG bank at 0x8000 (the last
// 16 KB fixed at 0xC000), C the 8 KB CHR-RAM bank, M the nametable page of the
// switchable one-screen wiring.
// Two configurations of the same board:
//   not flashable: the latch answers at 0x8000-0xFFFF and sees the ROM's byte
//       as it is written (bus conflict);
//   self-flashable: the latch answers at 0xC000-0xFFFF only, without bus
//       conflicts; a write at 0x8000-0xBFFF reaches the flash chip (an SST
//       39SF0x0, whose command cycles decode A0-A14), at the offset of the bank
//       the latch selects. So the chip's command addresses 0x5555 and 0x2AAA
//       land on it through the latch: bank 1 and 0x9555, bank 0 and 0xAAAA.
// NES 2.0 submapper 0 has bus conflicts unless the battery bit is set (which
// marks the self-flashable board); 1, 3 and 4 have none; 2 always has them.
// Submapper 3 uses M to choose between horizontal and vertical mirroring.
// Byte 6 of the header picks the nametable wiring: bit 3 clear, bit 0 the
// usual horizontal/vertical; bit 3 set, bit 0 clear: one-screen chosen by M;
// both set: four-screen (RAM on the board).
#include "boards/boards.h"

namespace sim {

namespace {
class Unrom512 : public Board {
 public:
  Unrom512(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {
    if (flashable()) prg_chip().set_command_address_bits(15);
  }

  Mirroring mirroring() const override {
    if (header_.submapper == 3) return (latch_ & 0x80) ? Mirroring::Vertical : Mirroring::Horizontal;
    if (header_.mirroring != Mirroring::FourScreen || header_.mirroring_bit) return header_.mirroring;
    return (latch_ & 0x80) ? Mirroring::OneScreenUpper : Mirroring::OneScreenLower;
  }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t banks = prg_banks(0x4000);
    const uint32_t bank = address < 0xC000 ? (latch_ & 0x1Fu) % banks : banks - 1;
    return bank * 0x4000 + (address & 0x3FFF);
  }
  uint32_t chr_offset(uint16_t address) const override {
    return ((latch_ >> 5) & 3u) % chr_banks(0x2000) * 0x2000 + (address & 0x1FFF);
  }
  void write_register(uint16_t address, uint8_t value) override {
    if (flashable() && address < 0xC000) {
      prg_chip().write(prg_offset(address), value);
      return;
    }
    latch_ = value;
  }
  bool bus_conflicts() const override { return !flashable(); }
  // The power-on value is undefined; the model starts at bank 0.
  void reset_registers() override { latch_ = 0; }

 private:
  bool flashable() const {
    switch (header_.submapper) {
      case 0: return header_.battery;
      case 2: return false;
      default: return true;
    }
  }

  uint8_t latch_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_unrom512(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                     const CartridgeOptions& o) {
  NesHeader board = h;
  // The battery bit marks the self-flashing wiring: there is no PRG-RAM.
  board.prg_ram_size = board.prg_nvram_size = 0;
  return std::make_unique<Unrom512>(board, std::move(prg), std::move(chr), o);
}

}  // namespace sim
