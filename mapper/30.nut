// Board: UNROM 512 (UNROM-512-8, -16, -32, UNROM-512-F)
// Save: —
// Flash: —
// Source: UNROM 512
// Mapper 30 (UNROM 512): the 16 KB PRG bank at 0x8000 in bits 0-4 of a latch,
// the last 16 KB fixed at 0xC000; CHR is RAM. The latch answers at 0xC000-0xFFFF
// on every wiring (at 0x8000 too on boards that cannot flash themselves, where
// it sees the ROM's byte: a bus conflict), so every bank number is written in
// the fixed bank where it passes the conflict.

const PRG_BANK = 0x4000;

function select_prg(d, bank) {
  bus_conflict_write(d, 0xC000, 0xFFFF, bank);
}

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    select_prg(d, bank);
    cpu_read(d, 0x8000, PRG_BANK);
  }
}
