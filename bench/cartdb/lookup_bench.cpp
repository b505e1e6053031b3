// Lookup cost. A key that misses walks the whole cartridge table: the worst case
// of Info's lookup. A hit on the last record adds the detail table's full walk.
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

// The key whose first record sits furthest back, then a detail walk.
uint32_t lastFirstKey() {
  for (size_t i = cartridgeTableSize; i-- > 0;) {
    uint32_t key = cartridgeTable[i].keyCRC;
    size_t first = 0;
    while (cartridgeTable[first].keyCRC != key) ++first;
    if (key != 0 && first == i && cartridgeTable[i].prgSize != 0) return key;
  }
  return 0;
}

void BM_FindCartridgeLastRecord(benchmark::State& state) {
  const uint32_t key = lastFirstKey();
  for (auto _ : state) {
    CartridgeInfo info{};
    benchmark::DoNotOptimize(find_cartridge(key, &info));
    benchmark::DoNotOptimize(info);
  }
}
BENCHMARK(BM_FindCartridgeLastRecord);

void BM_FindByContentMiss(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(find_by_content(0x12345678, 0x9ABCDEF0));
}
BENCHMARK(BM_FindByContentMiss);

}  // namespace
