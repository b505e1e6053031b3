// Board: Hengedianzi BxROM with mirroring control and 8 KB of PRG-RAM
// Save: PRG-RAM 8 KB at 0x6000
// Flash: —
// Source: INES Mapper 177
// Mapper 177: mapper 241's board whose latch also sets the mirroring (bit 5);
// the bank is bits 0-4. Mapper 241's script dumps it.

dofile(SCRIPT_FOLDER + "/241.nut");
