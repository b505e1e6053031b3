// Board: VRC6 (VRC6b, board 351949A)
// Save: PRG-RAM 8 KB at 0x6000
// Flash: —
// Source: VRC6
// Mapper 26: Konami VRC6 on boards that swap CPU A0 and A1 on the chip, so
// the registers at 0x?001 and 0x?002 trade places.
// 0x8000 selects the 16 KB PRG bank at 0x8000, 0xC000 the 8 KB bank at 0xC000
// (the last 8 KB stays at 0xE000). 0xB003 chooses the CHR layout (0: eight
// 1 KB banks from 0xD000-0xD003 and 0xE000-0xE003) and, in bit 7, enables the
// PRG-RAM.

REG <- [0x000, 0x002, 0x001, 0x003];

const PRG_WINDOW = 0x4000;
const CHR_WINDOW = 0x2000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_WINDOW < prg_size; bank++) {
    cpu_write(d, 0x8000, bank);
    cpu_read(d, 0x8000, PRG_WINDOW);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  cpu_write(d, 0xB003, 0x00);
  for (local window = 0; window * CHR_WINDOW < chr_size; window++) {
    local k = window * 8;
    cpu_write(d, 0xD000 + REG[0], k, 0xD000 + REG[1], k + 1, 0xD000 + REG[2], k + 2, 0xD000 + REG[3], k + 3,
              0xE000 + REG[0], k + 4, 0xE000 + REG[1], k + 5, 0xE000 + REG[2], k + 6, 0xE000 + REG[3], k + 7);
    ppu_read(d, 0x0000, CHR_WINDOW);
  }
}

function ram_dump(d, ram_size, unused) {
  if (ram_size > 0x2000) throw "VRC6 boards have at most 8 KB of PRG-RAM";
  cpu_write(d, 0xB003, 0x80);
  ram_read_write(d, 0x6000, ram_size);
}
