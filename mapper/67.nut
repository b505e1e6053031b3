// Board: Sunsoft-3
// Save: —
// Flash: —
// Source: INES Mapper 067
// Mapper 67 (Sunsoft-3): 0xF800 bits 0-3 the 16 KB PRG bank at 0x8000 (the
// last 16 KB fixed at 0xC000); 0x8800, 0x9800, 0xA800 and 0xB800 the 2 KB CHR
// banks at 0x0000-0x1800. The registers answer only with A11 set.

const PRG_BANK = 0x4000;
const CHR_WINDOW = 0x2000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    cpu_write(d, 0xF800, bank);
    cpu_read(d, 0x8000, PRG_BANK);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local first = 0; first * 0x800 < chr_size; first += 4) {
    cpu_write(d, 0x8800, first, 0x9800, first + 1, 0xA800, first + 2, 0xB800, first + 3);
    ppu_read(d, 0x0000, CHR_WINDOW);
  }
}
