// Board: NROM/CNROM multicarts with an address latch (21-in-1, 68-in-1 and others)
// Save: —
// Flash: —
// Source: INES Mapper 058
// Mapper 58: a write to 0x8000-0xFFFF latches its address, not its data: A0-A2
// the 16 KB PRG bank, A3-A5 the 8 KB CHR bank, A6 the 16 KB mode (one bank at
// both halves), A7 horizontal mirroring. The script reads 16 KB at a time.

const PRG_BANK = 0x4000;
const CHR_BANK = 0x2000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    cpu_write(d, 0x8040 | bank, 0);
    cpu_read(d, 0x8000, PRG_BANK);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local bank = 0; bank * CHR_BANK < chr_size; bank++) {
    cpu_write(d, 0x8040 | bank << 3, 0);
    ppu_read(d, 0x0000, CHR_BANK);
  }
}
