// Board: Jaleco JF-13
// Save: —
// Flash: —
// Source: INES Mapper 086
// Mapper 86: a latch at 0x6000-0x6FFF (no bus conflicts) selects the 32 KB
// PRG bank (bits 4-5) and the 8 KB CHR bank (bits 0-1, and bit 6 for its bit
// 2); 0x7000-0x7FFF drives the speech chip and is left alone.

const PRG_BANK = 0x8000;
const CHR_BANK = 0x2000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    cpu_write(d, 0x6000, bank << 4);
    cpu_read(d, 0x8000, prg_size < PRG_BANK ? prg_size : PRG_BANK);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local bank = 0; bank * CHR_BANK < chr_size; bank++) {
    cpu_write(d, 0x6000, (bank & 3) | ((bank & 4) << 4));
    ppu_read(d, 0x0000, chr_size < CHR_BANK ? chr_size : CHR_BANK);
  }
}
