// Mapper 4 (MMC3). Registers by address (even/odd in each 8 KB range):
//   0x8000 bank select: bits 0-2 which bank register the next 0x8001 write
//          loads, bit 6 PRG mode, bit 7 CHR A12 inversion
//   0x8001 bank data    0xA000 mirroring (0 vertical, 1 horizontal)
//   0xA001 PRG-RAM protect: bit 7 enable, bit 6 refuse writes
//   0xC000-0xFFFF scanline counter (held, without effect on the buses)
// PRG (8 KB banks): mode 0 R6, R7, second-last, last; mode 1 second-last, R7, R6, last.
// CHR (1 KB units): R0 and R1 are 2 KB banks at 0x0000 and 0x0800 (low bit
// ignored), R2-R5 1 KB banks at 0x1000-0x1C00; inversion swaps the two halves.
// Two boards use the CHR bank numbers for more:
//   mapper 118 (TxSROM: TKSROM, TLSROM): bit 7 of the bank that serves
//     0x0000-0x0FFF also drives the nametable RAM's A10, because the MMC3 banks
//     nametable fetches (0x2000-0x2FFF) as it banks that pattern table; the
//     mirroring register does nothing. CHR-ROM takes the lower seven bits.
//   mapper 119 (TQROM): bit 6 picks the 8 KB of CHR-RAM (1 KB banks, bits
//     0-2) instead of CHR-ROM (bits 0-5).
// One board adds an outer bank:
//   mapper 224 (Jncota KT-008): bit 2 of a register at 0x5000 (0 at power-on)
//     picks the 512 KB half of a 1 MB PRG-ROM; the MMC3 banks, its fixed ones
//     included, count inside that half. The documentation gives the decoding
//     only as "probably 0xF003", which the model takes; 0x5001-0x5003 have no
//     known effect.
//   mapper 45 (GA23C multicarts): four outer registers written one after the
//     other at 0x6000 (mask 0xF001; a write to 0x6001 starts again at the first
//     and unlocks), whether or not the MMC3 enables its RAM:
//     #0 CHR A10-A17, ORed with the MMC3's CHR bank as masked by #2
//     #1 bits 0-5 PRG A13-A18, ORed with the MMC3's PRG bank as masked by #3;
//        bits 6-7 PRG A19-A20
//     #2 bits 0-3 how many CHR bits the MMC3 gives (0xF: 8, 0xE: 7 ... 7 and
//        below: none); bits 4-5 CHR A18-A19; bits 6-7 CHR A20-A21 and PRG A21-A22
//     #3 bits 0-5 the PRG bits taken from the MMC3, inverted (0: all six);
//        bit 6 locks the four registers
//     Their power-on values are not documented; the model starts them at 0.
//   mapper 189 (Thunder Warrior and other ports): R6 and R7 are ignored; a
//     register written with A8 set in 0x4100-0x7FFF (games use 0x4120) selects
//     one 32 KB PRG bank, its two nibbles ORed. No PRG-RAM. The register's
//     power-on value is not documented; the model starts it at 0.
// Two of Nintendo's multicarts put a register where the PRG-RAM would be
// (0x6000-0x7FFF; it takes writes only while the MMC3 lets PRG-RAM writes
// through, and reads back nothing; 0 at power-on):
//   mapper 37 (Super Mario Bros. + Tetris + Nintendo World Cup): bits 0-2
//     (Q BB). Q is PRG and CHR A17; PRG A16 is 1 when BB is 3, else the
//     MMC3's A16 AND Q. PRG windows: 0-2 the first 64 KB, 3 the second, 4-6
//     the upper 128 KB, 7 its last 64 KB; CHR: Q picks the 128 KB half.
//   mapper 47 (NES-QJ: Super Spike V'Ball + Nintendo World Cup): bit 0 picks
//     the 128 KB half of both PRG and CHR.
// For these the MMC3's fixed banks are its own last two of 64 (all ones on its
// bank lines), cut down like any other bank.
#include <algorithm>

#include "boards/boards.h"

namespace sim {

namespace {
enum class Wiring { Mmc3, TxSrom, Tqrom, Kt008, Ga23c, Txc32k, Multicart37, Multicart47 };

class Mmc3 : public Board {
 public:
  Mmc3(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o,
       Wiring wiring)
      : Board(h, std::move(prg), std::move(chr), o), wiring_(wiring) {}

