// Board: HES NTD-8 (NINA-06 multicarts)
// Save: —
// Flash: —
// Source: INES Mapper 113
// Mapper 113: the NINA-03/06 latch widened for multicarts, at the same
// addresses (0x4100 and every address matching 010x xxx1 xxxx xxxx). Bits 3-5
// select the 32 KB PRG bank (up to 256 KB); bits 0-2 and 6 the 8 KB CHR bank
// (bit 6 is its fourth bit, up to 128 KB); bit 7 the mirroring. No bus
// conflicts.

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
    cpu_write(d, 0x4100, (bank & 7) | ((bank & 8) << 3));
    ppu_read(d, 0x0000, CHR_BANK);
  }
}
