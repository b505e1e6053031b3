// Board: NAMCOT-3446 (Namco 108 with 2 KB CHR banks)
// Save: —
// Flash: —
// Source: INES Mapper 076
// Mapper 76: the Namco 108 (see 206.nut) wired so that R2-R5 select 2 KB CHR
// banks at 0x0000, 0x0800, 0x1000 and 0x1800 (up to 128 KB); R0/R1 do
// nothing. R6/R7 are the 8 KB PRG banks at 0x8000/0xA000, the last 16 KB are
// fixed at 0xC000.

function cpu_dump(d, prg_size, prg_crc) {
  if (prg_size > 0x20000) throw "the Namco 108 reaches at most 128 KB of PRG";
  for (local bank = 0; bank * 0x2000 < prg_size - 0x4000; bank += 2) {
    cpu_write(d, 0x8000, 6, 0x8001, bank, 0x8000, 7, 0x8001, bank + 1);
    cpu_read(d, 0x8000, 0x4000);
  }
  cpu_read(d, 0xC000, 0x4000);
}

function ppu_dump(d, chr_size, prg_crc) {
  if (chr_size > 0x20000) throw "NAMCOT-3446 boards reach at most 128 KB of CHR";
  for (local k = 0; k * 0x800 < chr_size; k += 4) {
    cpu_write(d, 0x8000, 2, 0x8001, k, 0x8000, 3, 0x8001, k + 1,
              0x8000, 4, 0x8001, k + 2, 0x8000, 5, 0x8001, k + 3);
    ppu_read(d, 0x0000, chr_size < 0x2000 ? chr_size : 0x2000);
  }
}
