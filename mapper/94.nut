// Board: UN1ROM
// Save: —
// Flash: —
// Source: INES Mapper 094
// Mapper 94 (UN1ROM): UxROM with the bank number two bits up. A latch at
// 0x8000-0xFFFF, bits 2-4 the 16 KB PRG bank at 0x8000; the last 16 KB are
// fixed at 0xC000, where each value is written past the bus conflict.

const PRG_BANK = 0x4000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    bus_conflict_write(d, 0xC000, 0xFFFF, bank << 2);
    cpu_read(d, 0x8000, PRG_BANK);
  }
}
