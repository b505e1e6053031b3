// Board: NROM (NROM-128, NROM-256)
// Save: —
// Flash: PRG and CHR, 29F0x0 through the dumper
// Source: NROM
// Mapper 0 (NROM): 16 or 32 KB of PRG at 0x8000 (16 KB appear twice), 8 KB of
// CHR at PPU 0x0000. No registers. The flash variant carries 29F0x0-style
// chips, unlocked at 0x555/0x2AA of each chip.

function cpu_dump(d, prg_size, prg_crc) {
  cpu_read(d, 0x8000, prg_size < 0x8000 ? prg_size : 0x8000);
}

function ppu_dump(d, chr_size, prg_crc) {
  ppu_read(d, 0x0000, 0x2000);
}

function cpu_identify(d, prg_size, unused) {
  prg_flash_identify(d, 0x8555, 0x82AA, 0x8000);
}

function ppu_identify(d, chr_size, unused) {
  chr_flash_identify(d, 0x0555, 0x02AA, 0x0000);
}

function cpu_erase(d, prg_size, unused) {
  cpu_write_flash(d, 0x8555, 0xAA, 0x82AA, 0x55, 0x8555, 0x80, 0x8555, 0xAA, 0x82AA, 0x55, 0x8555, 0x10);
}

function cpu_flash(d, prg_size, unused) {
  flash_configure(d, 0x8555, 0x82AA, 0x0555, 0x02AA);
  prg_flash(d, 0x8000, prg_size < 0x8000 ? prg_size : 0x8000);
}

function ppu_erase(d, chr_size, unused) {
  ppu_write(d, 0x0555, 0xAA, 0x02AA, 0x55, 0x0555, 0x80, 0x0555, 0xAA, 0x02AA, 0x55, 0x0555, 0x10);
}

function ppu_flash(d, chr_size, unused) {
  flash_configure(d, 0x8555, 0x82AA, 0x0555, 0x02AA);
  chr_flash(d, 0x0000, 0x2000);
}
