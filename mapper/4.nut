// Board: MMC3 (TxROM)
// Save: PRG-RAM 8 KB at 0x6000
// Flash: PRG and CHR, 29F0x0 through the dumper
// Source: MMC3
// Mapper 4 (MMC3). 0x8000 selects which bank register the next 0x8001 write
// loads (bits 0-2), the PRG mode (bit 6) and the CHR inversion (bit 7). We keep
// both at 0: R6 and R7 are the 8 KB PRG banks at 0x8000 and 0xA000; R0 and R1
// the 2 KB CHR banks at 0x0000 and 0x0800, R2-R5 the 1 KB banks at
// 0x1000-0x1C00 (CHR banks count in 1 KB units). 0xA001 bit 7 enables the
// PRG-RAM at 0x6000, bit 6 would refuse writes to it.

const PRG_WINDOW = 0x4000;  // R6 and R7 together
const CHR_WINDOW = 0x2000;

function select_prg(d, window) {
  cpu_write(d, 0x8000, 6, 0x8001, window * 2, 0x8000, 7, 0x8001, window * 2 + 1);
}

function select_chr(d, window) {
  local k = window * 8;  // first 1 KB unit of this 8 KB window
  cpu_write(d, 0x8000, 0, 0x8001, k, 0x8000, 1, 0x8001, k + 2,
            0x8000, 2, 0x8001, k + 4, 0x8000, 3, 0x8001, k + 5);
  cpu_write(d, 0x8000, 4, 0x8001, k + 6, 0x8000, 5, 0x8001, k + 7);
}

function cpu_dump(d, prg_size, prg_crc) {
  for (local window = 0; window * PRG_WINDOW < prg_size; window++) {
    select_prg(d, window);
    cpu_read(d, 0x8000, PRG_WINDOW);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local window = 0; window * CHR_WINDOW < chr_size; window++) {
    select_chr(d, window);
    ppu_read(d, 0x0000, CHR_WINDOW);
  }
}

function ram_dump(d, ram_size, unused) {
  if (ram_size > 0x2000) throw "MMC3 has at most 8 KB of PRG-RAM";
  cpu_write(d, 0xA001, 0x80);
  ram_read_write(d, 0x6000, ram_size);
}

function cpu_identify(d, prg_size, unused) {
  select_prg(d, 0);
  prg_flash_identify(d, 0x8555, 0x82AA, 0x8000);
}

function ppu_identify(d, chr_size, unused) {
  select_chr(d, 0);
  chr_flash_identify(d, 0x0555, 0x02AA, 0x0000);
}

function cpu_erase(d, prg_size, unused) {
  select_prg(d, 0);
  cpu_write_flash(d, 0x8555, 0xAA, 0x82AA, 0x55, 0x8555, 0x80, 0x8555, 0xAA, 0x82AA, 0x55, 0x8555, 0x10);
}

function cpu_flash(d, prg_size, unused) {
  flash_configure(d, 0x8555, 0x82AA, 0x0555, 0x02AA);
  for (local window = 0; window * PRG_WINDOW < prg_size; window++) {
    select_prg(d, window);
    prg_flash(d, 0x8000, PRG_WINDOW);
  }
}

function ppu_erase(d, chr_size, unused) {
  select_chr(d, 0);
  ppu_write(d, 0x0555, 0xAA, 0x02AA, 0x55, 0x0555, 0x80, 0x0555, 0xAA, 0x02AA, 0x55, 0x0555, 0x10);
}

function ppu_flash(d, chr_size, unused) {
  flash_configure(d, 0x8555, 0x82AA, 0x0555, 0x02AA);
  for (local window = 0; window * CHR_WINDOW < chr_size; window++) {
    select_chr(d, window);
    chr_flash(d, 0x0000, CHR_WINDOW);
  }
}
