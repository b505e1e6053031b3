// Board: CNROM with CHR chip selects (copy protection)
// Save: —
// Flash: —
// Source: INES Mapper 185
// Mapper 185: CNROM with 8 KB of CHR-ROM whose two chip-select inputs hang on
// latch bits 0-1: one value of them, different from game to game, enables the
// CHR-ROM; any other leaves the pattern tables to open bus, which reads back
// the low byte of each address. The latch sees the ROM's byte as it is written
// (bus conflict). The script tries the four chip-select values and dumps with
// the first one whose CHR does not read as open bus. Each value also sets
// bits 2-3 (or 4-5), so the heuristic emulators use for images without a
// submapper agrees.

const PROBES = 16;

// True when the pattern tables read as open bus at spread-out addresses.
function reads_open_bus(d) {
  for (local i = 0; i < PROBES; i++) {
    local address = (i * 0x1F3 + 0x41) & 0x1FFF;
    if (ppu_read_byte(d, address) != (address & 0xFF)) return false;
  }
  return true;
}

function cpu_dump(d, prg_size, prg_crc) {
  cpu_read(d, 0x8000, prg_size < 0x8000 ? prg_size : 0x8000);
}

function ppu_dump(d, chr_size, prg_crc) {
  foreach (value in [0x0C, 0x11, 0x22, 0x33]) {
    bus_conflict_write(d, 0x8000, 0xFFFF, value);
    if (!reads_open_bus(d)) {
      ppu_read(d, 0x0000, 0x2000);
      return;
    }
  }
  throw "no chip-select value enables the CHR-ROM";
}
