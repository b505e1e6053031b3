// Board: NES-QJ (MMC3 with a 128 KB outer bank)
// Save: —
// Flash: —
// Source: NES-QJ
// Mapper 47: an MMC3 whose PRG-RAM enable lets writes at 0x6000 reach a
// register instead; its bit 0 picks the 128 KB half of both PRG and CHR. The
// MMC3 runs in PRG mode 0 without CHR inversion, as on mapper 4. Mapper 37's
// script runs this one with its own windows (PRG_WINDOW, prg_outer, chr_outer;
// the constants here are not seen by a script compiled before this one runs).

const PRG_CHUNK = 0x4000;  // R6 and R7 together
const CHR_CHUNK = 0x2000;
const CHR_HALF = 0x20000;
PRG_WINDOW <- 0x20000;  // the PRG one value of the register shows

function prg_outer(at) { return at / PRG_WINDOW; }
function chr_outer(at) { return at / CHR_HALF; }

function outer(d, value) {
  cpu_write(d, 0xA001, 0x80, 0x6000, value);
}

function cpu_dump(d, prg_size, prg_crc) {
  for (local at = 0; at < prg_size; at += PRG_CHUNK) {
    outer(d, prg_outer(at));
    local bank = (at % PRG_WINDOW) / 0x2000;
    cpu_write(d, 0x8000, 6, 0x8001, bank, 0x8000, 7, 0x8001, bank + 1);
    cpu_read(d, 0x8000, PRG_CHUNK);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local at = 0; at < chr_size; at += CHR_CHUNK) {
    outer(d, chr_outer(at));
    local unit = (at % CHR_HALF) / 0x400;  // first 1 KB of this 8 KB in the half
    cpu_write(d, 0x8000, 0, 0x8001, unit, 0x8000, 1, 0x8001, unit + 2,
              0x8000, 2, 0x8001, unit + 4, 0x8000, 3, 0x8001, unit + 5);
    cpu_write(d, 0x8000, 4, 0x8001, unit + 6, 0x8000, 5, 0x8001, unit + 7);
    ppu_read(d, 0x0000, CHR_CHUNK);
  }
}
