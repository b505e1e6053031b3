// Board: Jaleco JF-16, Irem IF-12 (both mirroring wirings)
// Save: —
// Flash: —
// Source: INES Mapper 078
// Mapper 78: a latch at 0x8000-0xFFFF with bus conflicts: bits 0-2 the 16 KB
// PRG bank at 0x8000 (the last 16 KB stay at 0xC000), bits 4-7 the 8 KB CHR
// bank, bit 3 the mirroring (which the two wirings read differently; a dump
// does not depend on it). The values are written where the fixed bank holds
// them.

const PRG_BANK = 0x4000;
const CHR_BANK = 0x2000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    bus_conflict_write(d, 0xC000, 0xFFFF, bank);
    cpu_read(d, 0x8000, PRG_BANK);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local bank = 0; bank * CHR_BANK < chr_size; bank++) {
    bus_conflict_write(d, 0xC000, 0xFFFF, bank << 4);
    ppu_read(d, 0x0000, chr_size < CHR_BANK ? chr_size : CHR_BANK);
  }
}
