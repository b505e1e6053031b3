// Board: TQROM (MMC3)
// Save: —
// Flash: —
// Source: INES Mapper 119
// Mapper 119 (TQROM): an MMC3 with 64 KB of CHR-ROM and 8 KB of CHR-RAM; CHR
// bank bit 6 picks the RAM. Banking as on the MMC3: 0x8000 selects the
// register the next 0x8001 write loads; R6 and R7 are the 8 KB PRG banks at
// 0x8000 and 0xA000, R0/R1 the 2 KB CHR banks at 0x0000/0x0800, R2-R5 the 1 KB
// banks at 0x1000-0x1C00 (CHR banks count in 1 KB). Bank numbers below 64 keep
// bit 6 clear, so the dump reads CHR-ROM only.

const PRG_WINDOW = 0x4000;  // R6 and R7 together
const CHR_WINDOW = 0x2000;

function select_prg(d, window) {
  cpu_write(d, 0x8000, 6, 0x8001, window * 2, 0x8000, 7, 0x8001, window * 2 + 1);
}

function select_chr(d, window) {
  local k = window * 8;  // first 1 KB bank of this 8 KB window
  cpu_write(d, 0x8000, 0, 0x8001, k, 0x8000, 1, 0x8001, k + 2,
            0x8000, 2, 0x8001, k + 4, 0x8000, 3, 0x8001, k + 5);
  cpu_write(d, 0x8000, 4, 0x8001, k + 6, 0x8000, 5, 0x8001, k + 7);
}

function cpu_dump(d, prg_size, prg_crc) {
  for (local window = 0; window * PRG_WINDOW < prg_size; window++) {
    select_prg(d, window);
    cpu_read(d, 0x8000, PRG_WINDOW);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  if (chr_size > 0x10000) throw "TQROM has at most 64 KB of CHR-ROM";
  for (local window = 0; window * CHR_WINDOW < chr_size; window++) {
    select_chr(d, window);
    ppu_read(d, 0x0000, CHR_WINDOW);
  }
}
