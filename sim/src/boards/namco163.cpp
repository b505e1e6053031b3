// Mapper 19 (Namco 129/163) and mapper 210 (Namco 175, submapper 1; Namco
// 340, submapper 2). Twelve registers at 0x8000-0xFFFF, each repeated through
// its 2 KB:
//   0x8000-0xB800  1 KB CHR banks for PPU 0x0000-0x1C00. On the 163, a value
//                  from E0 selects a page of the console's nametable RAM (bit 0)
//                  unless 0xE800 bit 6 (for 0x0000-0x0FFF) or bit 7 (for
//                  0x1000-0x1FFF) is set
//   0xC000-0xD800  163: the four nametables, E0 and up a nametable RAM page
//                  (bit 0), below that a 1 KB CHR-ROM bank; 175: 0xC000 bit 0
//                  enables the PRG-RAM
//   0xE000  8 KB PRG bank at 0x8000 (bits 0-5); 340: bits 6-7 mirroring
//           (one-screen lower, vertical, horizontal, one-screen upper)
//   0xE800  8 KB PRG bank at 0xA000 (bits 0-5), the 163's bits 6 and 7 above
//   0xF000  8 KB PRG bank at 0xC000; the last 8 KB stay fixed at 0xE000
//   0xF800  163: the address of its 128 bytes of RAM (bits 0-6, bit 7: count
//           up after each access) and the PRG-RAM write enable: writes pass
//           only while bits 4-7 hold 0100 and the 2 KB quarter's bit (0-3) is clear
// The 163 also answers at 0x4800-0x4FFF (its RAM, through the address above)
// and 0x5000-0x5FFF (the IRQ counter, read and written).
// PRG-RAM: 8 KB on the 163, 2 KB repeated through 0x6000-0x7FFF on the 175,
// none on the 340. The 163's own RAM keeps the save of boards whose header has
// a battery but no PRG-RAM.
#include "boards/boards.h"

namespace sim {

namespace {
enum class Chip { N163, N175, N340 };

class Namco163 : public Board {
 public:
  Namco163(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr, const CartridgeOptions& o,
           Chip chip)
      : Board(h, std::move(prg), std::move(chr), o), chip_(chip), chip_ram_(chip == Chip::N163 ? 128 : 0, 0) {}

  Mirroring mirroring() const override {
    if (chip_ != Chip::N340) return header_.mirroring;
    static constexpr Mirroring kModes[] = {Mirroring::OneScreenLower, Mirroring::Vertical, Mirroring::Horizontal,
                                           Mirroring::OneScreenUpper};
    return kModes[regs_[12] >> 6];
  }

  std::vector<uint8_t>& internal_ram() override { return chip_ram_; }

 protected:
  BusTarget cpu_target(uint16_t address) const override {
    if (address >= 0x8000) return Board::cpu_target(address);
    if (address < 0x6000 || prg_ram().empty()) return {};
    switch (chip_) {
      case Chip::N163: {
        const bool enabled = (regs_[15] & 0xF0) == 0x40 && !(regs_[15] & (1u << ((address - 0x6000u) >> 11)));
        return {Memory::PrgRam, address - 0x6000u, enabled};
      }
      case Chip::N175:
        if (!(regs_[8] & 1)) return {};
        return {Memory::PrgRam, address - 0x6000u, true};
      default: return {};
    }
  }

  uint32_t prg_offset(uint16_t address) const override {
    const uint32_t banks = prg_banks(0x2000);
    const uint32_t slot = (address - 0x8000u) / 0x2000;
    const uint32_t bank = slot == 3 ? banks - 1 : (regs_[12 + slot] & 0x3Fu) % banks;
    return bank * 0x2000 + (address & 0x1FFF);
  }

  // A 1 KB bank number as the CHR or nametable slots take it.
  BusTarget chr_bank(uint8_t bank, uint16_t address, bool nametable_ram) const {
    if (nametable_ram) return ciram_target(static_cast<uint16_t>(0x2000 + (address & 0x3FF)),
                                           (bank & 1) ? Mirroring::OneScreenUpper : Mirroring::OneScreenLower);
    return {Memory::ChrRom, (bank % chr_banks(0x400)) * 0x400 + (address & 0x3FFu), false};
  }

  BusTarget ppu_target(uint16_t address) const override {
    const uint8_t bank = regs_[address >> 10];
    const bool rom_only = regs_[13] & (address < 0x1000 ? 0x40 : 0x80);
    return chr_bank(bank, address, chip_ == Chip::N163 && bank >= 0xE0 && !rom_only);
  }

  BusTarget nametable_target(uint16_t address) const override {
    if (chip_ != Chip::N163) return Board::nametable_target(address);
    const uint8_t bank = regs_[8 + (((address - 0x2000u) >> 10) & 3)];
    return chr_bank(bank, address, bank >= 0xE0);
  }

  bool read_register(uint16_t address, uint8_t& value) override {
    if (chip_ != Chip::N163 || address < 0x4800 || address >= 0x6000) return false;
    if (address < 0x5000)
      value = chip_ram_[next_chip_ram_address()];
    else
      value = irq_[address < 0x5800 ? 0 : 1];
    return true;
  }

  void write_low(uint16_t address, uint8_t value) override {
    if (chip_ != Chip::N163 || address < 0x4800 || address >= 0x6000) return;
    if (address < 0x5000)
      chip_ram_[next_chip_ram_address()] = value;
    else
      irq_[address < 0x5800 ? 0 : 1] = value;
  }

  void write_register(uint16_t address, uint8_t value) override { regs_[(address - 0x8000u) >> 11] = value; }

  // No power-on state is documented; the registers start at 0.
  void reset_registers() override {
    for (uint8_t& r : regs_) r = 0;
    irq_[0] = irq_[1] = 0;
  }

 private:
  // The address the data port uses now, counting up afterwards when asked to.
  uint8_t next_chip_ram_address() {
    const uint8_t at = regs_[15] & 0x7F;
    if (regs_[15] & 0x80) regs_[15] = static_cast<uint8_t>(0x80 | ((at + 1) & 0x7F));
    return at;
  }

  Chip chip_;
  std::vector<uint8_t> chip_ram_;
  uint8_t regs_[16] = {};  // 0x8000, 0x8800, ... 0xF800
  uint8_t irq_[2] = {};
};
}  // namespace

std::unique_ptr<Board> make_namco163(const NesHeader& h, std::vector<uint8_t> prg, std::vector<uint8_t> chr,
                                     const CartridgeOptions& o) {
  if (h.mapper == 19) return std::make_unique<Namco163>(h, std::move(prg), std::move(chr), o, Chip::N163);
  return std::make_unique<Namco163>(h, std::move(prg), std::move(chr), o,
                                    h.submapper == 2 ? Chip::N340 : Chip::N175);
}

}  // namespace sim
