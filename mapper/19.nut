// Board: Namco 129/163
// Save: PRG-RAM 8 KB at 0x6000; RAM SIZE 16K adds the chip's 128 bytes (file offset 0x2000)
// Flash: —
// Source: INES Mapper 019
// Mapper 19 (Namco 129/163). Registers fill 2 KB each: 0x8000-0xB800 the 1 KB
// CHR banks, 0xE000/0xE800/0xF000 the 8 KB PRG banks at 0x8000/0xA000/0xC000
// (the last one is fixed at 0xE000). A CHR bank from E0 up would show the
// console's nametable RAM instead, unless 0xE800 bits 6 and 7 are set.
// 0xF800 enables writes to the PRG-RAM (0x40 in its upper bits) and addresses
// the chip's own 128 bytes of RAM, which some games keep their save in: they
// are read and written one after another at 0x4800 when bit 7 counts the
// address up.
//
// The save file: RAM SIZE 8K is the PRG-RAM; RAM SIZE 16K is the PRG-RAM, then
// the chip's 128 bytes at 0x2000, then 0xFF up to the end (ignored when writing).

const PRG_BANK = 0x2000;
const CHR_WINDOW = 0x2000;
const CHIP_RAM = 0x80;

function cpu_dump(d, prg_size, prg_crc) {
  for (local first = 0; first * PRG_BANK < prg_size; first += 3) {
    cpu_write(d, 0xE000, first, 0xE800, 0xC0 | (first + 1), 0xF000, first + 2);
    local left = prg_size - first * PRG_BANK;
    cpu_read(d, 0x8000, left < 3 * PRG_BANK ? left : 3 * PRG_BANK);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  cpu_write(d, 0xE800, 0xC0);  // banks E0-FF are CHR-ROM in both halves
  for (local first = 0; first * 0x400 < chr_size; first += 8) {
    cpu_write(d, 0x8000, first, 0x8800, first + 1, 0x9000, first + 2, 0x9800, first + 3,
              0xA000, first + 4, 0xA800, first + 5, 0xB000, first + 6, 0xB800, first + 7);
    ppu_read(d, 0x0000, chr_size < CHR_WINDOW ? chr_size : CHR_WINDOW);
  }
}

function ram_dump(d, ram_size, unused) {
  if (ram_size != 0x2000 && ram_size != 0x4000) throw "Namco 163 saves are 8K (PRG-RAM) or 16K (PRG-RAM and chip RAM)";
  cpu_write(d, 0xF800, 0x40);
  ram_read_write(d, 0x6000, 0x2000);
  if (ram_size == 0x2000) return;
  cpu_write(d, 0xF800, 0x80);  // chip RAM from address 0, counting up
  ram_read_write(d, 0x4800, CHIP_RAM);
  local reading = "image_put_byte" in getroottable();
  for (local i = 0x2000 + CHIP_RAM; i < ram_size; i++) {
    if (reading) image_put_byte(d, 0xFF); else image_take_byte(d);
  }
}
