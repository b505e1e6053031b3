// Board: AGCI 50282 (Death Race; Color Dreams board)
// Save: —
// Flash: —
// Source: INES Mapper 144
// Mapper 144: the Color Dreams latch (bits 0-1 the 32 KB PRG bank, bits 4-7 the
// 8 KB CHR bank) behind a resistor on D0, so the latch takes the ROM's byte
// AND the written value with bit 0 forced on: the ROM's bit 0 always wins.
// Mapper 11's script writes each value where the ROM holds that very byte,
// which passes it unchanged on this board too.

dofile(SCRIPT_FOLDER + "/11.nut");
