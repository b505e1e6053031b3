// Board: Tengen RAMBO-1 (800032)
// Save: —
// Flash: —
// Source: RAMBO-1
// Mapper 64: MMC3-like. A write to 0x8000 picks a bank register (bits 0-3; bit
// 5 the full 1 KB CHR mode, bit 6 the PRG mode, bit 7 the CHR inversion), a
// write to 0x8001 loads it. PRG mode 0 maps R6 at 0x8000 and R7 at 0xA000 (the
// page's revisions disagree only on mode 1, which the script does not use).
// With the 1 KB mode and no inversion, R0, R8, R1, R9 map 0x0000-0x0FFF and
// R2-R5 0x1000-0x1FFF, eight separate 1 KB banks.

const PRG_CHUNK = 0x4000;  // R6 and R7 together
const CHR_CHUNK = 0x2000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local at = 0; at < prg_size; at += PRG_CHUNK) {
    local bank = at / 0x2000;
    cpu_write(d, 0x8000, 6, 0x8001, bank, 0x8000, 7, 0x8001, bank + 1);
    cpu_read(d, 0x8000, PRG_CHUNK);
  }
}

// Select bits for a bank register in the full 1 KB CHR mode, no inversion.
const FULL_1K = 0x20;

function ppu_dump(d, chr_size, prg_crc) {
  for (local at = 0; at < chr_size; at += CHR_CHUNK) {
    local unit = at / 0x400;  // first 1 KB unit of this 8 KB
    cpu_write(d, 0x8000, FULL_1K | 0, 0x8001, unit, 0x8000, FULL_1K | 8, 0x8001, unit + 1,
              0x8000, FULL_1K | 1, 0x8001, unit + 2, 0x8000, FULL_1K | 9, 0x8001, unit + 3);
    cpu_write(d, 0x8000, FULL_1K | 2, 0x8001, unit + 4, 0x8000, FULL_1K | 3, 0x8001, unit + 5,
              0x8000, FULL_1K | 4, 0x8001, unit + 6, 0x8000, FULL_1K | 5, 0x8001, unit + 7);
    ppu_read(d, 0x0000, CHR_CHUNK);
  }
}
