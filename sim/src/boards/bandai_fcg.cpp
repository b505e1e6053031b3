// Mappers 16, 153, 157 and 159: Bandai's FCG boards. The chips decode A0-A3
// only, so each register repeats through its address range:
//   x0-x7  1 KB CHR banks for PPU 0x0000-0x1C00 (boards with CHR-RAM leave it
//          unbanked; on mapper 153 bit 0 of x0-x3 is PRG A18, the 256 KB half)
//   x8     16 KB PRG bank at 0x8000 (bits 0-3); the last 16 KB (of the half, on
//          153) are fixed at 0xC000
//   x9     mirroring: 0 vertical, 1 horizontal, 2 one-screen lower, 3 upper
//   xA-xC  IRQ counter and control (accepted without effect)
//   xD     LZ93D50: the serial EEPROM's lines, bit 5 SCL and bit 6 SDA (1
//          releases it); bit 7 lets the CPU read SDA as bit 4 at 0x6000-0x7FFF
//          (the other bits are open bus). Mapper 153: bit 5 enables the PRG-RAM.
// The FCG-1/2 take the registers at 0x6000-0x7FFF, the LZ93D50 at
// 0x8000-0xFFFF. Mapper 16 is submapper 4 for the first, 5 for the second, 0
// (and every iNES image) both, with a 24C02 when the header has a battery
// (NES 2.0: PRG-NVRAM); 159 carries an X24C01, 157 (Datach) a 24C02 and
// CHR-RAM, 153 8 KB of battery PRG-RAM and CHR-RAM.
#include <optional>

#include "boards/boards.h"
#include "sim/serial_eeprom.h"

namespace sim {

namespace {
class BandaiFcg : public Board {
 public:
  BandaiFcg(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o)
      : Board(h, std::move(prg), std::move(chr), o) {
    const bool fcg12_only = h.mapper == 16 && h.submapper == 4;
    registers_low_ = h.mapper == 16 && (h.submapper == 0 || fcg12_only);
    registers_high_ = !fcg12_only;
    if (h.mapper == 159) {
      eeprom_.emplace(SerialEeprom::Kind::X24C01, clock());
    } else if (h.mapper == 157 || (h.mapper == 16 && !fcg12_only && (h.battery || h.prg_nvram_size))) {
      eeprom_.emplace(SerialEeprom::Kind::C24C02, clock());
    }
    if (h.mapper != 153) prg_ram().clear();  // the save, if any, is the EEPROM
    reset_registers();
  }

  Mirroring mirroring() const override {
    static constexpr Mirroring kModes[] = {Mirroring::Vertical, Mirroring::Horizontal, Mirroring::OneScreenLower,
                                           Mirroring::OneScreenUpper};
    return kModes[regs_[9] & 3];
  }

  std::vector<uint8_t>& internal_ram() override { return eeprom_ ? eeprom_->memory() : Board::internal_ram(); }

 protected:
  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t half = header_.mapper == 153 ? (outer_ & 1u) * 16 : 0;
    const uint32_t bank = half + (address < 0xC000 ? regs_[8] & 0x0Fu : 0x0Fu);
    const uint32_t banks = prg_banks(0x4000);
    return (bank < banks ? bank : (address < 0xC000 ? bank % banks : banks - 1)) * 0x4000 + (address & 0x3FFF);
  }

  uint32_t chr_offset(uint16_t address) const override {
    if (!has_chr_rom()) return address & 0x1FFFu;
    return (regs_[address >> 10] % chr_banks(0x400)) * 0x400 + (address & 0x3FF);
  }

  bool prg_ram_readable() const override { return (regs_[13] & 0x20) != 0; }
  bool prg_ram_writable() const override { return (regs_[13] & 0x20) != 0; }

  bool read_register(uint16_t address, uint8_t& value) override {
    if (!eeprom_ || address < 0x6000 || address >= 0x8000) return false;
    value = static_cast<uint8_t>(address >> 8);  // open bus
    if (regs_[13] & 0x80) value = static_cast<uint8_t>((value & ~0x10) | (eeprom_->sda() ? 0x10 : 0));
    return true;
  }

  void write_low(uint16_t address, uint8_t value) override {
    if (registers_low_ && address >= 0x6000) write(address, value);
  }
  void write_register(uint16_t address, uint8_t value) override {
    if (registers_high_) write(address, value);
  }

  // No power-on state is documented; the registers start at 0.
  void reset_registers() override {
    for (uint8_t& r : regs_) r = 0;
    outer_ = 0;
    if (eeprom_) {
      eeprom_->reset_bus();
      eeprom_->drive(false, false);
    }
  }

 private:
  void write(uint16_t address, uint8_t value) {
    const int reg = address & 0x0F;
    if (reg > 13) return;
    regs_[reg] = value;
    if (reg < 4) outer_ = value;
    if (reg == 13 && eeprom_) eeprom_->drive(value & 0x20, value & 0x40);
  }

  bool registers_low_ = false, registers_high_ = true;
  std::optional<SerialEeprom> eeprom_;
  uint8_t regs_[14] = {};
  uint8_t outer_ = 0;  // mapper 153: the last of x0-x3 written, whose bit 0 is PRG A18
};
}  // namespace

std::unique_ptr<Board> make_bandai_fcg(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                       const CartridgeOptions& o) {
  return std::make_unique<BandaiFcg>(h, std::move(prg), std::move(chr), o);
}

}  // namespace sim