  Mirroring mirroring() const override {
    if (header_.mirroring == Mirroring::FourScreen) return Mirroring::FourScreen;
    return (mirroring_ & 1) ? Mirroring::Horizontal : Mirroring::Vertical;
  }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t all = prg_banks(0x2000);
    // Chips with an outer bank count the MMC3's fixed banks inside 512 KB.
    uint32_t banks = all;
    if (wiring_ == Wiring::Kt008) banks = std::min(all, 64u);
    if (wiring_ == Wiring::Ga23c || multicart()) banks = 64;
    const bool swapped = (select_ & 0x40) != 0;
    uint32_t bank = 0;
    switch ((address - 0x8000) / 0x2000) {
      case 0: bank = swapped ? banks - 2 : (regs_[6] & 0x3F); break;
      case 1: bank = regs_[7] & 0x3F; break;
      case 2: bank = swapped ? (regs_[6] & 0x3F) : banks - 2; break;
      case 3: bank = banks - 1; break;
    }
    if (wiring_ == Wiring::Txc32k) bank = (((outer_ >> 4) | outer_) & 0x0Fu) * 4 + (address - 0x8000) / 0x2000;
    bank %= banks;
    if (wiring_ == Wiring::Kt008) bank += ((outer_ >> 2) & 1u) * 64;
    if (wiring_ == Wiring::Ga23c) {
      bank = (bank & ~static_cast<uint32_t>(outer_regs_[3]) & 0x3F) | (outer_regs_[1] & 0x3F);
      bank |= static_cast<uint32_t>(outer_regs_[1] >> 6) << 6 | static_cast<uint32_t>(outer_regs_[2] >> 6) << 8;
    }
    if (multicart()) bank = multicart_prg_bank(bank);
    return (bank % all) * 0x2000 + (address & 0x1FFF);
  }

  bool multicart() const { return wiring_ == Wiring::Multicart37 || wiring_ == Wiring::Multicart47; }

  // The 8 KB PRG bank that a multicart's outer register makes of the MMC3's.
  uint32_t multicart_prg_bank(uint32_t bank) const {
    if (wiring_ == Wiring::Multicart47) return (outer_ & 1u) * 16 + (bank & 15);
    const uint32_t q = (outer_ >> 2) & 1u;
    const uint32_t a16 = (outer_ & 3) == 3 || (q && (bank & 8)) ? 1 : 0;
    return q * 16 + a16 * 8 + (bank & 7);
  }

  // The bank register's value for a pattern-table address, in 1 KB units.
  uint32_t chr_bank(uint16_t address) const {
    const uint32_t a = (select_ & 0x80) ? (address ^ 0x1000u) : address;
    if (a < 0x1000) return (regs_[a < 0x0800 ? 0 : 1] & 0xFEu) | ((a >> 10) & 1);
    return regs_[2 + ((a - 0x1000) >> 10)];
  }

  uint32_t chr_offset(uint16_t address) const override {
    uint32_t bank = chr_bank(address);
    if (wiring_ == Wiring::TxSrom) bank &= 0x7F;
    if (wiring_ == Wiring::Multicart37) bank = ((outer_ >> 2) & 1u) * 128 + (bank & 0x7F);
    if (wiring_ == Wiring::Multicart47) bank = (outer_ & 1u) * 128 + (bank & 0x7F);
    if (wiring_ == Wiring::Ga23c) {
      const uint32_t taken = outer_regs_[2] & 0x0F;
      const uint32_t mask = taken >= 8 ? (0x1FFu >> (16 - taken)) : 0;
      bank = ((bank & mask) | outer_regs_[0]) | static_cast<uint32_t>(outer_regs_[2] >> 4) << 8;
    }
    return (bank % chr_banks(0x400)) * 0x400 + (address & 0x3FF);
  }

  BusTarget ppu_target(uint16_t address) const override {
    const uint32_t bank = chr_bank(address);
    if (wiring_ == Wiring::Tqrom && (bank & 0x40))
      return {Memory::ChrRam, (bank & 7) * 0x400 + (address & 0x3FFu), true};
    if (wiring_ == Wiring::Tqrom)
      return {Memory::ChrRom, ((bank & 0x3F) % chr_banks(0x400)) * 0x400 + (address & 0x3FFu), false};
    return Board::ppu_target(address);
  }

  BusTarget nametable_target(uint16_t address) const override {
    if (wiring_ != Wiring::TxSrom) return Board::nametable_target(address);
    const bool upper = chr_bank(address & 0x0FFF) & 0x80;
    return ciram_target(address, upper ? Mirroring::OneScreenUpper : Mirroring::OneScreenLower);
  }

