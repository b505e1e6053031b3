// The Windows platform layer through the real system calls (run under wine
// here): drive listing, uncached reads of any window, command-file writes, the
// environment override, and names no local code page can spell.
#include <gtest/gtest.h>
#include <malloc.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/system_strings.h"
#include "device/channel.h"
#include "device/platform.h"
#include "test_platform.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 131) ^ (i >> 9));
  return bytes;
}

void put(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DeviceWindowsPlatform : public ::testing::Test {
 protected:
  void SetUp() override {
    set_test_environment(kDumperOverrideEnv, nullptr);
    set_volume_platform(nullptr);
    scratch = make_scratch_folder("vu3-device");
    ASSERT_FALSE(scratch.empty());
  }
  void TearDown() override {
    set_test_environment(kDumperOverrideEnv, nullptr);
    dumper_drive.clear();
    std::error_code error;
    fs::remove_all(scratch, error);
    EXPECT_FALSE(error) << error.message();
  }
  // A folder inside the scratch folder, by its UTF-8 name.
  fs::path folder(const char* utf8_name) {
    fs::path dir = scratch / fs::u8path(utf8_name);
    fs::create_directories(dir);
    return dir;
  }
  static std::string utf8(const fs::path& path) { return path.u8string(); }

  fs::path scratch;
  VolumePlatform& platform = system_volume_platform();
};

TEST_F(DeviceWindowsPlatform, DrivesAreLettersInOrderAndTheSystemDiskIsNotRemovable) {
  const std::vector<VolumeInfo> volumes = platform.volumes();
  ASSERT_FALSE(volumes.empty());
  for (size_t i = 0; i < volumes.size(); ++i) {
    ASSERT_EQ(volumes[i].root.size(), 2u);
    EXPECT_TRUE(volumes[i].root[0] >= 'A' && volumes[i].root[0] <= 'Z' && volumes[i].root[1] == ':');
    if (i) {
      EXPECT_LT(volumes[i - 1].root, volumes[i].root);
    }
  }
  const auto system_disk =
      std::find_if(volumes.begin(), volumes.end(), [](const VolumeInfo& v) { return v.root == "C:"; });
  ASSERT_NE(system_disk, volumes.end());
  EXPECT_FALSE(system_disk->removable);
  EXPECT_EQ(platform.file_path("E:", "CMD.CMD"), "E:\\CMD.CMD");
  EXPECT_EQ(platform.file_path("E:\\", "CMD.CMD"), "E:\\CMD.CMD");
}

struct Window {
  uint64_t offset;
  size_t length;
  size_t misalign;  // destination offset from a 4096-aligned address
};

TEST_F(DeviceWindowsPlatform, UncachedReadsDeliverAnyWindowExactly) {
  constexpr size_t kSize = 0x10000 + 100;
  const fs::path file = folder(u8"データ") / fs::u8path(u8"窓.bin");
  const std::vector<uint8_t> bytes = pattern(kSize);
  put(file, bytes);
  const Window windows[] = {
      {0x8001, 16, 0}, {0x8000, 16, 3},   {0, 1024, 0},        {0, 4096, 0},          {0xE000, 8192, 0},
      {0xE001, 8191, 13}, {3, 5000, 1},   {kSize - 10, 16, 0}, {kSize - 10, 4096, 5}, {kSize, 16, 0},
      {kSize + 5000, 16, 0}, {0, kSize + 4096, 0},
  };
  for (const Window& w : windows) {
    SCOPED_TRACE("offset " + std::to_string(w.offset) + " length " + std::to_string(w.length) + " misalign " +
                 std::to_string(w.misalign));
    uint8_t* raw = static_cast<uint8_t*>(_aligned_malloc(w.length + 8192, 4096));
    ASSERT_NE(raw, nullptr);
    std::memset(raw, 0xEE, w.length + 8192);
    uint8_t* dst = raw + w.misalign;
    const long got = platform.read_uncached(utf8(file), dst, w.length, w.offset);
    const size_t expected = w.offset >= kSize ? 0 : std::min<size_t>(w.length, kSize - w.offset);
    EXPECT_EQ(got, static_cast<long>(expected));
    if (expected) {
      EXPECT_EQ(0, std::memcmp(dst, bytes.data() + w.offset, expected));
    }
    EXPECT_EQ(dst[expected], 0xEE) << "nothing written past the delivered bytes";
    if (w.misalign) {
      EXPECT_EQ(dst[-1], 0xEE) << "nothing written before the destination";
    }
    _aligned_free(raw);
  }
  uint8_t byte = 0;
  EXPECT_EQ(platform.read_uncached(utf8(scratch / "no_such_file"), &byte, 1, 0), -1);
}

TEST_F(DeviceWindowsPlatform, CommandFileIsCreatedTruncatedAndRefusedWhereItCannotBe) {
  const fs::path volume = folder(u8"ダンパー");
  const std::string path = platform.file_path(utf8(volume), kCommandFile);
  const std::vector<uint8_t> long_request(1536, 0x11), short_request(512, 0x22);
  EXPECT_EQ(platform.write_file(path, long_request.data(), long_request.size()), 1536);
  EXPECT_EQ(platform.write_file(path, short_request.data(), short_request.size()), 512);
  EXPECT_EQ(contents(fs::u8path(path)), short_request) << "a shorter request truncates the longer one before it";
  EXPECT_EQ(platform.write_file(path, nullptr, 0), 0);
  EXPECT_TRUE(contents(fs::u8path(path)).empty());
  EXPECT_EQ(platform.write_file(utf8(scratch / "missing" / "CMD.CMD"), short_request.data(), 512), 0);
}

// The override names a folder whose name only UTF-8 (or UTF-16) can carry; the
// whole channel then works there through the real calls.
TEST_F(DeviceWindowsPlatform, OverrideFolderWithAJapaneseNameCarriesTheWholeChannel) {
  const fs::path volume = folder(u8"ファミコン ダンパー");
  std::vector<uint8_t> identity(0x8000 + 16, 0);
  std::fill(identity.begin() + 0x8000, identity.end(), 0x5C);
  put(volume / kIdentityFile, identity);
  const std::vector<uint8_t> window = pattern(0x10000);
  put(volume / kDataWindowFile, window);

  set_test_environment(kDumperOverrideEnv, utf8(volume).c_str());
  ASSERT_TRUE(find_dumper());
  EXPECT_EQ(dumper_drive, utf8(volume));
  EXPECT_EQ(identity_record[0], 0x5C);
  ASSERT_EQ(init_device(1), 512);
  const std::vector<uint8_t> command = contents(volume / kCommandFile);
  ASSERT_EQ(command.size(), 512u);
  EXPECT_EQ(command[0], 0x5A);
  EXPECT_EQ(command[3], 1);
  uint8_t got[8192];
  ASSERT_EQ(DeviceOps.read_cpu(0xE000, got, 8192), 8192);
  EXPECT_EQ(0, std::memcmp(got, window.data() + 0xE000, 8192));
  ASSERT_EQ(DeviceOps.read_ppu(0x1001, got, 3), 3);
  EXPECT_EQ(0, std::memcmp(got, window.data() + 0x1001, 3));

  set_test_environment(kDumperOverrideEnv, utf8(folder(u8"空")).c_str());
  EXPECT_FALSE(find_dumper()) << "the override still needs the identity file";
}

TEST_F(DeviceWindowsPlatform, VolumeIdentityTellsFoldersApartAndFailsForAMissingOne) {
  const fs::path one = folder(u8"一"), two = folder(u8"二");
  std::string first, again, other;
  ASSERT_TRUE(platform.volume_identity(utf8(one), &first));
  ASSERT_TRUE(platform.volume_identity(utf8(one), &again));
  ASSERT_TRUE(platform.volume_identity(utf8(two), &other));
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  std::string system_disk;
  EXPECT_TRUE(platform.volume_identity("C:", &system_disk)) << "a drive root as discovery names it";
  fs::remove(two);
  EXPECT_FALSE(platform.volume_identity(utf8(two), &other));
}

// Beyond the classic 260-character limit the calls need the \\?\ form.
TEST_F(DeviceWindowsPlatform, PathsLongerThanTheClassicLimitWork) {
  fs::path deep = scratch;
  for (int i = 0; i < 6; ++i) deep /= fs::u8path(std::string(50, static_cast<char>('a' + i)));
  fs::create_directories(deep);
  const std::string path = utf8(deep) + "/long.bin";
  ASSERT_GT(path.size(), 300u);
  const std::vector<uint8_t> bytes = pattern(5000);
  EXPECT_EQ(platform.write_file(path, bytes.data(), bytes.size()), 5000);
  std::vector<uint8_t> got(5000);
  EXPECT_EQ(platform.read_uncached(path, got.data(), got.size(), 0), 5000);
  EXPECT_EQ(got, bytes);
  EXPECT_EQ(write_host_file(path.c_str(), bytes.data(), 100), 100);
  EXPECT_EQ(read_host_file(path.c_str(), got.data(), 5000, 0), 100);

  const std::wstring long_form = windows_path(path);
  EXPECT_EQ(long_form.rfind(L"\\\\?\\", 0), 0u);
  EXPECT_EQ(long_form.find(L'/'), std::wstring::npos) << "the prefix turns off the system's own clean-up";
  EXPECT_EQ(windows_path("C:/short/name.nes"), L"C:/short/name.nes");
  // The C runtime's folder removal stops at the classic limit.
  EXPECT_TRUE(DeleteFileW(long_form.c_str()));
  for (fs::path dir = deep; dir != scratch; dir = dir.parent_path()) RemoveDirectoryW(windows_path(utf8(dir)).c_str());
}

TEST_F(DeviceWindowsPlatform, HostFilesTakeUtf8Names) {
  const std::string path = utf8(folder(u8"セーブ") / fs::u8path(u8"ゼルダの伝説.sav"));
  const std::vector<uint8_t> bytes = pattern(8192);
  ASSERT_EQ(write_host_file(path.c_str(), bytes.data(), 8192), 8192);
  EXPECT_EQ(contents(fs::u8path(path)), bytes);
  std::vector<uint8_t> got(100);
  EXPECT_EQ(read_host_file(path.c_str(), got.data(), 100, 8000), 100);
  EXPECT_TRUE(std::equal(got.begin(), got.end(), bytes.begin() + 8000));
}

}  // namespace
