// Board: UNROM with the first bank fixed (Nichibutsu)
// Save: —
// Flash: —
// Source: INES Mapper 180
// Mapper 180: UxROM turned round. The first 16 KB stay at 0x8000; a latch at
// 0x8000-0xFFFF, bits 0-2, picks the 16 KB at 0xC000. Each value is written
// past the bus conflict in the fixed first bank.

const PRG_BANK = 0x4000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    bus_conflict_write(d, 0x8000, 0xBFFF, bank);
    cpu_read(d, 0xC000, PRG_BANK);
  }
}
