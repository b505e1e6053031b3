// Board: VRC1
// Save: —
// Flash: —
// Source: VRC1
// Mapper 75 (Konami VRC1). 0x8000, 0xA000 and 0xC000 select the 8 KB PRG banks
// there (the last 8 KB stays at 0xE000). CHR comes in two 4 KB banks: the low
// four bits from 0xE000 (for 0x0000) and 0xF000 (for 0x1000), the fifth from
// bits 1 and 2 of 0x9000, whose bit 0 is the mirroring. No PRG-RAM.

const PRG_WINDOW = 0x6000;  // the three switchable banks together
const CHR_WINDOW = 0x2000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * 0x2000 < prg_size; bank += 3) {
    cpu_write(d, 0x8000, bank, 0xA000, bank + 1, 0xC000, bank + 2);
    local left = prg_size - bank * 0x2000;
    cpu_read(d, 0x8000, left < PRG_WINDOW ? left : PRG_WINDOW);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local bank = 0; bank * 0x1000 < chr_size; bank += 2) {
    local high = ((bank >> 4) & 1) << 1 | (((bank + 1) >> 4) & 1) << 2;
    cpu_write(d, 0x9000, high, 0xE000, bank & 0x0F, 0xF000, (bank + 1) & 0x0F);
    ppu_read(d, 0x0000, CHR_WINDOW);
  }
}
