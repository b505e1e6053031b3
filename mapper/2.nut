// Mapper 2 (UxROM): any write to 0x8000-0xFFFF selects the 16 KB PRG bank at
// 0x8000; the last bank is fixed at 0xC000. CHR is usually 8 KB of RAM; when
// an image has CHR-ROM it sits unbanked at PPU 0x0000.

const PRG_BANK = 0x4000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    cpu_write(d, 0x8000, bank);
    cpu_read(d, 0x8000, PRG_BANK);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  ppu_read(d, 0x0000, 0x2000);
}

function cpu_erase(d, prg_size, unused) {
  cpu_write(d, 0x8000, 0);
  cpu_write_flash(d, 0x8555, 0xAA, 0x82AA, 0x55, 0x8555, 0x80, 0x8555, 0xAA, 0x82AA, 0x55, 0x8555, 0x10);
}

function cpu_flash(d, prg_size, unused) {
  flash_configure(d, 0x8555, 0x82AA, 0x0555, 0x02AA);
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    cpu_write(d, 0x8000, bank);
    prg_flash(d, 0x8000, PRG_BANK);
  }
}

function ppu_erase(d, chr_size, unused) {
  ppu_write(d, 0x0555, 0xAA, 0x02AA, 0x55, 0x0555, 0x80, 0x0555, 0xAA, 0x02AA, 0x55, 0x0555, 0x10);
}

function ppu_flash(d, chr_size, unused) {
  flash_configure(d, 0x8555, 0x82AA, 0x0555, 0x02AA);
  chr_flash(d, 0x0000, 0x2000);
}
