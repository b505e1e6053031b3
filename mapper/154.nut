// Board: NAMCOT-3453 (Namco 108 with PPU A12 as CHR A16 and one-screen mirroring)
// Save: —
// Flash: —
// Source: INES Mapper 154
// Mapper 154: the Namco 108 (see 206.nut) with PPU A12 wired to CHR A16, so
// the left pattern table (0x0000-0x0FFF: R0/R1, 2 KB banks) shows the first
// 64 KB of CHR and the right one (0x1000-0x1FFF: R2-R5, 1 KB banks) the
// second. R6/R7 are the 8 KB PRG banks at 0x8000/0xA000, the last 16 KB are
// fixed at 0xC000. Bit 6 of every write picks the one-screen nametable; the
// bank numbers written here keep it clear, which the dump does not mind.

function cpu_dump(d, prg_size, prg_crc) {
  if (prg_size > 0x20000) throw "the Namco 108 reaches at most 128 KB of PRG";
  for (local bank = 0; bank * 0x2000 < prg_size - 0x4000; bank += 2) {
    cpu_write(d, 0x8000, 6, 0x8001, bank, 0x8000, 7, 0x8001, bank + 1);
    cpu_read(d, 0x8000, 0x4000);
  }
  cpu_read(d, 0xC000, 0x4000);
}

// The first 64 KB through the left pattern table, the rest through the right.
// Up to 64 KB both tables see the whole ROM, and the left one reads it all.
function ppu_dump(d, chr_size, prg_crc) {
  if (chr_size > 0x20000) throw "these boards reach at most 128 KB of CHR";
  local left = chr_size < 0x10000 ? chr_size : 0x10000;
  for (local k = 0; k * 0x400 < left; k += 4) {
    cpu_write(d, 0x8000, 0, 0x8001, k, 0x8000, 1, 0x8001, k + 2);
    ppu_read(d, 0x0000, left < 0x1000 ? left : 0x1000);
  }
  for (local k = 0; k * 0x400 < chr_size - left; k += 4) {
    cpu_write(d, 0x8000, 2, 0x8001, k, 0x8000, 3, 0x8001, k + 1,
              0x8000, 4, 0x8001, k + 2, 0x8000, 5, 0x8001, k + 3);
    ppu_read(d, 0x1000, 0x1000);
  }
}
