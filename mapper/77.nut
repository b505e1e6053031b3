// Board: Irem LROG017 (CHR-ROM and CHR-RAM, four screens)
// Save: —
// Flash: —
// Source: INES Mapper 077
// Mapper 77 (Napoleon Senki's board): a latch at 0x8000-0xFFFF with bus
// conflicts, bits 0-3 the 32 KB PRG bank, bits 4-7 the 2 KB CHR-ROM bank at PPU
// 0x0000-0x07FF; the rest of the pattern tables is RAM, which a dump skips.
// Each value is written where the PRG mapped at that moment lets it through.

const PRG_BANK = 0x8000;
const CHR_BANK = 0x800;

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    bus_conflict_write(d, 0x8000, 0xFFFF, bank);
    cpu_read(d, 0x8000, PRG_BANK);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  bus_conflict_write(d, 0x8000, 0xFFFF, 0);
  for (local bank = 0; bank * CHR_BANK < chr_size; bank++) {
    bus_conflict_write(d, 0x8000, 0xFFFF, bank << 4);
    ppu_read(d, 0x0000, CHR_BANK);
  }
}
