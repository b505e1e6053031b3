// Board: AxROM (ANROM, AMROM, AOROM)
// Save: —
// Flash: PRG, 29F0x0 through the dumper
// Source: AxROM
// Mapper 7 (AxROM): any write to 0x8000-0xFFFF selects the 32 KB PRG bank
// (bits 0-2) and the one-screen nametable (bit 4). CHR is 8 KB of RAM; an
// image with CHR-ROM has it unbanked at PPU 0x0000. AMROM and AOROM see the
// ROM's byte on a register write too (bus conflict), so the bank number is
// written where the bank mapped now holds that same number.

const PRG_BANK = 0x8000;

function select_prg(d, bank) {
  bus_conflict_write(d, 0x8000, 0xFFFF, bank);
}

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    select_prg(d, bank);
    cpu_read(d, 0x8000, prg_size < PRG_BANK ? prg_size : PRG_BANK);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  ppu_read(d, 0x0000, 0x2000);
}

function cpu_identify(d, prg_size, unused) {
  cpu_write(d, 0x8000, 0);
  prg_flash_identify(d, 0x8555, 0x82AA, 0x8000);
}

function ppu_identify(d, chr_size, unused) {
  chr_flash_identify(d, 0x0555, 0x02AA, 0x0000);
}

function cpu_erase(d, prg_size, unused) {
  cpu_write(d, 0x8000, 0);
  cpu_write_flash(d, 0x8555, 0xAA, 0x82AA, 0x55, 0x8555, 0x80, 0x8555, 0xAA, 0x82AA, 0x55, 0x8555, 0x10);
}

function cpu_flash(d, prg_size, unused) {
  flash_configure(d, 0x8555, 0x82AA, 0x0555, 0x02AA);
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    select_prg(d, bank);
    prg_flash(d, 0x8000, prg_size < PRG_BANK ? prg_size : PRG_BANK);
  }
}

function ppu_erase(d, chr_size, unused) {
  ppu_write(d, 0x0555, 0xAA, 0x02AA, 0x55, 0x0555, 0x80, 0x0555, 0xAA, 0x02AA, 0x55, 0x0555, 0x10);
}

function ppu_flash(d, chr_size, unused) {
  flash_configure(d, 0x8555, 0x82AA, 0x0555, 0x02AA);
  chr_flash(d, 0x0000, 0x2000);
}
