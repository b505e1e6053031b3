// Board: Jaleco JF-17
// Save: —
// Flash: —
// Source: INES Mapper 072
// Mapper 72: a latch at 0x8000-0xFFFF with bus conflicts. Bits 0-3 become the
// 16 KB PRG bank at 0x8000 when bit 7 rises from 0 to 1, the 8 KB CHR bank
// when bit 6 does; the last 16 KB stay at 0xC000, where the script finds the
// bytes that let its values through. Mapper 92 runs this script with the
// first 16 KB fixed and the bank at 0xC000.

const PRG_BANK = 0x4000;
const CHR_BANK = 0x2000;
FIXED_FIRST <- 0xC000;  // the fixed bank, where the writes go
FIXED_LAST <- 0xFFFF;
SWITCHED <- 0x8000;     // where the chosen PRG bank shows

// Loads `bank` through the latch bit `load` (0x80 PRG, 0x40 CHR): that bit
// must rise, so a 0 goes first.
function load_bank(d, load, bank) {
  bus_conflict_write(d, FIXED_FIRST, FIXED_LAST, 0);
  bus_conflict_write(d, FIXED_FIRST, FIXED_LAST, load | bank);
}

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    load_bank(d, 0x80, bank);
    cpu_read(d, SWITCHED, PRG_BANK);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local bank = 0; bank * CHR_BANK < chr_size; bank++) {
    load_bank(d, 0x40, bank);
    ppu_read(d, 0x0000, chr_size < CHR_BANK ? chr_size : CHR_BANK);
  }
}
