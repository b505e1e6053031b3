// Board: Sunsoft-1
// Save: —
// Flash: —
// Source: INES Mapper 184
// Mapper 184. 32 KB of PRG (or 16 KB), not banked. The register at 0x6000
// picks the 4 KB CHR banks: bits 0-2 the one at 0x0000 (all of up to 32 KB),
// bits 4-6 the one at 0x1000, which the chip keeps in the upper half.

function cpu_dump(d, prg_size, prg_crc) {
  if (prg_size > 0x8000) throw "Sunsoft-1 boards have at most 32 KB of PRG";
  cpu_read(d, 0x8000, prg_size);
}

function ppu_dump(d, chr_size, prg_crc) {
  if (chr_size > 0x8000) throw "the Sunsoft-1 reaches at most 32 KB of CHR";
  for (local bank = 0; bank * 0x1000 < chr_size; bank++) {
    cpu_write(d, 0x6000, bank);
    ppu_read(d, 0x0000, 0x1000);
  }
}
