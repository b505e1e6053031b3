// Board: Jaleco SS 88006 (JF-23, JF-24, JF-27, JF-29 and others)
// Save: PRG-RAM 8 KB at 0x6000
// Flash: —
// Source: INES Mapper 018
// Mapper 18 (Jaleco SS 88006). The chip takes only four data bits, so every
// bank number goes in two writes: the low nibble at the even address of a
// pair, the high nibble at the odd one. 0x8000/0x8001, 0x8002/0x8003 and
// 0x9000/0x9001 hold the 8 KB PRG banks at 0x8000, 0xA000 and 0xC000 (the last
// 8 KB stay at 0xE000); 0xA000 to 0xD003 the eight 1 KB CHR banks, two pairs
// per 4 KB. 0x9002 enables the PRG-RAM (bit 0) and its writes (bit 1).

const PRG_BANK = 0x2000;
const CHR_WINDOW = 0x2000;
PRG_PAIRS <- [0x8000, 0x8002, 0x9000];
CHR_PAIRS <- [0xA000, 0xA002, 0xB000, 0xB002, 0xC000, 0xC002, 0xD000, 0xD002];

// The writes that put `bank` into the register pair at `address`.
function nibbles(d, address, bank) {
  cpu_write(d, address, bank & 0x0F, address + 1, (bank >> 4) & 0x0F);
}

function cpu_dump(d, prg_size, prg_crc) {
  for (local first = 0; first * PRG_BANK < prg_size; first += 3) {
    foreach (i, pair in PRG_PAIRS) nibbles(d, pair, first + i);
    local left = prg_size - first * PRG_BANK;
    cpu_read(d, 0x8000, left < 3 * PRG_BANK ? left : 3 * PRG_BANK);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local first = 0; first * 0x400 < chr_size; first += 8) {
    foreach (i, pair in CHR_PAIRS) nibbles(d, pair, first + i);
    ppu_read(d, 0x0000, chr_size < CHR_WINDOW ? chr_size : CHR_WINDOW);
  }
}

function ram_dump(d, ram_size, unused) {
  if (ram_size != 0x2000) throw "SS 88006 boards keep an 8K save";
  cpu_write(d, 0x9002, 0x03);
  ram_read_write(d, 0x6000, ram_size);
  cpu_write(d, 0x9002, 0x00);
}
