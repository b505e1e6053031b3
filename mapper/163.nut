// Board: Nanjing FC-001
// Save: PRG-RAM 8 KB at 0x6000
// Flash: —
// Source: INES Mapper 163
// Mapper 163: one 32 KB PRG bank, its bits A18-A15 in 0x5000 (bits 0-3; bit 7,
// the CHR-RAM auto-switch, stays off) and A20-A19 in 0x5200 (bits 0-1). A board
// with 1 MB of PRG ties both of those outputs to the ROM's A19, so there both
// bits of 0x5200 are written alike. CHR is RAM; the battery RAM at 0x6000 is
// always enabled. The copy-protection registers are left alone.

const PRG_BANK = 0x8000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    local high = bank >> 4;
    if (prg_size <= 0x100000) high = high ? 3 : 0;
    cpu_write(d, 0x5200, high, 0x5000, bank & 0x0F);
    cpu_read(d, 0x8000, PRG_BANK);
  }
}

function ram_dump(d, ram_size, unused) {
  if (ram_size > 0x2000) throw "the Nanjing board has 8 KB of PRG-RAM";
  ram_read_write(d, 0x6000, ram_size);
}
