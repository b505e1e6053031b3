// Board: Taito X1-017
// Save: the chip's 5 KB of RAM at 0x6000-0x73FF (RAM SIZE 8K; the last 3 KB of the file read as 0 and are not written)
// Flash: —
// Source: Taito X1-017
// Mapper 82 (Taito X1-017). Registers at 0x7EF0-0x7EFC: 0x7EF0/0x7EF1 the 2 KB
// CHR banks (1 KB units, bit 0 ignored) and 0x7EF2-0x7EF5 the 1 KB banks, with
// 0x7EF6 bit 1 (the CHR mode) clear so that the 2 KB banks serve 0x0000-0x0FFF;
// 0x7EFA-0x7EFC the 8 KB PRG banks at 0x8000-0xC000, the number in bits 2-7
// (the last 8 KB fixed). The 5 KB of RAM open in three parts with the keys 0xCA
// (0x7EF7), 0x69 (0x7EF8) and 0x84 (0x7EF9). Never write past 0x73FF: the
// registers sit at 0x7EF0.

const PRG_BANK = 0x2000;
const CHR_WINDOW = 0x2000;
const RAM = 0x1400;

function cpu_dump(d, prg_size, prg_crc) {
  for (local first = 0; first * PRG_BANK < prg_size; first += 3) {
    cpu_write(d, 0x7EFA, first << 2, 0x7EFB, (first + 1) << 2, 0x7EFC, (first + 2) << 2);
    local left = prg_size - first * PRG_BANK;
    cpu_read(d, 0x8000, left < 3 * PRG_BANK ? left : 3 * PRG_BANK);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  cpu_write(d, 0x7EF6, 0);
  for (local k = 0; k * 0x400 < chr_size; k += 8) {
    cpu_write(d, 0x7EF0, k, 0x7EF1, k + 2, 0x7EF2, k + 4, 0x7EF3, k + 5, 0x7EF4, k + 6, 0x7EF5, k + 7);
    ppu_read(d, 0x0000, CHR_WINDOW);
  }
}

function ram_dump(d, ram_size, unused) {
  if (ram_size != 0x2000) throw "the X1-017 keeps 5 KB (RAM SIZE 8K)";
  cpu_write(d, 0x7EF7, 0xCA, 0x7EF8, 0x69, 0x7EF9, 0x84);
  ram_read_write(d, 0x6000, RAM);
  if ("image_put_byte" in getroottable()) {
    for (local i = RAM; i < ram_size; i++) image_put_byte(d, 0);
  } else {
    for (local i = RAM; i < ram_size; i++) image_take_byte(d);
  }
  cpu_write(d, 0x7EF7, 0, 0x7EF8, 0, 0x7EF9, 0);
}
