// Board: Bandai FCG-1, FCG-2, LZ93D50
// Save: serial EEPROM 24C02 (256 bytes) on the LZ93D50: file offset 0, any RAM SIZE, the rest 0xFF
// Flash: —
// Source: INES Mapper 016
// Mapper 16 (Bandai FCG boards). The FCG-1/2 take their registers at
// 0x6000-0x7FFF, the LZ93D50 at 0x8000-0xFFFF, both at x0-xD (A0-A3): x0-x7
// the 1 KB CHR banks, x8 the 16 KB PRG bank at 0x8000 (the last 16 KB stay at
// 0xC000). Every bank is written in both ranges, so one script dumps both
// chips. The LZ93D50's save is a serial EEPROM clocked through xD (bit 5 SCL,
// bit 6 SDA, bit 7 lets SDA be read as bit 4 at 0x6000-0x7FFF); mappers 159 (X24C01)
// and 157 (Datach) run this script with their own chip.

const PRG_BANK = 0x4000;
const CHR_WINDOW = 0x2000;

function fcg_write(d, reg, value) {
  cpu_write(d, 0x6000 + reg, value, 0x8000 + reg, value);
}

function cpu_dump(d, prg_size, prg_crc) {
  for (local bank = 0; bank * PRG_BANK < prg_size; bank++) {
    fcg_write(d, 8, bank);
    cpu_read(d, 0x8000, prg_size < PRG_BANK ? prg_size : PRG_BANK);
  }
}

function ppu_dump(d, chr_size, prg_crc) {
  for (local first = 0; first * 0x400 < chr_size; first += 8) {
    for (local slot = 0; slot < 8; slot += 2) {
      cpu_write(d, 0x6000 + slot, first + slot, 0x8000 + slot, first + slot,
                0x6001 + slot, first + slot + 1, 0x8001 + slot, first + slot + 1);
    }
    ppu_read(d, 0x0000, chr_size < CHR_WINDOW ? chr_size : CHR_WINDOW);
  }
}

// The serial EEPROM, bit by bit. The master only ever releases SDA (1) or
// pulls it low (0); the chip pulls it low to acknowledge and for its 0 bits.
// Every write keeps bit 7 set so that SDA can be read back at 0x6000.
const CONTROL = 0x800D;
const SCL = 0x20;
const SDA = 0x40;
const LISTEN = 0x80;
const ACK_POLLS = 1000;  // starts tried while the chip finishes a write cycle

// The chip the board carries; mapper 159 sets the X24C01.
EEPROM_SIZE <- 256;
EEPROM_PAGE <- 8;
EEPROM_HAS_SELECT <- true;  // 24C02: a device select byte (1010 000 R/W) first

// The read port repeats through 0x6000-0x7FFF. It is read at 0x7000, whose
// open bus (0x70) has bit 4 set: a board without the port then shows a
// released line, never an acknowledge.
function sda_high(d) { return (cpu_read_byte(d, 0x7000) & 0x10) != 0; }

function bus_start(d) {
  cpu_write(d, CONTROL, LISTEN | SDA, CONTROL, LISTEN | SDA | SCL, CONTROL, LISTEN | SCL, CONTROL, LISTEN);
}

function bus_stop(d) {
  cpu_write(d, CONTROL, LISTEN, CONTROL, LISTEN | SCL, CONTROL, LISTEN | SCL | SDA);
}

function data_level(value, bit) { return LISTEN | (((value >> bit) & 1) ? SDA : 0); }

// Sends a byte, most significant bit first; true when the chip acknowledged it.
function send_byte(d, value) {
  for (local bit = 7; bit > 0; bit -= 4) {
    local a = data_level(value, bit), b = data_level(value, bit - 1);
    local c = data_level(value, bit - 2), e = data_level(value, bit - 3);
    cpu_write(d, CONTROL, a, CONTROL, a | SCL, CONTROL, b, CONTROL, b | SCL,
              CONTROL, c, CONTROL, c | SCL, CONTROL, e, CONTROL, e | SCL);
  }
  cpu_write(d, CONTROL, LISTEN | SDA, CONTROL, LISTEN | SDA | SCL);
  local acknowledged = !sda_high(d);
  cpu_write(d, CONTROL, LISTEN | SDA);
  return acknowledged;
}

// Reads a byte; `more` acknowledges it, asking the chip for the next one.
function receive_byte(d, more) {
  local value = 0;
  for (local bit = 0; bit < 8; bit++) {
    cpu_write(d, CONTROL, LISTEN | SDA, CONTROL, LISTEN | SDA | SCL);
    value = (value << 1) | (sda_high(d) ? 1 : 0);
  }
  local answer = more ? LISTEN : LISTEN | SDA;
  cpu_write(d, CONTROL, LISTEN | SDA, CONTROL, answer, CONTROL, answer | SCL, CONTROL, answer);
  return value;
}

// Starts a read or a write at `address`. A chip still busy with a write
// acknowledges nothing, so the start is repeated until it answers.
function eeprom_open(d, address, reading) {
  for (local poll = 0; poll < ACK_POLLS; poll++) {
    bus_start(d);
    if (!EEPROM_HAS_SELECT) {
      if (send_byte(d, (address << 1) | (reading ? 1 : 0))) return;
      continue;
    }
    if (!send_byte(d, 0xA0)) continue;
    if (!send_byte(d, address)) throw format("the EEPROM did not acknowledge the address 0x%02X", address);
    if (!reading) return;
    bus_start(d);
    if (!send_byte(d, 0xA1)) throw "the EEPROM did not acknowledge the read";
    return;
  }
  bus_stop(d);
  throw "no EEPROM answers on this board";
}

function ram_dump(d, ram_size, unused) {
  if (ram_size < EEPROM_SIZE) throw format("the save is an EEPROM of %d bytes", EEPROM_SIZE);
  local reading = "image_put_byte" in getroottable();
  if (reading) {
    eeprom_open(d, 0, true);
    for (local at = 0; at < EEPROM_SIZE; at++) image_put_byte(d, receive_byte(d, at + 1 < EEPROM_SIZE));
    bus_stop(d);
  } else {
    local written = [];
    for (local page = 0; page < EEPROM_SIZE; page += EEPROM_PAGE) {
      eeprom_open(d, page, false);
      for (local at = page; at < page + EEPROM_PAGE; at++) {
        local value = image_take_byte(d);
        written.append(value);
        if (!send_byte(d, value)) throw format("the EEPROM refused the byte for 0x%02X", at);
      }
      bus_stop(d);  // the chip writes the page now
    }
    // An acknowledge misread through a bad contact lets a byte pass that the
    // chip never took: the save counts as written only once it reads back.
    eeprom_open(d, 0, true);  // answers once the last page is written
    for (local at = 0; at < EEPROM_SIZE; at++) {
      if (receive_byte(d, at + 1 < EEPROM_SIZE) != written[at]) {
        bus_stop(d);
        throw format("the EEPROM does not hold the byte written at 0x%02X", at);
      }
    }
    bus_stop(d);
  }
  for (local at = EEPROM_SIZE; at < ram_size; at++) {
    if (reading) image_put_byte(d, 0xFF); else image_take_byte(d);
  }
}
