// One data latch, three boards: bit 3 selects the 32 KB PRG bank and bits 0-2
// the 8 KB CHR bank (up to 64 KB of each).
//   Mapper 79 (AVE NINA-03, NINA-06): the latch answers at the addresses
//     matching 010x xxx1 xxxx xxxx (0x4100-0x41FF, 0x4300-0x43FF, ... 0x5F00),
//     outside the ROM: no bus conflicts.
//   Mapper 148 (Sachen SA-008-A, Tengen 800008): the latch sits beside the
//     ROM at 0x8000 (bus conflicts). The SA-008-A takes writes only while A13
//     and A14 are low (0x8000-0x9FFF); the Tengen board anywhere in
//     0x8000-0xFFFF. Nothing in a header tells them apart, so the model is the
//     narrower SA-008-A.
//   Mapper 113 (HES NTD-8, multicarts of NINA-06 games): the NINA decode with
//     all eight bits: bits 3-5 the PRG bank (256 KB), bit 6 the CHR bank's
//     fourth bit (128 KB), bit 7 the mirroring (0 horizontal, 1 vertical).
#include "boards/boards.h"

namespace sim {

namespace {
enum class Latch { Nina, Ntd8, Sa008a };

class DataLatchPccc : public Board {
 public:
  DataLatchPccc(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o,
                Latch latch)
      : Board(h, std::move(prg), std::move(chr), o), at_4100_(latch != Latch::Sa008a), wide_(latch == Latch::Ntd8) {}

  Mirroring mirroring() const override {
    if (!wide_) return header_.mirroring;
    return (latch_ & 0x80) ? Mirroring::Vertical : Mirroring::Horizontal;
  }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t bank = (latch_ >> 3) & (wide_ ? 7u : 1u);
    return (bank % prg_banks(0x8000)) * 0x8000 + (address & 0x7FFF);
  }
  uint32_t chr_offset(uint16_t address) const override {
    const uint32_t bank = (latch_ & 7u) | (wide_ ? (latch_ >> 3) & 8u : 0u);
    return (bank % chr_banks(0x2000)) * 0x2000 + (address & 0x1FFF);
  }
  void write_low(uint16_t address, uint8_t value) override {
    if (at_4100_ && (address & 0xE100) == 0x4100) latch_ = value;
  }
  void write_register(uint16_t address, uint8_t value) override {
    if (!at_4100_ && (address & 0xE000) == 0x8000) latch_ = value;
  }
  bool bus_conflicts() const override { return !at_4100_; }
  // The latch's power-on value is not documented; the model starts at 0.
  void reset_registers() override { latch_ = 0; }

 private:
  bool at_4100_, wide_;
  uint8_t latch_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_ave_nina03_06(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                          const CartridgeOptions& o) {
  return std::make_unique<DataLatchPccc>(h, std::move(prg), std::move(chr), o, Latch::Nina);
}

std::unique_ptr<Board> make_hes_ntd8(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                     const CartridgeOptions& o) {
  return std::make_unique<DataLatchPccc>(h, std::move(prg), std::move(chr), o, Latch::Ntd8);
}

std::unique_ptr<Board> make_sachen_sa008a(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                          const CartridgeOptions& o) {
  return std::make_unique<DataLatchPccc>(h, std::move(prg), std::move(chr), o, Latch::Sa008a);
}

}  // namespace sim
