#include "engine/read_twice.h"

#include <algorithm>

#include "engine/transfer_job.h"
#include "engine/translatable.h"

ReadDifference first_difference(const TransferJob& job, const std::vector<uint8_t>& first) {
  // Both reads fill buffers of one size, prepared alike.
  const std::vector<uint8_t>& second = job.buffer;
  const auto at = std::mismatch(first.begin(), first.end(), second.begin(), second.end()).first;
  if (at == first.end() && first.size() == second.size()) return {};
  const auto index = static_cast<uint32_t>(at - first.begin());
  if (job.operation != DumpRom)
    return {QT_TRANSLATE_NOOP("FamicomThread", "The two reads differ at save RAM offset 0x"), index};
  // The header is written only after the reads: a difference lies in PRG or CHR.
  const auto chrStart = static_cast<uint32_t>(kInesHeaderSize + job.prgSize);
  if (index < chrStart)
    return {QT_TRANSLATE_NOOP("FamicomThread", "The two reads differ at PRG offset 0x"),
            index - std::min<uint32_t>(index, kInesHeaderSize)};
  return {QT_TRANSLATE_NOOP("FamicomThread", "The two reads differ at CHR offset 0x"), index - chrStart};
}
