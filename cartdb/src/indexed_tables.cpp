#include "cartdb/indexed_tables.h"

#include <algorithm>
#include <tuple>

namespace {

template <typename Record, typename Crc>
std::vector<CrcIndexEntry> crc_index(const Record* records, size_t count, Crc crc) {
  std::vector<CrcIndexEntry> index;
  for (size_t i = 0; i < count; ++i)
    if (crc(records[i]) != 0) index.push_back({crc(records[i]), static_cast<uint32_t>(i)});
  std::sort(index.begin(), index.end(), [](const CrcIndexEntry& a, const CrcIndexEntry& b) {
    return std::tie(a.crc, a.position) < std::tie(b.crc, b.position);
  });
  return index;
}

}  // namespace

IndexedTables::IndexedTables(const CartridgeRecord* cartridges, size_t cartridgeCount, const DetailRecord* details,
                             size_t detailCount)
    : keyIndex_(crc_index(cartridges, cartridgeCount, [](const CartridgeRecord& r) { return r.keyCRC; })),
      detailIndex_(crc_index(details, detailCount, [](const DetailRecord& d) { return d.prgCRC; })) {
  for (size_t i = 0; i < cartridgeCount; ++i)
    if (cartridges[i].prgCRC != 0)
      contentIndex_.push_back({cartridges[i].prgCRC, cartridges[i].chrCRC, static_cast<uint32_t>(i)});
  std::sort(contentIndex_.begin(), contentIndex_.end(), [](const ContentIndexEntry& a, const ContentIndexEntry& b) {
    return std::tie(a.prgCRC, a.chrCRC, a.record) < std::tie(b.prgCRC, b.chrCRC, b.record);
  });
  tables_ = {cartridges,          cartridgeCount,      details,
             detailCount,         keyIndex_.data(),    keyIndex_.size(),
             detailIndex_.data(), detailIndex_.size(), contentIndex_.data(),
             contentIndex_.size()};
}
