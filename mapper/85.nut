// Board: VRC7 (VRC7a, VRC7b)
// Save: PRG-RAM 8 KB at 0x6000
// Flash: —
// Source: VRC7
// Mapper 85 (Konami VRC7). Each register page (0x8000, 0x9000, ... 0xE000)
// holds a second register that VRC7a boards decode from A4 and VRC7b boards
// from A3; writing it at 0x?018 reaches it on both. 0x8000, 0x8018 and 0x9000
// select the 8 KB PRG banks at 0x8000, 0xA000 and 0xC000 (the last 8 KB stays
// at 0xE000); 0xA000, 0xA018, ... 0xD018 the eight 1 KB CHR banks; 0xE000 bit 7
// enables the PRG-RAM.

const PRG_WINDOW = 0x6000;  // the three switchable banks together
const CHR_WINDOW = 0x2000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * 0x2000 < prg_size; bank += 3) {
    cpu_write(d, 0x8000, bank, 0x8018, bank + 1, 0x9000, bank + 2);
    local left = prg_size - bank * 0x2000;
    cpu_read(d, 0x8000, left < PRG_WINDOW ? left : PRG_WINDOW);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local window = 0; window * CHR_WINDOW < chr_size; window++) {
    local k = window * 8;
    cpu_write(d, 0xA000, k, 0xA018, k + 1, 0xB000, k + 2, 0xB018, k + 3,
              0xC000, k + 4, 0xC018, k + 5, 0xD000, k + 6, 0xD018, k + 7);
    ppu_read(d, 0x0000, CHR_WINDOW);
  }
}

function ram_dump(d, ram_size, unused) {
  if (ram_size > 0x2000) throw "VRC7 boards have at most 8 KB of PRG-RAM";
  cpu_write(d, 0xE000, 0x80);
  ram_read_write(d, 0x6000, ram_size);
}
