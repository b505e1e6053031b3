// Lookup cost. Info's key lookup and the detail join go through sorted indexes,
// so a miss and a hit on the table's last record cost about the same; a dump's
// content lookup likewise.
#include <benchmark/benchmark.h>

#include "cartdb/cartdb.h"

namespace {

// Not the key of any record (the test suite checks the same key misses).
constexpr uint32_t kMissingKey = 0x12345678;

void BM_FindCartridgeMiss(benchmark::State& state) {
  for (auto _ : state) {
    CartridgeInfo info{};
    benchmark::DoNotOptimize(find_cartridge(kMissingKey, &info));
    benchmark::DoNotOptimize(info);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindCartridgeMiss);

// The key whose first record sits furthest back and has details to join: the
// worst case of a walk through both tables.
uint32_t lastFirstKeyWithDetails() {
  for (size_t i = cartridgeTableSize; i-- > 0;) {
    const CartridgeRecord& r = cartridgeTable[i];
    size_t first = 0;
    while (cartridgeTable[first].keyCRC != r.keyCRC) ++first;
    CartridgeInfo info{};
    if (r.keyCRC != 0 && first == i && find_cartridge(r.keyCRC, &info) != 0 && info.description) return r.keyCRC;
  }
  return 0;
}

void BM_FindCartridgeLastRecord(benchmark::State& state) {
  const uint32_t key = lastFirstKeyWithDetails();
  for (auto _ : state) {
    CartridgeInfo info{};
    benchmark::DoNotOptimize(find_cartridge(key, &info));
    benchmark::DoNotOptimize(info);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindCartridgeLastRecord);

void BM_FindByContentMiss(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(find_by_content(0x12345678, 0x9ABCDEF0));
}
BENCHMARK(BM_FindByContentMiss);

}  // namespace
