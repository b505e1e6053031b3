// Board: Jaleco JF-11, JF-14
// Save: —
// Flash: —
// Source: INES Mapper 101
// Mapper 140: a latch at 0x6000-0x7FFF (no bus conflicts) selects the 32 KB
// PRG bank (bits 4-5) and the 8 KB CHR bank (bits 0-3).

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
    cpu_write(d, 0x6000, bank);
    ppu_read(d, 0x0000, chr_size < CHR_BANK ? chr_size : CHR_BANK);
  }
}
