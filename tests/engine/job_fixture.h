// A transfer job against the in-process virtual dumper, with its reports
// recorded, files in a private folder, and scripts written on the fly.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <device/channel.h>
#include <device/platform.h>
#include <sim/in_process_volume.h>
#include <sim/test_rom.h>
#include <sim/virtual_dumper.h>

#include "engine/transfer_job.h"
#include "test_platform.h"
#ifdef _WIN32
#include "engine/windows_file_problem.h"
#endif

// What the log says after a path when a file operation failed: the C library's
// words for `posix_error`, or on Windows the system's own for `windows_error`.
inline std::string file_reason(int posix_error, unsigned long windows_error) {
#ifdef _WIN32
  return windows_reason(windows_error);
#else
  return std::strerror(posix_error);
#endif
}

struct LogLine {
  std::string context;
  std::string text;
  std::string suffix;
  std::string full() const { return text + suffix; }
};

class RecordingSink : public JobSink {
 public:
  std::vector<LogLine> lines;
  std::vector<std::string> events;  // "log", "progress a/b", "end n" in order
  std::vector<int> results;
  std::vector<std::vector<uint8_t>> dumpedChr;  // what each successful dump handed over
  std::function<void(const std::string&)> on_log;
  std::function<void(int done)> on_progress;

  void log(const char* context, const std::string& text, const std::string& suffix) override {
    lines.push_back({context ? context : "", text, suffix});
    events.push_back("log");
    if (on_log) on_log(text);
  }
  void progress(int done, int max) override {
    events.push_back("progress " + std::to_string(done) + "/" + std::to_string(max));
    if (on_progress) on_progress(done);
  }
  void chr_dumped(const uint8_t* chr, size_t size) override {
    dumpedChr.emplace_back(chr, chr + size);
    events.push_back("chr " + std::to_string(size));
  }
  void finished(int result) override {
    results.push_back(result);
    events.push_back("end " + std::to_string(result));
  }

  bool logged(const std::string& text) const {
    for (const auto& l : lines)
      if (l.full() == text) return true;
    return false;
  }
  bool logged_containing(const std::string& part) const {
    for (const auto& l : lines)
      if (l.full().find(part) != std::string::npos) return true;
    return false;
  }
  // The lines of one translation context, in order.
  std::vector<std::string> texts(const std::string& context) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.context == context) out.push_back(l.full());
    return out;
  }
};

inline std::vector<uint8_t> read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Records where the data window is read.
class ReadRecordingVolume : public sim::InProcessVolume {
 public:
  using sim::InProcessVolume::InProcessVolume;
  std::vector<uint64_t> offsets;
  long read_uncached(const std::string& path, void* dst, size_t length, uint64_t offset) override {
    if (path.find(kDataWindowFile) != std::string::npos) offsets.push_back(offset);
    return sim::InProcessVolume::read_uncached(path, dst, length, offset);
  }
};

class JobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_test_environment(kDumperOverrideEnv, nullptr);
    dir = make_scratch_folder("vu3-engine");
    ASSERT_FALSE(dir.empty());
    set_volume_platform(&volume);
    job.sink = &sink;
  }
  void TearDown() override {
    set_volume_platform(nullptr);
    std::filesystem::remove_all(dir);
  }

  // Puts a cartridge made from `shape` into the dumper and returns its image.
  std::vector<uint8_t> insert(const sim::TestRomSpec& shape, const sim::CartridgeOptions& options = {}) {
    std::vector<uint8_t> rom = sim::make_test_rom(shape);
    std::string error;
    EXPECT_TRUE(dumper.insert(rom, options, &error)) << error;
    return rom;
  }

  std::string script(const std::string& source) {
    const auto path = dir / ("script" + std::to_string(++scripts) + ".nut");
    std::ofstream(path) << source;
    return path.string();
  }

  static std::string shipped_script(int mapper) {
    return std::string(VU3_MAPPER_DIR) + "/" + std::to_string(mapper) + ".nut";
  }

  // Runs one job; the result it reported (or -1 when it reported none).
  int run(int operation, const std::string& script_path, const std::string& file) {
    job.operation = operation;
    job.scriptPath = script_path;
    job.filePath = file;
    job.run();
    return sink.results.size() == 1 ? sink.results.back() : -1;
  }

  size_t blocks_with(uint8_t opcode) const {
    size_t n = 0;
    for (const auto& b : dumper.blocks())
      if (b.opcode == opcode) ++n;
    return n;
  }

  // Public so that tables of cases can arrange the dumper and the job.
 public:
  sim::VirtualDumper dumper;
  sim::InProcessVolume volume{dumper};
  std::filesystem::path dir;
  RecordingSink sink;
  TransferJob job;
  int scripts = 0;
};
