// Info's lookup: the first record with the key wins, then the first detail
// record with its PRG CRC supplies the release details, mapper and mirroring.
#include "cartdb/cartdb.h"

CartridgeTables builtin_tables() {
  return {cartridgeTable, cartridgeTableSize, detailTable, detailTableSize};
}

uint32_t find_cartridge_in(const CartridgeTables& tables, uint32_t key, CartridgeInfo* info) {
  // Key 0 marks a record whose key the catalogue does not know; matching it
  // would name an arbitrary cartridge.
  if (info == nullptr || key == 0) return 0;

  const CartridgeRecord* record = nullptr;
  for (size_t i = 0; i < tables.cartridgeCount; ++i) {
    if (tables.cartridges[i].keyCRC == key) {
      record = &tables.cartridges[i];
      break;
    }
  }
  if (record == nullptr) return 0;

  info->title = record->title;
  info->mirType = record->mirType;
  info->prgCRC = record->prgCRC;
  info->prgSize = record->prgSize;
  info->chrCRC = record->chrCRC;
  info->chrSize = record->chrSize;
  info->mapper = record->mapper;
  // A placeholder (size 0) only reserves its key: the cartridge stays unknown.
  if (info->prgSize == 0) return 0;

  for (size_t i = 0; i < tables.detailCount; ++i) {
    const DetailRecord& detail = tables.details[i];
    if (detail.prgCRC != info->prgCRC) continue;
    info->mirType = detail.mirType;
    info->mapper = detail.mapper;
    info->date = detail.date;
    info->publisher = detail.publisher;
    info->description = detail.jpTitle;
    info->save = detail.save;
    break;
  }
  return info->prgSize;
}

uint32_t find_cartridge(uint32_t key, CartridgeInfo* info) {
  return find_cartridge_in(builtin_tables(), key, info);
}
