// Board: Jaleco JF-19
// Save: —
// Flash: —
// Source: INES Mapper 092
// Mapper 92: mapper 72's latch, with the first 16 KB fixed at 0x8000 and the
// chosen bank at 0xC000.

dofile(SCRIPT_FOLDER + "/72.nut");
FIXED_FIRST <- 0x8000;
FIXED_LAST <- 0xBFFF;
SWITCHED <- 0xC000;
