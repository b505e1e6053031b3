// Board: CPROM
// Save: —
// Flash: —
// Source: CPROM
// Mapper 13 (CPROM): 32 KB of PRG, not banked; CHR is 16 KB of RAM that a
// latch at 0x8000-0xFFFF pages in at PPU 0x1000. Only the PRG holds the game.

function cpu_dump(d, prg_size, prg_crc) {
  cpu_read(d, 0x8000, prg_size < 0x8000 ? prg_size : 0x8000);
}
