// Tables made at run time (tests use small hand-made ones) with the indexes the
// lookups need, built the way the generator builds them for the built-in tables.
#pragma once

#include <vector>

#include "cartdb/cartdb.h"

class IndexedTables {
 public:
  IndexedTables(const CartridgeRecord* cartridges, size_t cartridgeCount, const DetailRecord* details,
                size_t detailCount);
  IndexedTables(const IndexedTables&) = delete;
  IndexedTables& operator=(const IndexedTables&) = delete;

  // Points into this object and into the records it was given.
  const CartridgeTables& tables() const { return tables_; }

  const std::vector<CrcIndexEntry>& keyIndex() const { return keyIndex_; }
  const std::vector<CrcIndexEntry>& detailIndex() const { return detailIndex_; }
  const std::vector<ContentIndexEntry>& contentIndex() const { return contentIndex_; }

 private:
  std::vector<CrcIndexEntry> keyIndex_;
  std::vector<CrcIndexEntry> detailIndex_;
  std::vector<ContentIndexEntry> contentIndex_;
  CartridgeTables tables_{};
};
