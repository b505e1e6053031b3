// Board: Sachen SA-015, SA-630 ("74LS374N")
// Save: —
// Flash: —
// Source: INES Mapper 150
// Mapper 150: eight 3-bit registers, chosen by a write to 0x4100 and written
// at 0x4101. R5 selects the 32 KB PRG bank; the 8 KB CHR bank is R4 bit 0
// (CHR A15) above R6 bits 0-1 (CHR A14-A13).

const PRG_BANK = 0x8000;
const CHR_BANK = 0x2000;

function set_register(d, index, value) {
  cpu_write(d, 0x4100, index, 0x4101, value);
}

function select_chr(d, bank) {
  set_register(d, 4, bank >> 2);
  set_register(d, 6, bank & 3);
}

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    set_register(d, 5, bank);
    cpu_read(d, 0x8000, PRG_BANK);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local bank = 0; bank * CHR_BANK < chr_size; bank++) {
    select_chr(d, bank);
    ppu_read(d, 0x0000, CHR_BANK);
  }
}
