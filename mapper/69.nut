// Board: Sunsoft FME-7, 5A, 5B (JLROM, JSROM, NES-BTR)
// Save: PRG-RAM 8 KB at 0x6000 (battery on some boards)
// Flash: —
// Source: Sunsoft FME-7
// Mapper 69. A command number written to 0x8000 picks what the next write to
// 0xA000 sets: commands 0-7 the 1 KB CHR banks (up to 256 KB), 9-11 the 8 KB
// PRG banks at 0x8000/0xA000/0xC000 (up to 512 KB; the last 8 KB are fixed at
// 0xE000), 8 what 0x6000 shows: bits 0-5 the bank, bit 6 RAM instead of ROM,
// bit 7 the RAM enabled.

function command(d, number, value) {
  cpu_write(d, 0x8000, number, 0xA000, value);
}

function cpu_dump(d, prg_size, prg_crc) {
  if (prg_size > 0x80000) throw "the FME-7 reaches at most 512 KB of PRG";
  for (local bank = 0; bank * 0x2000 < prg_size; bank += 2) {
    command(d, 9, bank);
    command(d, 10, bank + 1);
    cpu_read(d, 0x8000, prg_size < 0x4000 ? prg_size : 0x4000);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  if (chr_size > 0x40000) throw "the FME-7 reaches at most 256 KB of CHR";
  for (local k = 0; k * 0x400 < chr_size; k += 8) {
    for (local slot = 0; slot < 8; slot++) command(d, slot, k + slot);
    ppu_read(d, 0x0000, chr_size < 0x2000 ? chr_size : 0x2000);
  }
}

// The RAM in 8 KB banks at 0x6000; afterwards ROM again, so that the save is
// protected while the cartridge stays in the dumper.
function ram_dump(d, ram_size, unused) {
  if (ram_size > 0x8000) throw "FME-7 saves are at most 32 KB";
  for (local bank = 0; bank * 0x2000 < ram_size; bank++) {
    command(d, 8, 0xC0 | bank);
    ram_read_write(d, 0x6000, ram_size < 0x2000 ? ram_size : 0x2000);
  }
  command(d, 8, 0);
}
