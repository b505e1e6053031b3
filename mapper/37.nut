// Board: MMC3 with an outer bank (Super Mario Bros. + Tetris + Nintendo World Cup)
// Save: —
// Flash: —
// Source: INES Mapper 037
// Mapper 37: mapper 47's arrangement with a three-bit register at 0x6000
// (Q BB): Q is PRG and CHR A17; PRG A16 is 1 when BB is 3, else the MMC3's
// A16 AND Q. So the values 0, 3, 4 and 7 show the four 64 KB of PRG in order,
// each through MMC3 banks 0-7, and 0 and 4 the two 128 KB halves of CHR.

dofile(SCRIPT_FOLDER + "/47.nut");
PRG_WINDOW <- 0x10000;

function prg_outer(at) { return [0, 3, 4, 7][at / PRG_WINDOW]; }
function chr_outer(at) { return (at / 0x20000) << 2; }  // Q, bit 2: the 128 KB half
