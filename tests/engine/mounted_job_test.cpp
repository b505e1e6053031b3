// Jobs against the virtual dumper mounted as a real volume, for what only a
// real mount shows: once it is unmounted, its folder is an ordinary empty
// folder that would happily take a new command file. Skipped, with the
// reason, where FUSE cannot be mounted.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "job_fixture.h"
#include "mounted_dumper.h"

namespace {

namespace fs = std::filesystem;

// The system's own platform, unmounting the dumper right after a chosen
// number of PRG chunk requests, as a user pulling the plug would.
class UnpluggingPlatform : public VolumePlatform {
 public:
  UnpluggingPlatform(sim::MountedDumper& mounted, int chunks) : mounted_(mounted), chunks_left_(chunks) {}
  std::vector<VolumeInfo> volumes() override { return system().volumes(); }
  std::string file_path(const std::string& root, const char* name) override { return system().file_path(root, name); }
  long read_uncached(const std::string& path, void* dst, size_t length, uint64_t offset) override {
    return system().read_uncached(path, dst, length, offset);
  }
  long write_file(const std::string& path, const void* src, size_t length) override {
    const long written = system().write_file(path, src, length);
    const auto* block = static_cast<const uint8_t*>(src);
    if (length >= kBlockSize && block[kBlockOpcode] == OP_PRG_FLASH && --chunks_left_ == 0) mounted_.unmount();
    return written;
  }
  bool volume_identity(const std::string& root, std::string* identity) override {
    return system().volume_identity(root, identity);
  }

 private:
  static VolumePlatform& system() { return system_volume_platform(); }
  sim::MountedDumper& mounted_;
  int chunks_left_;
};

class MountedJob : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    if (!sim::fuse_mounting_possible(&reason)) GTEST_SKIP() << "FUSE cannot be mounted here: " << reason;
    std::string pattern = (fs::temp_directory_path() / "vu3-job-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    mountpoint = dir / "dumper";
    fs::create_directory(mountpoint);
    job.sink = &sink;
  }
  void TearDown() override {
    set_volume_platform(nullptr);
    unsetenv(kDumperOverrideEnv);
    mounted.unmount();
    if (!dir.empty()) fs::remove_all(dir);
  }

  bool mount() {
    std::string reason;
    if (!mounted.mount(mountpoint.string(), &reason)) return false;
    mounted.serve_in_background();
    setenv(kDumperOverrideEnv, mountpoint.c_str(), 1);
    return true;
  }

  fs::path dir, mountpoint;
  sim::VirtualDumper dumper;
  sim::MountedDumper mounted{dumper};
  RecordingSink sink;
  TransferJob job;
};

TEST_F(MountedJob, UnpluggedMidFlashEndsTheJobAndWritesNothingIntoTheEmptyFolder) {
  const sim::TestRomSpec shape{1, 128, 0};  // 8 PRG chunks of 16 KB
  ASSERT_TRUE(dumper.insert(sim::make_test_rom(shape), {true, 0, false}));
  const fs::path image = dir / "image.nes";
  write_file(image, sim::make_test_rom(shape));
  if (!mount()) GTEST_SKIP() << "FUSE cannot be mounted here";
  UnpluggingPlatform unplugging(mounted, 3);
  set_volume_platform(&unplugging);

  job.operation = FlashRom;
  job.scriptPath = std::string(VU3_MAPPER_DIR) + "/1.nut";
  job.filePath = image.string();
  job.run();

  ASSERT_EQ(sink.results, std::vector<int>{0});
  EXPECT_TRUE(sink.logged_containing("the dumper is gone"));
  EXPECT_TRUE(sink.logged("The dumper is gone: it was unplugged, or its drive was removed, during the job."));
  EXPECT_TRUE(fs::is_empty(mountpoint)) << "a command file was written into the folder the dumper left";
}

// The vanishing dumper of the fault matrix, for real: the volume is unmounted
// just before the first, a middle or the last access of the job's longest
// phase (data window reads for a dump or save read, command writes for a save
// write or flash), counted in a fault-free run. One board, MMC3 with battery RAM,
// has every job.
enum class MountedJobKind { Dump, SaveRead, SaveWrite, Flash };
enum class StrikeAt { First, Middle, Last };

struct VanishCase {
  MountedJobKind job;
  StrikeAt at;
};

void PrintTo(const VanishCase& c, std::ostream* os) { *os << static_cast<int>(c.job) << "/" << static_cast<int>(c.at); }

// Counts reads of the data window or command writes; once armed, unmounts the
// dumper as a user pulling the plug would. Reads: once `unplug_after` more have
// been served, so that the next one is the first to fail. Commands: just before
// the next one after those reaches the system, when the tool has already made
// sure that the dumper is there, the narrowest moment there is.
class CountingPlatform : public VolumePlatform {
 public:
  CountingPlatform(sim::MountedDumper& mounted, bool count_commands)
      : mounted_(mounted), count_commands_(count_commands) {}
  uint64_t counted = 0;
  void arm(uint64_t unplug_after) {
    armed_ = true;
    left_ = unplug_after;
    if (!count_commands_ && left_ == 0) unplug();
  }

  std::vector<VolumeInfo> volumes() override { return system().volumes(); }
  std::string file_path(const std::string& root, const char* name) override { return system().file_path(root, name); }
  long read_uncached(const std::string& path, void* dst, size_t length, uint64_t offset) override {
    const long got = system().read_uncached(path, dst, length, offset);
    if (!count_commands_ && path.find(kDataWindowFile) != std::string::npos) {
      ++counted;
      if (armed_ && left_ > 0 && --left_ == 0) unplug();
    }
    return got;
  }
  long write_file(const std::string& path, const void* src, size_t length) override {
    return system().write_file(path, src, length);
  }
  long write_file_on_volume(const std::string& identity, const std::string& path, const void* src,
                            size_t length) override {
    if (count_commands_ && path.find(kCommandFile) != std::string::npos) {
      ++counted;
      if (armed_ && left_-- == 0) unplug();
    }
    return system().write_file_on_volume(identity, path, src, length);
  }
  bool volume_identity(const std::string& root, std::string* identity) override {
    return system().volume_identity(root, identity);
  }

