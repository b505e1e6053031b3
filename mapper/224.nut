// Board: Jncota KT-008 (MMC3 with a 512 KB outer bank)
// Save: PRG-RAM 8 KB at 0x6000
// Flash: —
// Source: INES Mapper 224
// Mapper 224: an MMC3 whose PRG reaches 1 MB through bit 2 of a register at
// 0x5000, which picks the 512 KB half; the MMC3's own banks count inside it.
// Everything else is mapper 4's script; no flash board is known, so its flash
// entries are not offered here.

dofile(SCRIPT_FOLDER + "/4.nut");
foreach (entry in ["cpu_identify", "ppu_identify", "cpu_erase", "ppu_erase", "cpu_flash", "ppu_flash"])
  delete getroottable()[entry];

const HALF = 0x80000;
const WINDOW = 0x4000;  // the two 8 KB banks that select_prg sets

function cpu_dump(d, prg_size, prg_crc) {
  for (local outer = 0; outer * HALF < prg_size; outer++) {
    cpu_write(d, 0x5000, outer << 2);
    for (local window = 0; window * WINDOW < HALF && outer * HALF + window * WINDOW < prg_size; window++) {
      select_prg(d, window);
      cpu_read(d, 0x8000, WINDOW);
    }
  }
}
