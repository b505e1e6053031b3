// Board: Jaleco J87 (JF-05 to JF-10; Konami and Taito boards alike)
// Save: —
// Flash: —
// Source: INES Mapper 087
// Mapper 87: 16 or 32 KB of PRG, not banked; a latch at 0x6000-0x7FFF selects
// the 8 KB CHR bank with its two bits swapped (bit 0 is the bank's bit 1).

const CHR_BANK = 0x2000;

function cpu_dump(d, prg_size, prg_crc) {
  cpu_read(d, 0x8000, prg_size);
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local bank = 0; bank * CHR_BANK < chr_size; bank++) {
    cpu_write(d, 0x6000, ((bank & 1) << 1) | ((bank >> 1) & 1));
    ppu_read(d, 0x0000, chr_size < CHR_BANK ? chr_size : CHR_BANK);
  }
}
