// Bandai's Karaoke Studio board (mapper 188, the M60001 chip): an internal
// 16 KB-banked PRG ROM in the cartridge and an optional expansion ROM in a
// cartridge plugged into it, CHR-RAM, bus conflicts. A latch at 0x8000-0xFFFF:
//   bits 0-3  the 16 KB bank at 0x8000-0xBFFF
//   bit 4     which ROM that bank comes from: 1 internal, 0 expansion
//   bit 5     mirroring: 0 vertical, 1 horizontal
//   bit 6     latched, unused
// 0xC000-0xFFFF is the last 16 KB of the internal ROM. Reads at 0x6000-0x7FFF
// give the microphone (bit 2) and its buttons B (bit 1) and A (bit 0, both
// low while pressed); the model has the buttons released and the microphone
// quiet.
//
// An image of 256 KB or more is the internal ROM followed by an expansion ROM
// of the same size (the known dumps); a smaller one is the internal ROM alone,
// and the expansion side then reads as open bus.
#include "boards/boards.h"

namespace sim {

namespace {
constexpr uint32_t kBank = 0x4000;
constexpr uint8_t kInternal = 0x10;

uint8_t open_bus(uint16_t address) { return static_cast<uint8_t>(address >> 8); }

class BandaiKaraoke : public Board {
 public:
  BandaiKaraoke(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {
    const uint32_t size = static_cast<uint32_t>(this->prg().size());
    internal_size_ = size >= 0x40000 ? size / 2 : size;
  }

  Mirroring mirroring() const override { return (latch_ & 0x20) ? Mirroring::Horizontal : Mirroring::Vertical; }

 protected:
  BusTarget cpu_target(uint16_t address) const override {
    if (address < 0x8000) return {};
    const uint32_t in_bank = address & (kBank - 1);
    if (address >= 0xC000) return {Memory::PrgRom, internal_size_ - kBank + in_bank, false};
    const uint32_t bank = latch_ & 0x0Fu;
    if (latch_ & kInternal) return {Memory::PrgRom, bank % internal_banks() * kBank + in_bank, false};
    const uint32_t expansion_size = static_cast<uint32_t>(prg().size()) - internal_size_;
    if (expansion_size == 0) return {};
    return {Memory::PrgRom, internal_size_ + bank % (expansion_size / kBank) * kBank + in_bank, false};
  }

  bool read_register(uint16_t address, uint8_t& value) override {
    if (address < 0x6000 || address >= 0x8000) return false;
    value = static_cast<uint8_t>((open_bus(address) & 0xF8) | 0x03);
    return true;
  }

  void write_register(uint16_t, uint8_t value) override { latch_ = value; }
  bool bus_conflicts() const override { return true; }
  // The latch's power-on value is not documented; the model starts at 0.
  void reset_registers() override { latch_ = 0; }

 private:
  uint32_t internal_banks() const { return internal_size_ / kBank; }

  uint32_t internal_size_ = 0;
  uint8_t latch_ = 0;
};
}  // namespace

std::unique_ptr<Board> make_bandai_karaoke(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                           const CartridgeOptions& o) {
  return std::make_unique<BandaiKaraoke>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
