// Board: Irem H3001
// Save: —
// Flash: —
// Source: INES Mapper 065
// Mapper 65 (Irem H3001): 0x8000 and 0xA000 are the 8 KB PRG banks at 0x8000
// and 0xA000 while 0x9000 bit 7 (the PRG layout) is clear, the last 16 KB then
// fixed; 0xB000-0xB007 are the eight 1 KB CHR banks. The registers answer at
// these addresses only.

const PRG_WINDOW = 0x4000;  // the two switchable 8 KB banks
const CHR_WINDOW = 0x2000;

function cpu_dump(d, prg_size, prg_crc) {
  cpu_write(d, 0x9000, 0);
  for (local first = 0; first * 0x2000 < prg_size; first += 2) {
    cpu_write(d, 0x8000, first, 0xA000, first + 1);
    cpu_read(d, 0x8000, prg_size < PRG_WINDOW ? prg_size : PRG_WINDOW);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local k = 0; k * 0x400 < chr_size; k += 8) {
    cpu_write(d, 0xB000, k, 0xB001, k + 1, 0xB002, k + 2, 0xB003, k + 3,
              0xB004, k + 4, 0xB005, k + 5, 0xB006, k + 6, 0xB007, k + 7);
    ppu_read(d, 0x0000, CHR_WINDOW);
  }
}
