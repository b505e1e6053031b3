// Board: CNROM
// Save: —
// Flash: PRG and CHR, 29F0x0 through the dumper
// Source: CNROM
// Mapper 3 (CNROM): 16 or 32 KB of PRG fixed at 0x8000; any write to
// 0x8000-0xFFFF selects the 8 KB CHR bank at PPU 0x0000. The latch sees the
// ROM's byte too (bus conflict), so a bank number is written where the PRG
// holds that same number.

const CHR_BANK = 0x2000;

function select_chr(d, bank) {
  bus_conflict_write(d, 0x8000, 0xFFFF, bank);
}

function cpu_dump(d, prg_size, prg_crc) {
  cpu_read(d, 0x8000, prg_size < 0x8000 ? prg_size : 0x8000);
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local bank = 0; bank * CHR_BANK < chr_size; bank++) {
    select_chr(d, bank);
    ppu_read(d, 0x0000, CHR_BANK);
  }
}

function cpu_identify(d, prg_size, unused) {
  prg_flash_identify(d, 0x8555, 0x82AA, 0x8000);
}

function ppu_identify(d, chr_size, unused) {
  cpu_write(d, 0x8000, 0);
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
  cpu_write(d, 0x8000, 0);
  ppu_write(d, 0x0555, 0xAA, 0x02AA, 0x55, 0x0555, 0x80, 0x0555, 0xAA, 0x02AA, 0x55, 0x0555, 0x10);
}

function ppu_flash(d, chr_size, unused) {
  flash_configure(d, 0x8555, 0x82AA, 0x0555, 0x02AA);
  for (local bank = 0; bank * CHR_BANK < chr_size; bank++) {
    select_chr(d, bank);
    chr_flash(d, 0x0000, CHR_BANK);
  }
}
