// Board: VRC3
// Save: PRG-RAM 8 KB at 0x6000
// Flash: —
// Source: VRC3
// Mapper 73 (Konami VRC3). 0xF000-0xFFFF selects the 16 KB PRG bank at 0x8000;
// the last 16 KB stays at 0xC000. CHR is 8 KB of RAM, so only the PRG is
// dumped. The 8 KB of PRG-RAM at 0x6000 need no enabling.

const PRG_WINDOW = 0x4000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_WINDOW < prg_size; bank++) {
    cpu_write(d, 0xF000, bank);
    cpu_read(d, 0x8000, PRG_WINDOW);
  }
}

function ram_dump(d, ram_size, unused) {
  if (ram_size > 0x2000) throw "VRC3 boards have 8 KB of PRG-RAM";
  ram_read_write(d, 0x6000, ram_size);
}
