// Dump verification: which known cartridge has exactly these PRG and CHR ROMs.
#include <algorithm>
#include <tuple>

#include "cartdb/cartdb.h"

const CartridgeRecord* find_by_content_in(const CartridgeTables& tables, uint32_t prgCRC, uint32_t chrCRC) {
  // prgCRC 0 is how the tables say "contents unknown"; the index has no such entry.
  const ContentIndexEntry* end = tables.contentIndex + tables.contentIndexCount;
  const ContentIndexEntry* it = std::lower_bound(
      tables.contentIndex, end, std::make_tuple(prgCRC, chrCRC),
      [](const ContentIndexEntry& e, const std::tuple<uint32_t, uint32_t>& want) {
        return std::tie(e.prgCRC, e.chrCRC) < want;
      });
  if (it == end || it->prgCRC != prgCRC || it->chrCRC != chrCRC) return nullptr;
  return &tables.cartridges[it->record];
}

const CartridgeRecord* find_by_content(uint32_t prgCRC, uint32_t chrCRC) {
  return find_by_content_in(builtin_tables(), prgCRC, chrCRC);
}
