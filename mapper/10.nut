// Board: MMC4 (FxROM: FJROM, FKROM)
// Save: PRG-RAM 8 KB at 0x6000
// Flash: —
// Source: MMC4
// Mapper 10 (MMC4). 0xA000 selects the 16 KB PRG bank at 0x8000; the last one
// stays fixed at 0xC000. CHR as on the MMC2: two registers per 4 KB half
// (0xB000/0xC000 for 0x0000, 0xD000/0xE000 for 0x1000) chosen by a latch that
// the PPU's reads of tiles FD and FE switch; both get the same bank. The 8 KB
// of PRG-RAM at 0x6000 are always enabled.

const PRG_BANK = 0x4000;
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

function ram_dump(d, ram_size, unused) {
  if (ram_size > 0x2000) throw "MMC4 boards have at most 8 KB of PRG-RAM";
  ram_read_write(d, 0x6000, ram_size);
}
