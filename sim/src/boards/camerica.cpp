// Mapper 71 (Camerica / Codemasters): UNROM-like, without bus conflicts. A
// write to 0xC000-0xFFFF selects the 16 KB PRG bank at 0x8000; the last 16 KB
// are fixed at 0xC000; CHR is 8 KB of RAM. Two wirings:
//   BF9093 (submapper 0, most games): four bank bits; mirroring soldered, as
//     the header says.
//   BF9097 (submapper 1, Fire Hawk): three bank bits, and a write to
//     0x8000-0x9FFF chooses the one-screen page with bit 4.
#include "boards/boards.h"

namespace sim {

namespace {
class Camerica : public Board {
 public:
  Camerica(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o), bf9097_(h.submapper == 1) {}

  Mirroring mirroring() const override {
    if (!bf9097_) return header_.mirroring;
    return (page_ & 0x10) ? Mirroring::OneScreenUpper : Mirroring::OneScreenLower;
  }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t banks = prg_banks(0x4000);
    const uint32_t bank = address < 0xC000 ? bank_ % banks : banks - 1;
    return bank * 0x4000 + (address & 0x3FFF);
  }
  void write_register(uint16_t address, uint8_t value) override {
    if (address >= 0xC000)
      bank_ = value & (bf9097_ ? 0x07 : 0x0F);
    else if (bf9097_ && address < 0xA000)
      page_ = value;
  }
  // Power-on values are not documented; the model starts at bank 0, page 0.
  void reset_registers() override { bank_ = page_ = 0; }

 private:
  bool bf9097_;
  uint8_t bank_ = 0, page_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_camerica_bf909x(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                            const CartridgeOptions& o) {
  return std::make_unique<Camerica>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
