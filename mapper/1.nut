// Board: MMC1 (SxROM)
// Save: PRG-RAM 8 KB at 0x6000
// Flash: PRG and CHR, 29F0x0 through the dumper
// Source: MMC1
// Mapper 1 (MMC1). A register is loaded with bit 0 of five writes; the fifth
// write's address picks it: control 0x8000, CHR bank 0 0xA000, CHR bank 1
// 0xC000, PRG bank 0xE000. A write with bit 7 set empties the shift register.
// We run it with control 0x1E: vertical mirroring, a 16 KB PRG bank switched
// at 0x8000 (the last one fixed at 0xC000) and two 4 KB CHR banks.
// With 512 KB of PRG, bit 4 of CHR bank 0 picks the 256 KB half.
// Bit 4 of the PRG bank register clear enables the 8 KB of PRG-RAM at 0x6000.

const PRG_BANK = 0x4000;
const CHR_BANK = 0x1000;

function mmc1_load(d, register, value) {
  cpu_write(d, register, value, register, value >> 1, register, value >> 2,
            register, value >> 3, register, value >> 4);
}

function mmc1_start(d) {
  cpu_write(d, 0x8000, 0x80);
  mmc1_load(d, 0x8000, 0x1E);
}

function select_prg(d, bank) {
  mmc1_load(d, 0xA000, (bank >> 4) << 4);
  mmc1_load(d, 0xE000, bank & 0x0F);
}

function cpu_dump(d, prg_size, prg_crc) {
  mmc1_start(d);
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    select_prg(d, bank);
    cpu_read(d, 0x8000, PRG_BANK);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  mmc1_start(d);
  for (local bank = 0; bank * CHR_BANK < chr_size; bank++) {
    mmc1_load(d, 0xA000, bank);
    ppu_read(d, 0x0000, CHR_BANK);
  }
}

function ram_dump(d, ram_size, unused) {
  if (ram_size > 0x2000) throw "MMC1 has at most 8 KB of PRG-RAM";
  mmc1_start(d);
  mmc1_load(d, 0xE000, 0x00);
  ram_read_write(d, 0x6000, ram_size);
}

function cpu_identify(d, prg_size, unused) {
  mmc1_start(d);
  select_prg(d, 0);
  prg_flash_identify(d, 0x8555, 0x82AA, 0x8000);
}

function ppu_identify(d, chr_size, unused) {
  mmc1_start(d);
  mmc1_load(d, 0xA000, 0);
  chr_flash_identify(d, 0x0555, 0x02AA, 0x0000);
}

function cpu_erase(d, prg_size, unused) {
  mmc1_start(d);
  cpu_write_flash(d, 0x8555, 0xAA, 0x82AA, 0x55, 0x8555, 0x80, 0x8555, 0xAA, 0x82AA, 0x55, 0x8555, 0x10);
}

function cpu_flash(d, prg_size, unused) {
  mmc1_start(d);
  flash_configure(d, 0x8555, 0x82AA, 0x0555, 0x02AA);
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    select_prg(d, bank);
    prg_flash(d, 0x8000, PRG_BANK);
  }
}

function ppu_erase(d, chr_size, unused) {
  mmc1_start(d);
  ppu_write(d, 0x0555, 0xAA, 0x02AA, 0x55, 0x0555, 0x80, 0x0555, 0xAA, 0x02AA, 0x55, 0x0555, 0x10);
}

function ppu_flash(d, chr_size, unused) {
  mmc1_start(d);
  flash_configure(d, 0x8555, 0x82AA, 0x0555, 0x02AA);
  for (local bank = 0; bank * CHR_BANK < chr_size; bank++) {
    mmc1_load(d, 0xA000, bank);
    chr_flash(d, 0x0000, CHR_BANK);
  }
}
