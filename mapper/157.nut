// Board: Bandai Datach Joint ROM System (LZ93D50)
// Save: serial EEPROM 24C02 (256 bytes) in the main unit: file offset 0, any RAM SIZE, the rest 0xFF
// Flash: —
// Source: INES Mapper 157
// Mapper 157: mapper 16's LZ93D50 with CHR-RAM (nothing to dump but the PRG)
// and the main unit's 24C02, read and written as on mapper 16.

dofile(SCRIPT_FOLDER + "/16.nut");