 private:
  void unplug() {
    if (unplugged_) return;
    unplugged_ = true;
    mounted_.unmount();
  }
  static VolumePlatform& system() { return system_volume_platform(); }
  sim::MountedDumper& mounted_;
  bool count_commands_;
  bool armed_ = false;
  bool unplugged_ = false;
  uint64_t left_ = 0;
};

class MountedVanish : public MountedJob, public ::testing::WithParamInterface<VanishCase> {};

TEST_P(MountedVanish, FailsKeepsTheFileAndWritesNothingIntoTheEmptyFolder) {
  const VanishCase c = GetParam();
  sim::TestRomSpec shape;
  shape.mapper = 4;
  shape.prg_kb = 64;
  shape.chr_kb = 16;
  shape.battery = true;
  const bool flash = c.job == MountedJobKind::Flash;
  const int operation = c.job == MountedJobKind::Dump       ? DumpRom
                        : c.job == MountedJobKind::SaveRead ? ReadSram
                        : c.job == MountedJobKind::SaveWrite ? WriteSram
                                                             : FlashRom;
  const fs::path file = dir / (c.job == MountedJobKind::Dump || flash ? "game.nes" : "game.sav");
  // What the job's file holds before: the old file a read job must keep, or
  // the save or image a write job takes.
  std::vector<uint8_t> old_bytes = {'o', 'l', 'd'};
  if (c.job == MountedJobKind::SaveWrite) old_bytes.assign(0x2000, 0x5A);
  if (flash) {
    sim::TestRomSpec image = shape;
    image.pattern = 2;
    old_bytes = sim::make_test_rom(image);
  }
  auto insert = [&] { ASSERT_TRUE(dumper.insert(sim::make_test_rom(shape), {flash, 0, false})); };
  insert();
  if (!mount()) GTEST_SKIP() << "FUSE cannot be mounted here";

  CountingPlatform platform(mounted, c.job == MountedJobKind::SaveWrite || flash);
  set_volume_platform(&platform);
  job.operation = operation;
  job.scriptPath = std::string(VU3_MAPPER_DIR) + "/4.nut";
  job.filePath = file.string();
  job.mmcType = 4;
  job.prgSize = 64 * 1024;
  job.chrSize = 16 * 1024;
  job.ramSize = 0x2000;
  job.mirType = MirrorAuto;
  job.erasePollMs = 0;

  // The fault-free run: the phase (from one "Start ..." line to the next) with
  // the most accesses, and how many it makes.
  std::vector<uint64_t> starts;
  sink.on_log = [&](const std::string& text) {
    if (text.rfind("Start ", 0) == 0) starts.push_back(platform.counted);
  };
  write_file(file, old_bytes);
  job.run();
  ASSERT_EQ(sink.results, std::vector<int>{1});
  starts.push_back(platform.counted);
  size_t main_phase = 0;
  for (size_t i = 0; i + 1 < starts.size(); ++i)
    if (starts[i + 1] - starts[i] > starts[main_phase + 1] - starts[main_phase]) main_phase = i;
  const uint64_t accesses = starts[main_phase + 1] - starts[main_phase];
  ASSERT_GT(accesses, 0u);

  {
    std::lock_guard<std::mutex> hold(mounted.lock());
    insert();
  }
  sink = RecordingSink{};
  const uint64_t unplug_after = c.at == StrikeAt::First ? 0 : c.at == StrikeAt::Middle ? accesses / 2 : accesses - 1;
  size_t phase = 0;
  sink.on_log = [&](const std::string& text) {
    if (text.rfind("Start ", 0) == 0 && phase++ == main_phase) platform.arm(unplug_after);
  };
  write_file(file, old_bytes);
  job.run();

  EXPECT_EQ(sink.results, std::vector<int>{0});
  EXPECT_TRUE(sink.logged("The dumper is gone: it was unplugged, or its drive was removed, during the job."));
  EXPECT_TRUE(fs::is_empty(mountpoint)) << "a file was written into the folder the dumper left";
  EXPECT_EQ(read_file(file), old_bytes) << "the job's file changed";
  std::set<fs::path> beside;
  for (const auto& entry : fs::directory_iterator(dir)) beside.insert(entry.path().filename());
  EXPECT_EQ(beside, (std::set<fs::path>{"dumper", file.filename()})) << "a file was left beside the job's file";
}

std::string vanish_case_name(const ::testing::TestParamInfo<VanishCase>& info) {
  static const char* const jobs[] = {"dump", "save_read", "save_write", "flash"};
  static const char* const places[] = {"first", "middle", "last"};
  return std::string(jobs[static_cast<int>(info.param.job)]) + "_" + places[static_cast<int>(info.param.at)];
}

std::vector<VanishCase> vanish_cases() {
  std::vector<VanishCase> all;
  for (auto job : {MountedJobKind::Dump, MountedJobKind::SaveRead, MountedJobKind::SaveWrite, MountedJobKind::Flash})
    for (auto at : {StrikeAt::First, StrikeAt::Middle, StrikeAt::Last}) all.push_back({job, at});
  return all;
}

INSTANTIATE_TEST_SUITE_P(FaultMatrix, MountedVanish, ::testing::ValuesIn(vanish_cases()), vanish_case_name);

}  // namespace
