// Board: Waixing FS305, Nanjing NJ0430, GameStar (one chipset)
// Save: PRG-RAM 8, 16 or 32 KB at 0x6000 in 8 KB banks
// Flash: —
// Source: INES Mapper 178
// Mapper 178: 0x4800 picks the PRG mode (bits 1-2) and mirroring (bit 0);
// 0x4801 holds PRG A16-A14, 0x4802 PRG A24-A17; 0x4803 the 8 KB PRG-RAM bank
// at 0x6000. Mode 2 shows one 16 KB bank at 0x8000 (and again at 0xC000), so
// every 16 KB is reached by its number alone. CHR is RAM.

const PRG_BANK = 0x4000;

function cpu_dump(d, prg_size, prg_crc) {
  cpu_write(d, 0x4800, 0x04);
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    cpu_write(d, 0x4802, bank >> 3, 0x4801, bank & 7);
    cpu_read(d, 0x8000, PRG_BANK);
  }
}

function ram_dump(d, ram_size, unused) {
  if (ram_size > 0x8000) throw "this board has at most 32 KB of PRG-RAM";
  for (local bank = 0; bank * 0x2000 < ram_size; bank++) {
    cpu_write(d, 0x4803, bank);
    ram_read_write(d, 0x6000, ram_size - bank * 0x2000 < 0x2000 ? ram_size - bank * 0x2000 : 0x2000);
  }
}
