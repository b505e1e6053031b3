// Board: MMC2 (PxROM: PNROM, PEEOROM)
// Save: —
// Flash: —
// Source: MMC2
// Mapper 9 (MMC2). 0xA000 selects the 8 KB PRG bank at 0x8000; the last three
// 8 KB banks stay fixed above it. Each 4 KB half of CHR has two bank registers
// (0xB000/0xC000 for 0x0000, 0xD000/0xE000 for 0x1000), and a latch that the
// PPU's own reads of tiles FD and FE switch between them, so a read through a
// half would change banks in the middle. Both registers of a half get the same
// bank, and the latch no longer matters.

const PRG_BANK = 0x2000;
const CHR_BANK = 0x1000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    cpu_write(d, 0xA000, bank);
    cpu_read(d, 0x8000, PRG_BANK);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local bank = 0; bank * CHR_BANK < chr_size; bank++) {
    cpu_write(d, 0xB000, bank, 0xC000, bank);
    ppu_read(d, 0x0000, CHR_BANK);
  }
}
