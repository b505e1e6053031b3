// Jobs against the virtual dumper mounted as a real volume, for what only a
// real mount shows: once it is unmounted, its folder is an ordinary empty
// folder that would happily take a new command file. Skipped, with the
// reason, where FUSE cannot be mounted.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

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

}  // namespace
