// Board: Sachen SA-008-A, Tengen 800008
// Save: —
// Flash: —
// Source: INES Mapper 148
// Mapper 148: mapper 79's latch (bit 3 the 32 KB PRG bank, bits 0-2 the 8 KB
// CHR bank) moved beside the ROM: it sees the ROM's byte as it is written (bus
// conflict). The SA-008-A takes writes only at 0x8000-0x9FFF, the Tengen board
// anywhere from 0x8000, so each value goes where 0x8000-0x9FFF holds it.

const PRG_BANK = 0x8000;
const CHR_BANK = 0x2000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    bus_conflict_write(d, 0x8000, 0x9FFF, bank << 3);
    cpu_read(d, 0x8000, prg_size < PRG_BANK ? prg_size : PRG_BANK);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local bank = 0; bank * CHR_BANK < chr_size; bank++) {
    bus_conflict_write(d, 0x8000, 0x9FFF, bank);
    ppu_read(d, 0x0000, CHR_BANK);
  }
}
