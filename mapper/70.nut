// Board: Bandai 74161 with 16 KB PRG and 8 KB CHR banks
// Save: —
// Flash: —
// Source: INES Mapper 070
// Mapper 70: a latch at 0x8000-0xFFFF, bits 4-7 the 16 KB PRG bank at 0x8000
// (the last 16 KB fixed at 0xC000), bits 0-3 the 8 KB CHR bank. It sees the
// ROM's byte as it is written (bus conflict), so each value goes where the
// fixed bank holds it.

const PRG_BANK = 0x4000;
const CHR_BANK = 0x2000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    bus_conflict_write(d, 0xC000, 0xFFFF, bank << 4);
    cpu_read(d, 0x8000, PRG_BANK);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local bank = 0; bank * CHR_BANK < chr_size; bank++) {
    bus_conflict_write(d, 0xC000, 0xFFFF, bank);
    ppu_read(d, 0x0000, CHR_BANK);
  }
}
