// Board: Color Dreams (also Wisdom Tree, Bunch Games)
// Save: —
// Flash: —
// Source: Color Dreams
// Mapper 11: a latch at 0x8000-0xFFFF selects the 32 KB PRG bank (bits 0-1)
// and the 8 KB CHR bank (bits 4-7); bits 2-3 belong to the lockout defeat and
// are written as 0. The latch sees the ROM's byte as it is written (bus
// conflict), so each value goes where the PRG mapped now holds it.

const PRG_BANK = 0x8000;
const CHR_BANK = 0x2000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    bus_conflict_write(d, 0x8000, 0xFFFF, bank);
    cpu_read(d, 0x8000, prg_size < PRG_BANK ? prg_size : PRG_BANK);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local bank = 0; bank * CHR_BANK < chr_size; bank++) {
    bus_conflict_write(d, 0x8000, 0xFFFF, bank << 4);
    ppu_read(d, 0x0000, CHR_BANK);
  }
}
