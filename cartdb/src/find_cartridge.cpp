// Info's lookup: the first record with the key wins, then the first detail
// record with its PRG CRC supplies the release details, mapper and mirroring.
// Both are found through sorted indexes, whose equal CRCs keep table order, so
// the answer is the one a walk from the first record would give.
#include <algorithm>

#include "cartdb/cartdb.h"

namespace {

const CrcIndexEntry* first_with(const CrcIndexEntry* begin, const CrcIndexEntry* end, uint32_t crc) {
  const CrcIndexEntry* it =
      std::lower_bound(begin, end, crc, [](const CrcIndexEntry& e, uint32_t want) { return e.crc < want; });
  return it != end && it->crc == crc ? it : nullptr;
}

}  // namespace

uint32_t describe_record(const CartridgeTables& tables, const CartridgeRecord& record, CartridgeInfo* info) {
  info->title = record.title;
  info->mirType = record.mirType;
  info->prgCRC = record.prgCRC;
  info->prgSize = record.prgSize;
  info->chrCRC = record.chrCRC;
  info->chrSize = record.chrSize;
  info->mapper = record.mapper;
  // A placeholder (size 0) only reserves its key: the cartridge stays unknown.
  if (info->prgSize == 0) return 0;

  const CrcIndexEntry* join =
      first_with(tables.detailIndex, tables.detailIndex + tables.detailIndexCount, info->prgCRC);
  if (join != nullptr) {
    const DetailRecord& detail = tables.details[join->position];
    info->mirType = detail.mirType;
    info->mapper = detail.mapper;
    info->date = detail.date;
    info->publisher = detail.publisher;
    info->description = detail.jpTitle;
    info->save = detail.save;
  }
  return info->prgSize;
}

CrcIndexRange records_with_key(const CartridgeTables& tables, uint32_t key) {
  const CrcIndexEntry* end = tables.keyIndex + tables.keyIndexCount;
  const CrcIndexEntry* first = first_with(tables.keyIndex, end, key);
  if (first == nullptr) return {end, end};
  const CrcIndexEntry* last = first;
  while (last != end && last->crc == key) ++last;
  return {first, last};
}

uint32_t find_cartridge_in(const CartridgeTables& tables, uint32_t key, CartridgeInfo* info) {
  // Key 0 marks a record whose key the catalogue does not know; matching it
  // would name an arbitrary cartridge. The index has no such entries.
  if (info == nullptr || key == 0) return 0;
  const CrcIndexEntry* hit = first_with(tables.keyIndex, tables.keyIndex + tables.keyIndexCount, key);
  if (hit == nullptr) return 0;
  return describe_record(tables, tables.cartridges[hit->position], info);
}

uint32_t find_cartridge(uint32_t key, CartridgeInfo* info) { return find_cartridge_in(builtin_tables(), key, info); }
