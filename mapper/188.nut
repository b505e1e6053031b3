// Board: Bandai Karaoke Studio (M60001)
// Save: —
// Flash: —
// Source: INES Mapper 188
// Mapper 188: a latch at 0x8000-0xFFFF, bits 0-3 the 16 KB bank at 0x8000 and
// bit 4 its ROM (1 the cartridge's own, 0 the expansion cartridge's); the last
// 16 KB of the cartridge's own ROM stay at 0xC000, where each value is written
// past the bus conflict. A PRG size of 256 KB or more is the cartridge's ROM
// followed by the expansion ROM, half each; a smaller size is the cartridge's
// ROM alone.

const PRG_BANK = 0x4000;
const INTERNAL_ROM = 0x10;
const EXPANSION_ROM = 0x00;

function dump_rom(d, rom, size) {
  for (local bank = 0; bank * PRG_BANK < size; bank++) {
    bus_conflict_write(d, 0xC000, 0xFFFF, rom | bank);
    cpu_read(d, 0x8000, PRG_BANK);
  }
}

function cpu_dump(d, prg_size, prg_crc) {
  if (prg_size >= 0x40000) {
    dump_rom(d, INTERNAL_ROM, prg_size / 2);
    dump_rom(d, EXPANSION_ROM, prg_size / 2);
  } else {
    dump_rom(d, INTERNAL_ROM, prg_size);
  }
}
