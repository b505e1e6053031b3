// Board: Sunsoft-4 (NTBROM)
// Save: PRG-RAM 8 KB at 0x6000
// Flash: —
// Source: INES Mapper 068
// Mapper 68. 0xF000 bits 0-3 select the 16 KB PRG bank at 0x8000 (up to
// 256 KB; the last 16 KB stay fixed at 0xC000) and bit 4 enables the PRG-RAM.
// 0x8000, 0x9000, 0xA000 and 0xB000 select the 2 KB CHR banks at
// 0x0000-0x1800 (up to 256 KB).

function cpu_dump(d, prg_size, prg_crc) {
  if (prg_size > 0x40000) throw "the Sunsoft-4 reaches at most 256 KB of PRG";
  for (local bank = 0; bank * 0x4000 < prg_size; bank++) {
    cpu_write(d, 0xF000, bank);
    cpu_read(d, 0x8000, 0x4000);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  if (chr_size > 0x40000) throw "the Sunsoft-4 reaches at most 256 KB of CHR";
  for (local k = 0; k * 0x800 < chr_size; k += 4) {
    cpu_write(d, 0x8000, k, 0x9000, k + 1, 0xA000, k + 2, 0xB000, k + 3);
    ppu_read(d, 0x0000, chr_size < 0x2000 ? chr_size : 0x2000);
  }
}

// The RAM is enabled for the transfer only, so that the save stays protected
// while the cartridge sits in the dumper.
function ram_dump(d, ram_size, unused) {
  if (ram_size > 0x2000) throw "Sunsoft-4 boards have at most 8 KB of PRG-RAM";
  cpu_write(d, 0xF000, 0x10);
  ram_read_write(d, 0x6000, ram_size);
  cpu_write(d, 0xF000, 0);
}
