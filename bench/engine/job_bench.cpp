// A dump of 512 KiB PRG + 256 KiB CHR (MMC3) and a 1 MiB flash (UxROM) run
// by the tool through a FUSE-mounted virtual dumper, each next to the plain
// file traffic that carries the same bytes:
//   dump:  uncached reads of the same chunks from the same mount, and the
//          dump's whole volume traffic (bank switches too) replayed;
//   flash: the command files the tool wrote, written again without the tool.
// The flash job waits at least one second per erase poll by design; the
// counters show that floor apart.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <device/channel.h>
#include <device/platform.h>
#include <mounted_dumper.h>
#include <sim/test_rom.h>
#include <sim/virtual_dumper.h>

#include "engine/transfer_job.h"

namespace fs = std::filesystem;

namespace {

class QuietSink : public JobSink {
 public:
  int result = -1;
  void log(const char*, const std::string&, const std::string&) override {}
  void progress(int, int) override {}
  void finished(int r) override { result = r; }
};

// One FUSE mount of a virtual dumper holding `shape`'s cartridge.
struct Mount {
  sim::VirtualDumper dumper;
  sim::MountedDumper mounted{dumper};
  fs::path point;
  bool ok = false;
  std::string error;

  Mount(const sim::TestRomSpec& shape, const sim::CartridgeOptions& options, const char* name) {
    point = fs::temp_directory_path() / (std::string("vu3-bench-") + name + "-" + std::to_string(::getpid()));
    fs::create_directories(point);
    dumper.set_recording(false);
    if (!dumper.insert(sim::make_test_rom(shape), options, &error)) return;
    if (!mounted.mount(point.string(), &error)) return;
    mounted.serve_in_background();
    ok = true;
  }
  ~Mount() {
    if (ok) mounted.unmount();
    std::error_code ec;
    fs::remove(point, ec);
  }
  std::string file(const char* name) const { return (point / name).string(); }
};

bool run_job(TransferJob& job, QuietSink& sink) {
  job.sink = &sink;
  job.run();
  return sink.result == 1;
}

// Uncached read as any program would do it: O_DIRECT where the mount allows
// it, else dropping the cached pages first.
long plain_uncached_read(const std::string& path, uint8_t* dst, size_t length, off_t offset) {
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECT);
  if (fd < 0) {
    fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return -1;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  }
  const long got = ::pread(fd, dst, length, offset);
  ::close(fd);
  return got;
}

constexpr int kPrgKb = 512, kChrKb = 256, kFlashKb = 1024;

void BM_DumpWithTool(benchmark::State& state) {
  Mount mount({4, kPrgKb, kChrKb}, {}, "dump");
  if (!mount.ok) return state.SkipWithError(mount.error.c_str());
  setenv(kDumperOverrideEnv, mount.point.c_str(), 1);
  const fs::path out = fs::temp_directory_path() / "vu3-bench-dump.nes";
  for (auto _ : state) {
    TransferJob job;
    QuietSink sink;
    job.operation = DumpRom;
    job.mmcType = 4;
    job.prgSize = kPrgKb * 1024;
    job.chrSize = kChrKb * 1024;
    job.scriptPath = VU3_MAPPER_DIR "/4.nut";
    job.filePath = out.string();
    if (!run_job(job, sink)) return state.SkipWithError("dump failed");
  }
  state.SetBytesProcessed(state.iterations() * (kPrgKb + kChrKb) * 1024LL);
  fs::remove(out);
}

void BM_DumpPlainReads(benchmark::State& state) {
  Mount mount({4, kPrgKb, kChrKb}, {}, "reads");
  if (!mount.ok) return state.SkipWithError(mount.error.c_str());
  const std::string window = mount.file(kDataWindowFile);
  void* raw = nullptr;
  if (::posix_memalign(&raw, 4096, 0x4000) != 0) return state.SkipWithError("no memory");
  auto* buffer = static_cast<uint8_t*>(raw);
  for (auto _ : state) {
    // The chunks of mapper/4.nut: 16 KiB at CPU 0x8000, 8 KiB at PPU 0x0000.
    for (int i = 0; i < kPrgKb / 16; ++i)
      if (plain_uncached_read(window, buffer, 0x4000, 0x8000) != 0x4000) return state.SkipWithError("read");
    for (int i = 0; i < kChrKb / 8; ++i)
      if (plain_uncached_read(window, buffer, 0x2000, 0x0000) != 0x2000) return state.SkipWithError("read");
  }
  state.SetBytesProcessed(state.iterations() * (kPrgKb + kChrKb) * 1024LL);
  std::free(raw);
}

bool plain_write(const std::string& path, const std::vector<uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ::close(fd);
  return ok;
}

// Passes everything to the real platform and keeps the file traffic in order:
// writes with their bytes, reads with their place and length.
class TrafficRecorder : public VolumePlatform {
 public:
  struct Access {
    std::string path;
    std::vector<uint8_t> bytes;  // written bytes; empty for a read
    size_t length = 0;
    uint64_t offset = 0;
    bool read = false;
  };
  std::vector<Access> traffic;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> writes;  // the writes alone, for replaying
  std::vector<VolumeInfo> volumes() override { return real().volumes(); }
  std::string file_path(const std::string& root, const char* name) override { return real().file_path(root, name); }
  long read_uncached(const std::string& path, void* dst, size_t length, uint64_t offset) override {
    traffic.push_back({path, {}, length, offset, true});
    return real().read_uncached(path, dst, length, offset);
  }
  long write_file(const std::string& path, const void* src, size_t length) override {
    const auto* bytes = static_cast<const uint8_t*>(src);
    traffic.push_back({path, std::vector<uint8_t>(bytes, bytes + length), length, 0, false});
    writes.emplace_back(path, std::vector<uint8_t>(bytes, bytes + length));
    return real().write_file(path, src, length);
  }

