// The built-in tables. Their rows are generated (tools/cartdb/generate.py) into
// the .inc files beside this one; every text lives once in one pool, and records
// point into it, so the tables are address constants: no start-up code, no heap.
#include "cartdb/cartdb.h"

#include <iterator>

namespace {

constexpr char16_t kTextPool[] =
#include "text_pool.inc"
    ;

}  // namespace

#define T(offset) (kTextPool + (offset))

const CartridgeRecord cartridgeTable[] = {
#include "cartridge_table.inc"
};
const size_t cartridgeTableSize = std::size(cartridgeTable);

const DetailRecord detailTable[] = {
#include "detail_table.inc"
};
const size_t detailTableSize = std::size(detailTable);

#undef T

const CrcIndexEntry keyIndex[] = {
#include "key_index.inc"
};
const size_t keyIndexSize = std::size(keyIndex);

const CrcIndexEntry detailIndex[] = {
#include "detail_index.inc"
};
const size_t detailIndexSize = std::size(detailIndex);

const ContentIndexEntry contentIndex[] = {
#include "content_index.inc"
};
const size_t contentIndexSize = std::size(contentIndex);

const CartridgeTables& builtin_tables() {
  static constexpr CartridgeTables kBuiltin{
      cartridgeTable, std::size(cartridgeTable), detailTable,  std::size(detailTable),
      keyIndex,       std::size(keyIndex),       detailIndex,  std::size(detailIndex),
      contentIndex,   std::size(contentIndex)};
  return kBuiltin;
}