  void write_register(uint16_t address, uint8_t value) override {
    switch (address & 0xE001) {
      case 0x8000: select_ = value; break;
      case 0x8001: regs_[select_ & 7] = value; break;
      case 0xA000: mirroring_ = value; break;
      case 0xA001: ram_protect_ = value; break;
      default: break;
    }
  }

  void write_low(uint16_t address, uint8_t value) override {
    if (wiring_ == Wiring::Kt008 && (address & 0xF003) == 0x5000) outer_ = value;
    if (wiring_ == Wiring::Txc32k && address >= 0x4100 && (address & 0x0100)) outer_ = value;
    if (multicart() && address >= 0x6000 && prg_ram_writable()) outer_ = value;
    if (wiring_ == Wiring::Ga23c && (address & 0xF001) == 0x6001) {
      outer_index_ = 0;
      outer_regs_[3] &= ~0x40;
    } else if (wiring_ == Wiring::Ga23c && (address & 0xF001) == 0x6000 && !(outer_regs_[3] & 0x40)) {
      outer_regs_[outer_index_] = value;
      outer_index_ = (outer_index_ + 1) & 3;
    }
  }

  void reset_registers() override {
    static constexpr uint8_t kPowerOn[8] = {0, 2, 4, 5, 6, 7, 0, 1};
    for (int i = 0; i < 8; ++i) regs_[i] = kPowerOn[i];
    select_ = 0;
    mirroring_ = 0;
    ram_protect_ = 0;
    outer_ = 0;
    outer_index_ = 0;
    for (uint8_t& r : outer_regs_) r = 0;
  }

  bool prg_ram_readable() const override { return (ram_protect_ & 0x80) != 0; }
  bool prg_ram_writable() const override { return (ram_protect_ & 0xC0) == 0x80; }

 private:
  Wiring wiring_;
  uint8_t regs_[8] = {};
  uint8_t select_ = 0, mirroring_ = 0, ram_protect_ = 0, outer_ = 0;
  uint8_t outer_index_ = 0, outer_regs_[4] = {};  // GA23C
};
}  // namespace

std::unique_ptr<Board> make_mmc3(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                 const CartridgeOptions& o) {
  return std::make_unique<Mmc3>(h, std::move(prg), std::move(chr), o, Wiring::Mmc3);
}

std::unique_ptr<Board> make_txsrom(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                   const CartridgeOptions& o) {
  return std::make_unique<Mmc3>(h, std::move(prg), std::move(chr), o, Wiring::TxSrom);
}

// TQROM carries 8 KB of CHR-RAM beside its CHR-ROM whatever an iNES header says.
std::unique_ptr<Board> make_tqrom(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                  const CartridgeOptions& o) {
  NesHeader board = h;
  if (board.chr_ram_size == 0) board.chr_ram_size = 0x2000;
  return std::make_unique<Mmc3>(board, std::move(prg), std::move(chr), o, Wiring::Tqrom);
}

std::unique_ptr<Board> make_jncota_kt008(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                        const CartridgeOptions& o) {
  return std::make_unique<Mmc3>(h, std::move(prg), std::move(chr), o, Wiring::Kt008);
}

std::unique_ptr<Board> make_ga23c(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                 const CartridgeOptions& o) {
  return std::make_unique<Mmc3>(h, std::move(prg), std::move(chr), o, Wiring::Ga23c);
}

std::unique_ptr<Board> make_txc_32k_prg(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                        const CartridgeOptions& o) {
  NesHeader board = h;
  board.prg_ram_size = board.prg_nvram_size = 0;  // its register sits where the RAM would
  return std::make_unique<Mmc3>(board, std::move(prg), std::move(chr), o, Wiring::Txc32k);
}

std::unique_ptr<Board> make_nintendo_multicart37(const NesHeader& h, std::vector<uint8_t> prg,
                                                 std::vector<uint8_t> chr, const CartridgeOptions& o) {
  return std::make_unique<Mmc3>(h, std::move(prg), std::move(chr), o, Wiring::Multicart37);
}

std::unique_ptr<Board> make_nintendo_qj(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                        const CartridgeOptions& o) {
  return std::make_unique<Mmc3>(h, std::move(prg), std::move(chr), o, Wiring::Multicart47);
}

}  // namespace sim
