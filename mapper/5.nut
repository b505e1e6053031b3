// Board: MMC5 (ExROM: EKROM, ELROM, ETROM, EWROM)
// Save: PRG-RAM 8, 16 or 32 KB at 0x6000
// Flash: —
// Source: MMC5
// Mapper 5 (MMC5). Registers at 0x5100-0x5130. PRG mode 3 (0x5100) gives four
// 8 KB banks, 0x5114-0x5117 at 0x8000-0xE000, bit 7 set for ROM. CHR mode 3
// (0x5101) gives eight 1 KB banks, 0x5120-0x5127 (the set the PPU uses outside
// 8x16 sprites); 0x5130 holds the two bits above each bank number, taken when
// a bank register is written. PRG-RAM: 0x5113 picks the 8 KB at 0x6000, its
// bit 2 the chip; writes need 2 in 0x5102 and 1 in 0x5103.

const PRG_WINDOW = 0x8000;  // four 8 KB banks
const CHR_WINDOW = 0x2000;  // eight 1 KB banks

function cpu_dump(d, prg_size, prg_crc) {
  cpu_write(d, 0x5100, 3);
  for (local first = 0; first * 0x2000 < prg_size; first += 4) {
    cpu_write(d, 0x5114, 0x80 | first, 0x5115, 0x80 | (first + 1),
              0x5116, 0x80 | (first + 2), 0x5117, 0x80 | (first + 3));
    cpu_read(d, 0x8000, prg_size < PRG_WINDOW ? prg_size : PRG_WINDOW);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  cpu_write(d, 0x5101, 3);
  for (local first = 0; first * 0x400 < chr_size; first += 8) {
    cpu_write(d, 0x5130, first >> 8, 0x5120, first & 0xFF, 0x5121, (first + 1) & 0xFF,
              0x5122, (first + 2) & 0xFF, 0x5123, (first + 3) & 0xFF, 0x5124, (first + 4) & 0xFF,
              0x5125, (first + 5) & 0xFF, 0x5126, (first + 6) & 0xFF);
    cpu_write(d, 0x5127, (first + 7) & 0xFF);
    ppu_read(d, 0x0000, chr_size < CHR_WINDOW ? chr_size : CHR_WINDOW);
  }
}

// The 8 KB banks that hold a save of each size: one chip of 8 or 32 KB answers
// to banks 0-3, two 8 KB chips to banks 0 and 4.
function ram_banks(ram_size) {
  if (ram_size == 0x2000) return [0];
  if (ram_size == 0x4000) return [0, 4];
  if (ram_size == 0x8000) return [0, 1, 2, 3];
  throw "MMC5 boards have 8, 16 or 32 KB of PRG-RAM";
}

function ram_dump(d, ram_size, unused) {
  local banks = ram_banks(ram_size);
  cpu_write(d, 0x5102, 2, 0x5103, 1);
  foreach (bank in banks) {
    cpu_write(d, 0x5113, bank);
    ram_read_write(d, 0x6000, 0x2000);
  }
  cpu_write(d, 0x5102, 0, 0x5103, 0);
}
