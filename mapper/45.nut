// Board: GA23C multicarts (MMC3 with four outer bank registers)
// Save: —
// Flash: —
// Source: INES Mapper 045
// Mapper 45: an MMC3 whose banks are masked and ORed with four registers
// written one after the other at 0x6000 (0x6001 starts again at the first):
// #0 the CHR base, #1 the PRG base (bits 6-7 PRG A19-A20), #2 how many CHR bits
// the MMC3 gives (bits 0-3) with CHR A18-A21 (bits 4-7, 6-7 also PRG A21-A22),
// #3 the PRG bits the MMC3 does not give. The script lets the MMC3 give all it
// can (512 KB of PRG, 256 KB of CHR) and walks the outer bits above that; the
// MMC3's RAM stays disabled so the register writes reach nothing else.

dofile(SCRIPT_FOLDER + "/4.nut");
foreach (entry in ["cpu_identify", "ppu_identify", "cpu_erase", "ppu_erase", "cpu_flash", "ppu_flash", "ram_dump"])
  delete getroottable()[entry];

const PRG_OUTER = 0x80000;
const CHR_OUTER = 0x40000;
const PRG_16K = 0x4000;  // the two 8 KB banks that select_prg sets
const CHR_8K = 0x2000;

function set_outer(d, r0, r1, r2, r3) {
  cpu_write(d, 0xA001, 0x00, 0x6001, 0, 0x6000, r0, 0x6000, r1, 0x6000, r2, 0x6000, r3);
}

function cpu_dump(d, prg_size, prg_crc) {
  for (local outer = 0; outer * PRG_OUTER < prg_size; outer++) {
    set_outer(d, 0, (outer & 3) << 6, 0x0F | ((outer >> 2) & 3) << 6, 0);
    for (local window = 0; window * PRG_16K < PRG_OUTER && outer * PRG_OUTER + window * PRG_16K < prg_size; window++) {
      select_prg(d, window);
      cpu_read(d, 0x8000, PRG_16K);
    }
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local outer = 0; outer * CHR_OUTER < chr_size; outer++) {
    set_outer(d, 0, 0, 0x0F | (outer & 0x0F) << 4, 0);
    for (local window = 0; window * CHR_8K < CHR_OUTER && outer * CHR_OUTER + window * CHR_8K < chr_size; window++) {
      select_chr(d, window);
      ppu_read(d, 0x0000, CHR_8K);
    }
  }
}
