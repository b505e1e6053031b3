// Board: Bandai LZ93D50 with X24C01
// Save: serial EEPROM X24C01 (128 bytes): file offset 0, any RAM SIZE, the rest 0xFF
// Flash: —
// Source: INES Mapper 159
// Mapper 159: mapper 16's LZ93D50 with Xicor's X24C01, which takes no device
// select byte: the word address and R/W come first, pages are 4 bytes.

dofile(SCRIPT_FOLDER + "/16.nut");
EEPROM_SIZE <- 128;
EEPROM_PAGE <- 4;
EEPROM_HAS_SELECT <- false;
