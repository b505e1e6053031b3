// Board: Camerica / Codemasters BF9093, BF9097 (Fire Hawk)
// Save: —
// Flash: —
// Source: INES Mapper 071
// Mapper 71: UNROM-like without bus conflicts. A write to 0xC000-0xFFFF
// selects the 16 KB PRG bank at 0x8000; the last 16 KB stay at 0xC000. CHR is
// RAM. The BF9097's mirroring register at 0x8000-0x9FFF is left alone: the
// bank register is the same on both chips.

const PRG_BANK = 0x4000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    cpu_write(d, 0xC000, bank);
    cpu_read(d, 0x8000, PRG_BANK);
  }
}
