// Board: BNROM; NINA-001, NINA-002
// Save: —
// Flash: PRG of BNROM boards, 29F0x0 through the dumper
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

function cpu_identify(d, prg_size, unused) {
  bus_conflict_write(d, 0x8000, 0xFFFF, 0);
  prg_flash_identify(d, 0x8555, 0x82AA, 0x8000);
}

// Homebrew BNROM boards carry a 29F0x0-style flash chip; the dumper programs it
// byte by byte through the bank mapped at 0x8000. An erased chip reads 0xFF,
// which passes any bank number through the bus conflict; a programmed bank
// holds the next bank's number somewhere.
function cpu_erase(d, prg_size, unused) {
  bus_conflict_write(d, 0x8000, 0xFFFF, 0);
  cpu_write_flash(d, 0x8555, 0xAA, 0x82AA, 0x55, 0x8555, 0x80, 0x8555, 0xAA, 0x82AA, 0x55, 0x8555, 0x10);
}

function cpu_flash(d, prg_size, unused) {
  flash_configure(d, 0x8555, 0x82AA, 0x0555, 0x02AA);
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    bus_conflict_write(d, 0x8000, 0xFFFF, bank);
    prg_flash(d, 0x8000, prg_size < PRG_BANK ? prg_size : PRG_BANK);
  }
}
