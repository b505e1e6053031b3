// Board: Sachen SA-020A ("74LS374N")
// Save: —
// Flash: —
// Source: INES Mapper 243
// Mapper 243: mapper 150's chip wired for 128 KB of CHR: the 8 KB CHR bank is
// R6 bits 0-1 (CHR A16-A15), R4 bit 0 (CHR A14) and R2 bit 0 (CHR A13).

dofile(SCRIPT_FOLDER + "/150.nut");

function select_chr(d, bank) {
  set_register(d, 2, bank & 1);
  set_register(d, 4, (bank >> 1) & 1);
  set_register(d, 6, bank >> 2);
}
