// Board: BNROM; NINA-001, NINA-002
// Save: —
// Flash: —
// Source: INES Mapper 034
// Mapper 34 is two boards. BNROM: a latch at 0x8000-0xFFFF selects the 32 KB
// PRG bank, and sees the ROM's byte as it is written (bus conflict); CHR is
// RAM. NINA-001/NINA-002: 0x7FFD selects the 32 KB PRG bank, 0x7FFE and 0x7FFF
// the 4 KB CHR banks at PPU 0x0000 and 0x1000; they sit on top of 8 KB of RAM
// (no battery), which takes these writes too. The PRG bank is written both
// ways: each board ignores the other's register.

const PRG_BANK = 0x8000;
const CHR_WINDOW = 0x2000;  // two 4 KB banks

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    cpu_write(d, 0x7FFD, bank);
    bus_conflict_write(d, 0x8000, 0xFFFF, bank);
    cpu_read(d, 0x8000, prg_size < PRG_BANK ? prg_size : PRG_BANK);
  }
}

// NINA boards bank their CHR-ROM in 4 KB; a BNROM board with CHR-ROM has
// 8 KB unbanked, which one window reads whatever the NINA registers say.
function ppu_dump(d, chr_size, prg_crc) {
  for (local window = 0; window * CHR_WINDOW < chr_size; window++) {
    cpu_write(d, 0x7FFE, window * 2, 0x7FFF, window * 2 + 1);
    ppu_read(d, 0x0000, CHR_WINDOW);
  }
}
