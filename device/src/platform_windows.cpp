// The Windows platform layer: volumes are drive letters A..Z, uncached reads
// use FILE_FLAG_NO_BUFFERING, writes are a plain create-always and write.
#ifdef _WIN32

#include <windows.h>

#include <cstring>

#include "device/platform.h"

namespace {

// FILE_FLAG_NO_BUFFERING needs sector-aligned offsets, lengths and buffers;
// 4096 covers 512- and 4096-byte sectors, and VirtualAlloc gives page alignment.
constexpr uint64_t kSectorAlignment = 4096;

class WindowsVolumePlatform : public VolumePlatform {
 public:
  std::vector<VolumeInfo> volumes() override {
    std::vector<VolumeInfo> list;
    const DWORD present = GetLogicalDrives();
    for (int letter = 0; letter < 26; ++letter) {
      if (!(present & (DWORD{1} << letter))) continue;
      VolumeInfo volume;
      volume.root = std::string(1, static_cast<char>('A' + letter)) + ":";
      volume.removable = GetDriveTypeA((volume.root + "\\").c_str()) == DRIVE_REMOVABLE;
      list.push_back(volume);
    }
    return list;
  }

  std::string file_path(const std::string& root, const char* name) override {
    if (!root.empty() && (root.back() == '\\' || root.back() == '/')) return root + name;
    return root + "\\" + name;
  }

  long read_uncached(const std::string& path, void* dst, size_t length, uint64_t offset) override {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_NO_BUFFERING, nullptr);
    if (file == INVALID_HANDLE_VALUE) return -1;
    const uint64_t first = offset & ~(kSectorAlignment - 1);
    const uint64_t last = (offset + length + kSectorAlignment - 1) & ~(kSectorAlignment - 1);
    const size_t span = static_cast<size_t>(last - first);
    long delivered = -1;
    void* bounce = VirtualAlloc(nullptr, span ? span : kSectorAlignment, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(first);
    DWORD got = 0;
    if (bounce && SetFilePointerEx(file, position, nullptr, FILE_BEGIN) &&
        ReadFile(file, bounce, static_cast<DWORD>(span), &got, nullptr)) {
      const size_t lead = static_cast<size_t>(offset - first);
      size_t available = got > lead ? got - lead : 0;
      if (available > length) available = length;
      if (available) std::memcpy(dst, static_cast<uint8_t*>(bounce) + lead, available);
      delivered = static_cast<long>(available);
    }
    if (bounce) VirtualFree(bounce, 0, MEM_RELEASE);
    CloseHandle(file);
    return delivered;
  }

  long write_file(const std::string& path, const void* src, size_t length) override {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    DWORD put = 0;
    BOOL ok = length == 0 || WriteFile(file, src, static_cast<DWORD>(length), &put, nullptr);
    CloseHandle(file);
    if (!ok || put != length) return -1;
    return static_cast<long>(put);
  }
};

}  // namespace

VolumePlatform& system_volume_platform() {
  static WindowsVolumePlatform platform;
  return platform;
}

#endif  // _WIN32
