// Board: Namco 175 and 340
// Save: PRG-RAM 2 KB at 0x6000 (Namco 175): read four times into an 8 KB save, written from its first 2 KB
// Flash: —
// Source: INES Mapper 210
// Mapper 210 (Namco 175, Namco 340): the Namco 163's banking without its
// extras. 0x8000-0xB800 are the 1 KB CHR banks, 0xE000/0xE800/0xF000 the 8 KB
// PRG banks at 0x8000/0xA000/0xC000 (the last one is fixed at 0xE000), each
// register filling 2 KB. On the 175, 0xC000 bit 0 enables its 2 KB of PRG-RAM,
// which repeats through 0x6000-0x7FFF; the 340 has none.

const PRG_BANK = 0x2000;
const CHR_WINDOW = 0x2000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local first = 0; first * PRG_BANK < prg_size; first += 3) {
    cpu_write(d, 0xE000, first, 0xE800, first + 1, 0xF000, first + 2);
    local left = prg_size - first * PRG_BANK;
    cpu_read(d, 0x8000, left < 3 * PRG_BANK ? left : 3 * PRG_BANK);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local first = 0; first * 0x400 < chr_size; first += 8) {
    cpu_write(d, 0x8000, first, 0x8800, first + 1, 0x9000, first + 2, 0x9800, first + 3,
              0xA000, first + 4, 0xA800, first + 5, 0xB000, first + 6, 0xB800, first + 7);
    ppu_read(d, 0x0000, chr_size < CHR_WINDOW ? chr_size : CHR_WINDOW);
  }
}

const RAM = 0x800;

function ram_dump(d, ram_size, unused) {
  if (ram_size != 0x2000) throw "Namco 175 boards have 2 KB of PRG-RAM (RAM SIZE 8K)";
  cpu_write(d, 0xC000, 1);
  if ("image_put_byte" in getroottable()) {
    ram_read_write(d, 0x6000, ram_size);  // the 2 KB four times over
  } else {
    ram_read_write(d, 0x6000, RAM);
    for (local i = RAM; i < ram_size; i++) image_take_byte(d);
  }
  cpu_write(d, 0xC000, 0);
}
