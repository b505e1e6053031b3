// Board: MMC1A (SJROM, SKROM boards whose games need it)
// Save: PRG-RAM 8 KB at 0x6000
// Flash: —
// Source: INES Mapper 155
// Mapper 155: the MMC1A, the first MMC1. Its PRG bank register has no PRG-RAM
// disable bit: with bit 4 set, bit 3 drives PRG A17 past the fixed-bank logic.
// Mapper 1's script keeps bit 4 clear, where both chips bank alike, and its
// save entries find the PRG-RAM enabled as it always is on this chip.

dofile(SCRIPT_FOLDER + "/1.nut");
