// Flashing a 2 MiB PRG: how long the tool takes to build and scramble the
// command blocks, against how long writing the same command files takes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "device/channel.h"
#include "device/commands.h"
#include "device/flash_cipher.h"
#include "device/platform.h"

namespace {

constexpr int32_t kFlashSize = 2 << 20;
// Mapper scripts hand over one 16 KiB bank per prg_flash call.
constexpr int32_t kPerCall = 0x4000;

// Takes the command files and forgets them: only the tool's own work is left.
class DiscardingPlatform : public VolumePlatform {
 public:
  std::vector<VolumeInfo> volumes() override { return {}; }
  std::string file_path(const std::string& root, const char* name) override { return root + "/" + name; }
  long read_uncached(const std::string&, void*, size_t, uint64_t) override { return -1; }
  long write_file(const std::string&, const void* src, size_t length) override {
    benchmark::DoNotOptimize(src);
    return static_cast<long>(length);
  }
};

std::vector<uint8_t> flash_image() {
  std::vector<uint8_t> image(kFlashSize);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 13 + (i >> 11));
  return image;
}

void flash_whole_image(benchmark::State& state, const std::vector<uint8_t>& image) {
  const uint8_t key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  set_flash_key(key);
  for (auto _ : state) {
    for (int32_t at = 0; at < kFlashSize; at += kPerCall) {
      int written = flash_prg(0x8000 + (at & 0x3FFF), image.data() + at, kPerCall);
      if (written == 0) state.SkipWithError("command file not written");
    }
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kFlashSize});
  state.counters["blocks"] = static_cast<double>((kFlashSize / kPerCall) * ((kPerCall + 479) / 480));
}

void BM_BuildAndScramble2MiB(benchmark::State& state) {
  const std::vector<uint8_t> image = flash_image();
  DiscardingPlatform discard;
  set_volume_platform(&discard);
  dumper_drive = "/dumper";
  flash_whole_image(state, image);
  set_volume_platform(nullptr);
}
BENCHMARK(BM_BuildAndScramble2MiB)->Unit(benchmark::kMillisecond);

void BM_BuildScrambleAndWrite2MiBToDisk(benchmark::State& state) {
  const std::vector<uint8_t> image = flash_image();
  set_volume_platform(nullptr);
  dumper_drive = DEVICE_BENCH_DISK_DIR;
  flash_whole_image(state, image);
  std::remove(dumper_file(kCommandFile).c_str());
}
BENCHMARK(BM_BuildScrambleAndWrite2MiBToDisk)->Unit(benchmark::kMillisecond);

void BM_KeySchedule(benchmark::State& state) {
  uint8_t key[8] = {};
  for (auto _ : state) {
    ++key[0];
    set_flash_key(key);
  }
}
BENCHMARK(BM_KeySchedule)->Unit(benchmark::kMicrosecond);

}  // namespace
