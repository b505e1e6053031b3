#include "fake_volume_platform.h"

#include <cstdlib>
#include <cstring>

#include "device/channel.h"
#include "test_platform.h"

void FakeVolumePlatform::add_identity_file(const std::string& root, uint8_t fill) {
  std::vector<uint8_t>& bytes = files[root + "/" + kIdentityFile];
  bytes.assign(0x8000 + 16, 0);
  std::memset(bytes.data() + 0x8000, fill, 16);
}

const std::vector<uint8_t>* FakeVolumePlatform::file(const std::string& path) const {
  auto it = files.find(path);
  return it == files.end() ? nullptr : &it->second;
}

long FakeVolumePlatform::read_uncached(const std::string& path, void* dst, size_t length, uint64_t offset) {
  reads.push_back({path, length, offset, dst});
  auto it = files.find(path);
  if (it == files.end()) return -1;
  const std::vector<uint8_t>& bytes = it->second;
  if (offset >= bytes.size()) return 0;
  size_t n = bytes.size() - offset < length ? bytes.size() - offset : length;
  std::memcpy(dst, bytes.data() + offset, n);
  return static_cast<long>(n);
}

long FakeVolumePlatform::write_file(const std::string& path, const void* src, size_t length) {
  if (fail_create) return 0;
  ++writes;
  const uint8_t* bytes = static_cast<const uint8_t*>(src);
  files[path].assign(bytes, bytes + length);
  return static_cast<long>(length);
}

FakeVolumeScope::FakeVolumeScope() {
  set_test_environment(kDumperOverrideEnv, nullptr);
  set_volume_platform(&fake);
  dumper_drive = "/dumper";
}

FakeVolumeScope::~FakeVolumeScope() {
  set_volume_platform(nullptr);
  set_test_environment(kDumperOverrideEnv, nullptr);
  dumper_drive.clear();
}

const std::vector<uint8_t>& FakeVolumeScope::command_file() const {
  static const std::vector<uint8_t> none;
  const std::vector<uint8_t>* bytes = fake.file(std::string("/dumper/") + kCommandFile);
  return bytes ? *bytes : none;
}