 private:
  static VolumePlatform& real() { return system_volume_platform(); }
};

void fill_flash_job(TransferJob& job, const std::string& image) {
  job.operation = FlashRom;
  job.mmcType = 2;
  job.scriptPath = VU3_MAPPER_DIR "/2.nut";
  job.filePath = image;
}

fs::path write_flash_image() {
  const fs::path image = fs::temp_directory_path() / "vu3-bench-flash.nes";
  const auto rom = sim::make_test_rom({2, kFlashKb, 0});
  FILE* f = std::fopen(image.c_str(), "wb");
  std::fwrite(rom.data(), 1, rom.size(), f);
  std::fclose(f);
  return image;
}

void BM_FlashWithTool(benchmark::State& state) {
  Mount mount({2, kFlashKb, 0}, {true, 1, false}, "flash");
  if (!mount.ok) return state.SkipWithError(mount.error.c_str());
  setenv(kDumperOverrideEnv, mount.point.c_str(), 1);
  const fs::path image = write_flash_image();
  for (auto _ : state) {
    TransferJob job;
    fill_flash_job(job, image.string());
    QuietSink sink;
    if (!run_job(job, sink)) return state.SkipWithError("flash failed");
  }
  state.SetBytesProcessed(state.iterations() * kFlashKb * 1024LL);
  state.counters["erase_poll_floor_s"] = 1.0;
  fs::remove(image);
}

void BM_FlashPlainWrites(benchmark::State& state) {
  Mount mount({2, kFlashKb, 0}, {true, 1, false}, "replay");
  if (!mount.ok) return state.SkipWithError(mount.error.c_str());
  setenv(kDumperOverrideEnv, mount.point.c_str(), 1);
  const fs::path image = write_flash_image();
  TrafficRecorder recorder;
  set_volume_platform(&recorder);
  {
    TransferJob job;
    fill_flash_job(job, image.string());
    QuietSink sink;
    if (!run_job(job, sink)) return state.SkipWithError("flash failed");
  }
  set_volume_platform(nullptr);
  for (auto _ : state) {
    for (const auto& [path, bytes] : recorder.writes)
      if (!plain_write(path, bytes)) return state.SkipWithError("write");
  }
  state.SetBytesProcessed(state.iterations() * kFlashKb * 1024LL);
  state.counters["command_files"] = static_cast<double>(recorder.writes.size());
  fs::remove(image);
}

}  // namespace

// The dump's whole traffic on the dumper's volume (bank-switch command files
// and data-window reads, in the tool's order) without the tool: what remains
// of the gap to BM_DumpWithTool is the engine, the script and the result file.
void BM_DumpPlainTraffic(benchmark::State& state) {
  Mount mount({4, kPrgKb, kChrKb}, {}, "traffic");
  if (!mount.ok) return state.SkipWithError(mount.error.c_str());
  setenv(kDumperOverrideEnv, mount.point.c_str(), 1);
  const fs::path out = fs::temp_directory_path() / "vu3-bench-traffic.nes";
  TrafficRecorder recorder;
  set_volume_platform(&recorder);
  {
    TransferJob job;
    QuietSink sink;
    job.operation = DumpRom;
    job.mmcType = 4;
    job.prgSize = kPrgKb * 1024;
    job.chrSize = kChrKb * 1024;
    job.scriptPath = VU3_MAPPER_DIR "/4.nut";
    job.filePath = out.string();
    const bool ok = run_job(job, sink);
    set_volume_platform(nullptr);
    if (!ok) return state.SkipWithError("dump failed");
  }
  fs::remove(out);
  void* raw = nullptr;
  if (::posix_memalign(&raw, 4096, 0x10000) != 0) return state.SkipWithError("no memory");
  auto* buffer = static_cast<uint8_t*>(raw);
  size_t reads = 0, writes = 0;
  for (auto _ : state) {
    reads = writes = 0;
    for (const auto& a : recorder.traffic) {
      if (a.path.rfind(mount.point.string(), 0) != 0) continue;  // the result file is not volume traffic
      if (a.read) {
        ++reads;
        if (plain_uncached_read(a.path, buffer, a.length, static_cast<off_t>(a.offset)) < 0)
          return state.SkipWithError("read");
      } else {
        ++writes;
        if (!plain_write(a.path, a.bytes)) return state.SkipWithError("write");
      }
    }
  }
  state.SetBytesProcessed(state.iterations() * (kPrgKb + kChrKb) * 1024LL);
  state.counters["reads"] = static_cast<double>(reads);
  state.counters["command_files"] = static_cast<double>(writes);
  std::free(raw);
}

BENCHMARK(BM_DumpWithTool)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_DumpPlainReads)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_DumpPlainTraffic)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_FlashWithTool)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FlashPlainWrites)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

BENCHMARK_MAIN();
