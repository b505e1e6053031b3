// Board: MMC3 with one 32 KB PRG register (Thunder Warrior and other ports)
// Save: —
// Flash: —
// Source: INES Mapper 189
// Mapper 189: an MMC3 whose PRG comes from a register at 0x4120 (its two
// nibbles ORed; the 32 KB bank at 0x8000-0xFFFF) instead of R6 and R7. CHR is
// the MMC3's, as in mapper 4's script. There is no PRG-RAM.

dofile(SCRIPT_FOLDER + "/4.nut");
foreach (entry in ["cpu_identify", "ppu_identify", "cpu_erase", "ppu_erase", "cpu_flash", "ppu_flash", "ram_dump"])
  delete getroottable()[entry];

const PRG_32K = 0x8000;

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_32K < prg_size; bank++) {
    cpu_write(d, 0x4120, bank);
    cpu_read(d, 0x8000, PRG_32K);
  }
}
