// The Linux uncached reader on real files: O_DIRECT through an aligned bounce
// buffer on disk filesystems, an advised plain read where O_DIRECT is refused.
#include <gtest/gtest.h>
#include <sys/vfs.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "device/channel.h"
#include "device/linux_volumes.h"
#include "device/platform.h"

namespace {

std::vector<uint8_t> pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 131) ^ (i >> 9));
  return bytes;
}


struct RealFile {
  std::string path;
  std::vector<uint8_t> bytes;
  // Named after the running test: ctest runs tests side by side in one folder.
  RealFile(const std::string& dir, size_t size)
      : path(dir + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin"),
        bytes(pattern(size)) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ~RealFile() { std::remove(path.c_str()); }
};

struct WindowCase {
  uint64_t offset;
  size_t length;
  size_t misalign;  // destination offset from a 4096-aligned address
};

constexpr size_t kFileSize = 0x10000 + 100;

const WindowCase kWindows[] = {
    {0x8001, 16, 0},      {0x8001, 16, 1},     {0x8000, 16, 3},    {0, 1024, 0},
    {0, 1024, 7},         {0xE000, 8192, 0},   {0xE001, 8191, 13}, {3, 5000, 1},
    {0x1FFF, 2, 0},       {kFileSize - 10, 16, 0},                 {kFileSize - 10, 4096, 5},
    {kFileSize, 16, 0},   {kFileSize + 5000, 16, 0},              {0, kFileSize + 4096, 0},
};

// `expected_path` empty: either way is right, as long as the bytes are.
void check_windows(const std::string& dir, std::optional<UncachedReadPath> expected_path) {
  RealFile file(dir, kFileSize);
  for (const WindowCase& w : kWindows) {
    SCOPED_TRACE("offset " + std::to_string(w.offset) + " length " + std::to_string(w.length) + " misalign " +
                 std::to_string(w.misalign));
    void* raw = nullptr;
    ASSERT_EQ(posix_memalign(&raw, 4096, w.length + 8192), 0);
    uint8_t* dst = static_cast<uint8_t*>(raw) + w.misalign;
    std::memset(raw, 0xEE, w.length + 8192);

    UncachedReadPath taken{};
    long got = read_file_bypassing_cache(file.path, dst, w.length, w.offset, &taken);
    size_t expected = w.offset >= kFileSize ? 0 : std::min<size_t>(w.length, kFileSize - w.offset);
    EXPECT_EQ(got, static_cast<long>(expected));
    if (expected_path) {
      EXPECT_EQ(taken, *expected_path);
    }
    if (expected) {
      EXPECT_EQ(0, std::memcmp(dst, file.bytes.data() + w.offset, expected));
    }
    EXPECT_EQ(dst[expected], 0xEE) << "nothing written past the delivered bytes";
    if (w.misalign) {
      EXPECT_EQ(dst[-1], 0xEE) << "nothing written before the destination";
    }
    std::free(raw);
  }
  EXPECT_EQ(read_file_bypassing_cache(dir + "/no_such_file", nullptr, 16, 0), -1);
}

bool is_tmpfs(const std::string& dir) {
  struct statfs info;
  return statfs(dir.c_str(), &info) == 0 && info.f_type == 0x01021994;
}

TEST(DeviceLinuxUncachedRead, DiskFilesUseODirectForAnyWindow) {
  const std::string dir = DEVICE_TEST_DISK_DIR;
  if (is_tmpfs(dir)) GTEST_SKIP() << "build folder is on tmpfs";
  check_windows(dir, UncachedReadPath::direct);
}

TEST(DeviceLinuxUncachedRead, TmpfsWindowsAreExact) {
  // tmpfs refuses O_DIRECT on older kernels and accepts it on newer ones.
  if (!is_tmpfs("/dev/shm")) GTEST_SKIP() << "no tmpfs at /dev/shm";
  check_windows("/dev/shm", std::nullopt);
}

TEST(DeviceLinuxUncachedRead, FilesystemRefusingODirectFallsBackToAdvisedRead) {
  // procfs refuses O_DIRECT at open on every kernel, and /proc/version does
  // not change while the test runs.
  std::ifstream in("/proc/version");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.size() < 32) GTEST_SKIP() << "no /proc/version";
  const size_t size = text.size();
  const WindowCase windows[] = {{0, 16, 0}, {5, 16, 1}, {0, 4096, 0}, {size - 3, 16, 0}, {size + 10, 16, 0}};
  for (const WindowCase& w : windows) {
    SCOPED_TRACE("offset " + std::to_string(w.offset));
    std::vector<char> got(w.length + 8, '\x7F');
    UncachedReadPath taken{};
    long n = read_file_bypassing_cache("/proc/version", got.data() + w.misalign, w.length, w.offset, &taken);
    const size_t expected = w.offset >= size ? 0 : std::min<size_t>(w.length, size - w.offset);
    EXPECT_EQ(n, static_cast<long>(expected));
    EXPECT_EQ(taken, UncachedReadPath::advised);
    EXPECT_EQ(std::string(got.data() + w.misalign, expected), text.substr(std::min<size_t>(w.offset, size), expected));
  }
}

TEST(DeviceLinuxUncachedRead, ChannelReadsARealDataWindow) {
  RealFile file(DEVICE_TEST_DISK_DIR, kFileSize);
  unsetenv(kDumperOverrideEnv);
  set_volume_platform(nullptr);
  dumper_drive = DEVICE_TEST_DISK_DIR;
  std::string path = dumper_file(file.path.substr(file.path.rfind('/') + 1).c_str());
  EXPECT_EQ(path, file.path);
  uint8_t got[16];
  EXPECT_EQ(read_uncached(path, got, 16, 0x8001), 16);
  EXPECT_EQ(0, std::memcmp(got, file.bytes.data() + 0x8001, 16));
  dumper_drive.clear();
}

}  // namespace
