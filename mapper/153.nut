// Board: Bandai LZ93D50 with SRAM (BA-JUMP2)
// Save: PRG-RAM 8 KB at 0x6000
// Flash: —
// Source: INES Mapper 153
// Mapper 153: the LZ93D50 with 8 KB of battery RAM instead of an EEPROM, which
// 0x800D bit 5 enables, and CHR-RAM. Up to 512 KB of PRG: bit 0 of the CHR
// registers 0x8000-0x8003 chooses the 256 KB half, 0x8008 the 16 KB bank in
// it (the half's last 16 KB stay at 0xC000).

const PRG_BANK = 0x4000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    local half = bank >> 4;
    cpu_write(d, 0x8000, half, 0x8001, half, 0x8002, half, 0x8003, half, 0x8008, bank & 0x0F);
    cpu_read(d, 0x8000, prg_size < PRG_BANK ? prg_size : PRG_BANK);
  }
}

function ram_dump(d, ram_size, unused) {
  if (ram_size != 0x2000) throw "mapper 153 boards keep an 8K save";
  cpu_write(d, 0x800D, 0x20);
  ram_read_write(d, 0x6000, ram_size);
  cpu_write(d, 0x800D, 0x00);
}
