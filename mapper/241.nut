// Board: BxROM with 8 KB of PRG-RAM (Hengedianzi and others)
// Save: PRG-RAM 8 KB at 0x6000
// Flash: —
// Source: INES Mapper 241
// Mapper 241: a latch at 0x8000-0xFFFF selects the 32 KB PRG bank, without bus
// conflicts; 8 KB of PRG-RAM at 0x6000, battery on most carts; CHR is RAM.
// Mapper 177 runs this script too (its latch adds a mirroring bit, left 0).

const PRG_BANK = 0x8000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    cpu_write(d, 0x8000, bank);
    cpu_read(d, 0x8000, PRG_BANK);
  }
}

function ram_dump(d, ram_size, unused) {
  if (ram_size > 0x2000) throw "this board has 8 KB of PRG-RAM";
  ram_read_write(d, 0x6000, ram_size);
}
