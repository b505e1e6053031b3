// Board: UNROM 512 (UNROM-512-8, -16, -32, UNROM-512-F)
// Save: —
// Flash: PRG of self-flashable boards, by the board's own flash writes (39SF0x0 behind the latch)
// Source: UNROM 512
// Mapper 30 (UNROM 512): the 16 KB PRG bank at 0x8000 in bits 0-4 of a latch,
// the last 16 KB fixed at 0xC000; CHR is RAM. The latch answers at 0xC000-0xFFFF
// on every wiring (at 0x8000 too on boards that cannot flash themselves, where
// it sees the ROM's byte: a bus conflict), so every bank number is written in
// the fixed bank where it passes the conflict.

const PRG_BANK = 0x4000;

function select_prg(d, bank) {
  bus_conflict_write(d, 0xC000, 0xFFFF, bank);
}

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    select_prg(d, bank);
    cpu_read(d, 0x8000, PRG_BANK);
  }
}

// The self-flashable board sends a write at 0x8000-0xBFFF to its flash chip,
// in the bank the latch (at 0xC000) selects; the chip decodes A0-A14 of its
// command addresses, so 0x5555 is bank 1 at 0x9555 and 0x2AAA bank 0 at
// 0xAAAA, and every command cycle is a latch write and a flash write. Plain
// CPU writes carry them: the board, not the dumper, routes them to the chip.
const LATCH = 0xC000;

function cpu_identify(d, prg_size, unused) {
  cpu_write(d, LATCH, 1);
  prg_flash_identify(d, [LATCH, 1, 0x9555, 0xAA, LATCH, 0, 0xAAAA, 0x55, LATCH, 1, 0x9555, 0x90], 0x8000);
}

// Chip erase; the tool then polls 0xE000 (the fixed last bank, the same chip).
function cpu_erase(d, prg_size, unused) {
  cpu_write(d, LATCH, 1, 0x9555, 0xAA, LATCH, 0, 0xAAAA, 0x55, LATCH, 1, 0x9555, 0x80);
  cpu_write(d, 0x9555, 0xAA, LATCH, 0, 0xAAAA, 0x55, LATCH, 1, 0x9555, 0x10);
}

// One byte per request: the program command and the byte, in its bank. An
// erased byte already reads 0xFF and is skipped.
function cpu_flash(d, prg_size, unused) {
  for (local offset = 0; offset < prg_size; offset++) {
    local value = image_take_byte(d);
    if (value == 0xFF) continue;
    cpu_write(d, LATCH, 1, 0x9555, 0xAA, LATCH, 0, 0xAAAA, 0x55, LATCH, 1, 0x9555, 0xA0,
              LATCH, offset / PRG_BANK, 0x8000 + offset % PRG_BANK, value);
  }
}
