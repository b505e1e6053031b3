// The built-in cartridge database and its lookup. Two constant tables, generated
// from public catalogues by tools/cartdb and compiled in: nothing is loaded,
// allocated or changed at run time.
#pragma once

#include <cstddef>
#include <cstdint>

struct CartridgeRecord {
  const char16_t* title;  // catalogue title with region/revision/status tags
  int32_t mirType;        // 0 vertical, 1 horizontal, 4 four-screen
  uint32_t battery;       // 1: the cartridge keeps saves
  uint32_t prgCRC;        // CRC-32 of the whole PRG ROM
  uint32_t prgSize;       // bytes
  uint32_t chrCRC;        // CRC-32 of the whole CHR ROM, 0 when none
  uint32_t chrSize;       // bytes, 0 when the board has CHR RAM
  uint32_t keyCRC;        // CRC-32 of the 8 KB at CPU 0xE000-0xFFFF after power-on
  int32_t mapper;         // iNES mapper number
};

struct DetailRecord {
  const char16_t* enTitle;
  const char16_t* date;       // 1983/7/15, 1983/??/??, 19??/??/??
  const char16_t* publisher;  // in Japanese
  const char16_t* jpTitle;
  int32_t mirType;            // 0, 1, 3 (set by the mapper), 4
  uint32_t prgCRC;            // join key
  int32_t prgKB;
  uint32_t chrCRC;
  int32_t chrKB;
  int32_t mapper;
  const char16_t* save;       // "-", "SRAM 8KB", "EEP 1Kb", "?KB", "??" ...
};

extern const CartridgeRecord cartridgeTable[];
extern const size_t cartridgeTableSize;
extern const DetailRecord detailTable[];
extern const size_t detailTableSize;

// What Info shows of a cartridge. The caller zero-fills it before each lookup;
// texts point into the built-in tables.
struct CartridgeInfo {
  const char16_t* title;
  const char16_t* date;
  const char16_t* publisher;
  const char16_t* description;
  int32_t mirType;
  uint32_t prgCRC;
  uint32_t prgSize;
  uint32_t chrCRC;
  uint32_t chrSize;
  int32_t mapper;
  const char16_t* save;
};

// CRC-32 of 8192 bytes of 0xFF: what an empty slot or a dead cartridge reads as.
inline constexpr uint32_t kBlankKey = 0xB4293435u;
inline constexpr uint32_t kKeyAddress = 0xE000;
inline constexpr int kKeyLength = 8192;

// Sorted views of the tables for binary search. Entries with the same CRC keep
// the table order, so the first of them is the first record in table order;
// CRC 0 ("unknown" in the tables) has no entries.
struct CrcIndexEntry {
  uint32_t crc;
  uint32_t position;  // in the indexed table
};

// Dump verification: the cartridge records by content, sorted by (prgCRC, chrCRC,
// record), records of unknown content (prgCRC 0) left out.
struct ContentIndexEntry {
  uint32_t prgCRC;
  uint32_t chrCRC;
  uint32_t record;  // position in cartridgeTable
};

extern const CrcIndexEntry keyIndex[];        // cartridgeTable by keyCRC
extern const size_t keyIndexSize;
extern const CrcIndexEntry detailIndex[];     // detailTable by prgCRC
extern const size_t detailIndexSize;
extern const ContentIndexEntry contentIndex[];
extern const size_t contentIndexSize;

// The tables to look up in, with their indexes: the built-in ones or, in tests,
// small ones (see cartdb/indexed_tables.h).
struct CartridgeTables {
  const CartridgeRecord* cartridges;
  size_t cartridgeCount;
  const DetailRecord* details;
  size_t detailCount;
  const CrcIndexEntry* keyIndex;
  size_t keyIndexCount;
  const CrcIndexEntry* detailIndex;
  size_t detailIndexCount;
  const ContentIndexEntry* contentIndex;
  size_t contentIndexCount;
};

const CartridgeTables& builtin_tables();

// First cartridge record with this key, joined with the first detail record of
// the same PRG CRC. Returns the record's prgSize (non-zero) when found, else 0.
// Key 0 stands for "not known" in the tables and never matches.
uint32_t find_cartridge(uint32_t key, CartridgeInfo* info);
uint32_t find_cartridge_in(const CartridgeTables& tables, uint32_t key, CartridgeInfo* info);

// What Info shows of one record: the record joined with the first detail record
// of its PRG CRC. Returns the record's prgSize, 0 for a placeholder.
uint32_t describe_record(const CartridgeTables& tables, const CartridgeRecord& record, CartridgeInfo* info);

// The index entries of every record with this key, in table order.
struct CrcIndexRange {
  const CrcIndexEntry* begin;
  const CrcIndexEntry* end;
  size_t size() const { return static_cast<size_t>(end - begin); }
};
CrcIndexRange records_with_key(const CartridgeTables& tables, uint32_t key);

// The first cartridge record (in table order) whose PRG and CHR ROM have these
// CRC-32s, or nullptr. A board without CHR ROM has chrCRC 0, the CRC of nothing.
const CartridgeRecord* find_by_content(uint32_t prgCRC, uint32_t chrCRC);
const CartridgeRecord* find_by_content_in(const CartridgeTables& tables, uint32_t prgCRC, uint32_t chrCRC);
