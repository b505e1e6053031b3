// Board: Namco 108 family (DxROM: DEROM, DE1ROM, DRROM; Namcot 34xx; Tengen MIMIC-1)
// Save: —
// Flash: —
// Source: INES Mapper 206
// Mapper 206. The chip answers at 0x8000-0x9FFF only: an even address selects
// the bank register (bits 0-2) that the next odd write loads. R0/R1 are 2 KB
// CHR banks at 0x0000/0x0800 and R2-R5 1 KB banks at 0x1000-0x1C00 (CHR banks
// count in 1 KB, up to 64 KB); R6/R7 the 8 KB PRG banks at 0x8000/0xA000 (up
// to 128 KB). The last 16 KB are fixed at 0xC000 and read there, which is also
// right on a 32 KB board whose upper PRG lines do not pass through the chip.

function cpu_dump(d, prg_size, prg_crc) {
  if (prg_size > 0x20000) throw "the Namco 108 reaches at most 128 KB of PRG";
  for (local bank = 0; bank * 0x2000 < prg_size - 0x4000; bank += 2) {
    cpu_write(d, 0x8000, 6, 0x8001, bank, 0x8000, 7, 0x8001, bank + 1);
    cpu_read(d, 0x8000, 0x4000);
  }
  cpu_read(d, 0xC000, 0x4000);
}

function ppu_dump(d, chr_size, prg_crc) {
  if (chr_size > 0x10000) throw "the Namco 108 reaches at most 64 KB of CHR";
  for (local k = 0; k * 0x400 < chr_size; k += 8) {
    cpu_write(d, 0x8000, 0, 0x8001, k, 0x8000, 1, 0x8001, k + 2,
              0x8000, 2, 0x8001, k + 4, 0x8000, 3, 0x8001, k + 5);
    cpu_write(d, 0x8000, 4, 0x8001, k + 6, 0x8000, 5, 0x8001, k + 7);
    ppu_read(d, 0x0000, chr_size < 0x2000 ? chr_size : 0x2000);
  }
}
