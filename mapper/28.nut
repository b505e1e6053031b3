// Board: Action 53
// Save: —
// Flash: —
// Source: Action 53 mapper
// Mapper 28 (Action 53): registers chosen by a write at 0x5000 (0x00 CHR bank,
// 0x01 inner PRG bank, 0x80 mode, 0x81 outer PRG bank) and written at
// 0x8000-0xFFFF; no bus conflicts. In the 32 KB mode with a 32 KB outer bank
// the outer register alone names the 32 KB at 0x8000-0xFFFF, so the script
// reads the PRG 32 KB at a time by the outer bank. CHR is RAM.

const PRG_BANK = 0x8000;

function cpu_dump(d, prg_size, prg_crc) {
  // Mode: 32 KB banks, 32 KB outer bank, vertical mirroring.
  cpu_write(d, 0x5000, 0x80, 0x8000, 0x02);
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    cpu_write(d, 0x5000, 0x81, 0x8000, bank);
    cpu_read(d, 0x8000, prg_size < PRG_BANK ? prg_size : PRG_BANK);
  }
}
