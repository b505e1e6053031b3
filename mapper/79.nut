// Board: AVE NINA-03, NINA-06
// Save: —
// Flash: —
// Source: NINA-003-006
// Mapper 79: a latch at 0x4100 (and every address matching 010x xxx1 xxxx
// xxxx, up to 0x5FFF) selects the 32 KB PRG bank (bit 3) and the 8 KB CHR bank
// (bits 0-2). It sits outside the ROM: no bus conflicts.

const PRG_BANK = 0x8000;
const CHR_BANK = 0x2000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    cpu_write(d, 0x4100, bank << 3);
    cpu_read(d, 0x8000, prg_size < PRG_BANK ? prg_size : PRG_BANK);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local bank = 0; bank * CHR_BANK < chr_size; bank++) {
    cpu_write(d, 0x4100, bank);
    ppu_read(d, 0x0000, CHR_BANK);
  }
}
