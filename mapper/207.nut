// Board: Taito X1-005 with nametables by CHR bank
// Save: the chip's 128 bytes of RAM at 0x7F00: read 64 times over into an 8 KB save, written from its first 128 bytes
// Flash: —
// Source: Taito X1-017
// Mapper 207 (Taito X1-005 wired so that bit 7 of 0x7EF0/0x7EF1 picks the
// nametable pages): mapper 80's registers and RAM, CHR-ROM up to 128 KB. The
// registers sit at 0x7EF0-0x7EFF: 0x7EF0/0x7EF1 the 2 KB CHR banks at
// 0x0000/0x0800 (in 1 KB units, bit 0 ignored), 0x7EF2-0x7EF5 the 1 KB banks at
// 0x1000-0x1C00, 0x7EFA/0x7EFC/0x7EFE the 8 KB PRG banks at
// 0x8000/0xA000/0xC000 (the last 8 KB fixed), and 0x7EF8 unlocks the chip's 128
// bytes of RAM at 0x7F00-0x7F7F (repeated at 0x7F80) with 0xA3.

const PRG_BANK = 0x2000;
const CHR_WINDOW = 0x2000;
const RAM = 0x80;
const RAM_KEY = 0xA3;

function cpu_dump(d, prg_size, prg_crc) {
  for (local first = 0; first * PRG_BANK < prg_size; first += 3) {
    cpu_write(d, 0x7EFA, first, 0x7EFC, first + 1, 0x7EFE, first + 2);
    local left = prg_size - first * PRG_BANK;
    cpu_read(d, 0x8000, left < 3 * PRG_BANK ? left : 3 * PRG_BANK);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local k = 0; k * 0x400 < chr_size; k += 8) {
    cpu_write(d, 0x7EF0, k, 0x7EF1, k + 2, 0x7EF2, k + 4, 0x7EF3, k + 5, 0x7EF4, k + 6, 0x7EF5, k + 7);
    ppu_read(d, 0x0000, CHR_WINDOW);
  }
}

// RAM SIZE cannot name 128 bytes: an 8 KB save holds them 64 times over.
function ram_dump(d, ram_size, unused) {
  if (ram_size != 0x2000) throw "the X1-005 keeps 128 bytes (RAM SIZE 8K)";
  cpu_write(d, 0x7EF8, RAM_KEY);
  if ("image_put_byte" in getroottable()) {
    for (local done = 0; done < ram_size; done += 2 * RAM) ram_read_write(d, 0x7F00, 2 * RAM);
  } else {
    ram_read_write(d, 0x7F00, RAM);
    for (local i = RAM; i < ram_size; i++) image_take_byte(d);
  }
  cpu_write(d, 0x7EF8, 0);
}
