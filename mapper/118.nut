// Board: TxSROM (MMC3: TKSROM, TLSROM)
// Save: PRG-RAM 8 KB at 0x6000 (TKSROM)
// Flash: —
// Source: INES Mapper 118
// Mapper 118 (TxSROM): an MMC3 whose CHR bank bit 7 drives the nametable RAM
// instead of the CHR-ROM, which keeps up to 128 KB (bank bits 0-6). Banking
// as on the MMC3: 0x8000 selects the register the next 0x8001 write loads; R6
// and R7 are the 8 KB PRG banks at 0x8000 and 0xA000, R0/R1 the 2 KB CHR banks
// at 0x0000/0x0800, R2-R5 the 1 KB banks at 0x1000-0x1C00 (CHR banks count in
// 1 KB). 0xA001 bit 7 enables the PRG-RAM.

const PRG_WINDOW = 0x4000;  // R6 and R7 together
const CHR_WINDOW = 0x2000;

function select_prg(d, window) {
  cpu_write(d, 0x8000, 6, 0x8001, window * 2, 0x8000, 7, 0x8001, window * 2 + 1);
}

function select_chr(d, window) {
  local k = window * 8;  // first 1 KB bank of this 8 KB window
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
  if (ram_size > 0x2000) throw "TKSROM has 8 KB of PRG-RAM";
  cpu_write(d, 0xA001, 0x80);
  ram_read_write(d, 0x6000, ram_size);
}
