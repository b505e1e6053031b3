// Board: VRC2 and VRC4 (VRC2b, VRC4e, VRC4f)
// Save: PRG-RAM 8 KB at 0x6000
// Flash: —
// Source: VRC2 and VRC4
// Mapper 23: Konami VRC2b and VRC4f (register selects on CPU A0/A1) and VRC4e
// (A2/A3). Each register is written where every wiring decodes the same index
// (0x000, 0x005, 0x00A, 0x00F in its 4 KB), so one script serves them all.
// PRG: 8 KB banks at 0x8000 and 0xA000, the last two fixed. CHR: eight 1 KB
// banks, each from a low nibble (index 0, 2) and a high nibble (index 1, 3).

REG <- [0x000, 0x005, 0x00A, 0x00F];
const CHR_STEP = 1;

const PRG_WINDOW = 0x4000;  // the banks at 0x8000 and 0xA000 together
const CHR_WINDOW = 0x2000;

// Swap mode off (VRC4), so 0x8000 follows its register; bit 0 enables a VRC4's
// PRG-RAM. On a VRC2 the same address is the mirroring register.
function set_control(d, value) {
  cpu_write(d, 0x9000 + REG[2], value);
}

function cpu_dump(d, prg_size, prg_crc) {
  set_control(d, 0);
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

function ram_dump(d, ram_size, unused) {
  if (ram_size > 0x2000) throw "VRC2 and VRC4 boards have at most 8 KB of PRG-RAM";
  set_control(d, 1);
  ram_read_write(d, 0x6000, ram_size);
}
