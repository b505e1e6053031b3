// Board: Taito TC0690
// Save: —
// Flash: —
// Source: INES Mapper 048
// Mapper 48 (Taito TC0690): the TC0190's banking (mapper 33), with the
// mirroring in 0xE000 and a scanline counter at 0xC000-0xC003 that a dump
// leaves alone. 0x8000 and 0x8001 are the 8 KB PRG banks at 0x8000 and 0xA000,
// the last 16 KB fixed; 0x8002 and 0x8003 the 2 KB CHR banks at 0x0000 and
// 0x0800, counted in 2 KB; 0xA000-0xA003 the 1 KB banks at 0x1000-0x1C00.

const PRG_WINDOW = 0x4000;  // the two switchable 8 KB banks
const CHR_WINDOW = 0x2000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local first = 0; first * 0x2000 < prg_size; first += 2) {
    cpu_write(d, 0x8000, first, 0x8001, first + 1);
    cpu_read(d, 0x8000, prg_size < PRG_WINDOW ? prg_size : PRG_WINDOW);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local window = 0; window * CHR_WINDOW < chr_size; window++) {
    local k = window * 8;  // the window's first 1 KB
    cpu_write(d, 0x8002, k / 2, 0x8003, k / 2 + 1, 0xA000, k + 4, 0xA001, k + 5, 0xA002, k + 6, 0xA003, k + 7);
    ppu_read(d, 0x0000, CHR_WINDOW);
  }
}
