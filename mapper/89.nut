// Board: Sunsoft-2 on the Sunsoft-3 board (CHR-ROM)
// Save: —
// Flash: —
// Source: Sunsoft 2 pinout
// Mapper 89. A latch at 0x8000-0xFFFF with bus conflicts: bits 4-6 the 16 KB
// PRG bank at 0x8000 (up to 128 KB; the last 16 KB stay fixed at 0xC000),
// bits 0-2 and 7 the 8 KB CHR bank (up to 128 KB), bit 3 the one-screen page.
// Each value is written where the fixed bank holds it.

function cpu_dump(d, prg_size, prg_crc) {
  if (prg_size > 0x20000) throw "the Sunsoft-2 reaches at most 128 KB of PRG";
  for (local bank = 0; bank * 0x4000 < prg_size; bank++) {
    bus_conflict_write(d, 0xC000, 0xFFFF, bank << 4);
    cpu_read(d, 0x8000, 0x4000);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  if (chr_size > 0x20000) throw "the Sunsoft-2 reaches at most 128 KB of CHR";
  for (local bank = 0; bank * 0x2000 < chr_size; bank++) {
    bus_conflict_write(d, 0xC000, 0xFFFF, (bank & 7) | ((bank & 8) << 4));
    ppu_read(d, 0x0000, 0x2000);
  }
}
