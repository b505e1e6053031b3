// Board: VRC2 (VRC2a)
// Save: —
// Flash: —
// Source: VRC2 and VRC4
// Mapper 22: Konami VRC2a, its register selects on CPU A1 and A0 (the
// chip's registers 1 and 2 at 0x002 and 0x001 of each 4 KB). The board leaves
// the CHR bank's lowest bit unconnected, so 1 KB bank n is selected as 2n. No
// PRG-RAM: the board has none.
// PRG: 8 KB banks at 0x8000 and 0xA000, the last two fixed. CHR: eight 1 KB
// banks, each from a low nibble (index 0, 2) and a high nibble (index 1, 3).

REG <- [0x000, 0x002, 0x001, 0x003];
const CHR_STEP = 2;

const PRG_WINDOW = 0x4000;  // the banks at 0x8000 and 0xA000 together
const CHR_WINDOW = 0x2000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local window = 0; window * PRG_WINDOW < prg_size; window++) {
    cpu_write(d, 0x8000, window * 2, 0xA000, window * 2 + 1);
    cpu_read(d, 0x8000, PRG_WINDOW);
  }
}

// Eight 1 KB banks, each written as a low and a high nibble.
function select_chr(d, first) {
  for (local half = 0; half < 2; half++) {
    local w = [];
    for (local slot = half * 4; slot < half * 4 + 4; slot++) {
      local value = (first + slot) * CHR_STEP;
      local page = 0xB000 + (slot >> 1) * 0x1000;
      w.extend([page + REG[(slot & 1) * 2], value & 0x0F, page + REG[(slot & 1) * 2 + 1], value >> 4]);
    }
    cpu_write(d, w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7],
              w[8], w[9], w[10], w[11], w[12], w[13], w[14], w[15]);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local window = 0; window * CHR_WINDOW < chr_size; window++) {
    select_chr(d, window * 8);
    ppu_read(d, 0x0000, CHR_WINDOW);
  }
}
