#include "engine/dump_verification.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "common/utf8.h"
#include "engine/translatable.h"

namespace {

std::string expected(uint32_t size, uint32_t crc) {
  char text[48];
  std::snprintf(text, sizeof text, "%uKB, CRC 0x%x", size / 1024, crc);
  return text;
}

// The records whose PRG has this CRC, in table order.
std::vector<const CartridgeRecord*> records_with_prg(const CartridgeTables& tables, uint32_t prgCRC) {
  std::vector<uint32_t> positions;
  const ContentIndexEntry* end = tables.contentIndex + tables.contentIndexCount;
  const ContentIndexEntry* it = std::lower_bound(
      tables.contentIndex, end, prgCRC, [](const ContentIndexEntry& e, uint32_t want) { return e.prgCRC < want; });
  for (; it != end && it->prgCRC == prgCRC; ++it) positions.push_back(it->record);
  std::sort(positions.begin(), positions.end());
  std::vector<const CartridgeRecord*> records;
  for (uint32_t p : positions) records.push_back(&tables.cartridges[p]);
  return records;
}

}  // namespace

std::vector<VerificationLine> verify_dump(const CartridgeTables& tables, const DumpedImage& dump,
                                          uint32_t identifiedPrgCRC) {
  // A CRC-32 names contents of one length only in practice; the sizes make sure.
  const CartridgeRecord* known = find_by_content_in(tables, dump.prgCRC, dump.chrCRC);
  if (known != nullptr && known->prgSize == dump.prgSize && known->chrSize == dump.chrSize)
    return {{QT_TRANSLATE_NOOP("FamicomThread", "Verified: "), utf8_from_utf16(known->title)}};

  std::vector<VerificationLine> lines = {
      {QT_TRANSLATE_NOOP("FamicomThread", "No known cartridge has these checksums."), {}}};
  // prgCRC 0 is "nothing identified" (or a record whose contents are unknown).
  const std::vector<const CartridgeRecord*> identified =
      identifiedPrgCRC != 0 ? records_with_prg(tables, identifiedPrgCRC) : std::vector<const CartridgeRecord*>{};
  if (identified.empty()) return lines;

  // Records of one PRG may differ in CHR (revisions); the dump's CHR differs
  // only when it is none of theirs. The first record stands for them in the text.
  const CartridgeRecord& first = *identified.front();
  const bool prgDiffers = dump.prgCRC != first.prgCRC || dump.prgSize != first.prgSize;
  const bool chrDiffers = std::none_of(identified.begin(), identified.end(), [&](const CartridgeRecord* r) {
    return r->chrCRC == dump.chrCRC && r->chrSize == dump.chrSize;
  });
  if (prgDiffers)
    lines.push_back({QT_TRANSLATE_NOOP("FamicomThread",
                                       "Warning: the PRG differs from the cartridge Info identified, which has "),
                     expected(first.prgSize, first.prgCRC)});
  if (chrDiffers)
    lines.push_back({QT_TRANSLATE_NOOP("FamicomThread",
                                       "Warning: the CHR differs from the cartridge Info identified, which has "),
                     expected(first.chrSize, first.chrCRC)});
  if (prgDiffers || chrDiffers)
    lines.push_back(
        {QT_TRANSLATE_NOOP("FamicomThread", "Likely causes: a wrong MMC TYPE, PRG SIZE or CHR SIZE, or dirty contacts."),
         {}});
  return lines;
}
