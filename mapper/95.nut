// Board: NAMCOT-3425 (Namco 108 with CHR A15 as the nametable select)
// Save: —
// Flash: —
// Source: INES Mapper 095
// Mapper 95: the Namco 108 (see 206.nut) whose CHR A15 output drives the
// nametable RAM instead of the CHR-ROM, which keeps 32 KB (bank bits 0-4).
// R0/R1 are 2 KB CHR banks at 0x0000/0x0800, R2-R5 1 KB banks at
// 0x1000-0x1C00, R6/R7 the 8 KB PRG banks at 0x8000/0xA000; the last 16 KB
// are fixed at 0xC000. Bank numbers below 32 leave the nametables as they are
// for the dump.

function cpu_dump(d, prg_size, prg_crc) {
  if (prg_size > 0x20000) throw "the Namco 108 reaches at most 128 KB of PRG";
  for (local bank = 0; bank * 0x2000 < prg_size - 0x4000; bank += 2) {
    cpu_write(d, 0x8000, 6, 0x8001, bank, 0x8000, 7, 0x8001, bank + 1);
    cpu_read(d, 0x8000, 0x4000);
  }
  cpu_read(d, 0xC000, 0x4000);
}

function ppu_dump(d, chr_size, prg_crc) {
  if (chr_size > 0x8000) throw "NAMCOT-3425 boards reach at most 32 KB of CHR";
  for (local k = 0; k * 0x400 < chr_size; k += 8) {
    cpu_write(d, 0x8000, 0, 0x8001, k, 0x8000, 1, 0x8001, k + 2,
              0x8000, 2, 0x8001, k + 4, 0x8000, 3, 0x8001, k + 5);
    cpu_write(d, 0x8000, 4, 0x8001, k + 6, 0x8000, 5, 0x8001, k + 7);
    ppu_read(d, 0x0000, chr_size < 0x2000 ? chr_size : 0x2000);
  }
}
