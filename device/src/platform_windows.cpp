// The Windows platform layer: volumes are drive letters A: to Z:, reads from the
// dumper bypass the cache with FILE_FLAG_NO_BUFFERING, the command file is a
// plain create-always and write. Paths arrive as UTF-8 and reach the system
// through its wide calls.
#ifdef _WIN32

#include <windows.h>
// Included after windows.h, which they need.
#include <winioctl.h>

#include <cstddef>
#include <cstring>

#include "common/system_strings.h"
#include "device/platform.h"
#include "device/sector_reads.h"
#include "device/windows_drives.h"

static_assert(static_cast<unsigned>(DriveType::removable) == DRIVE_REMOVABLE, "DRIVE_* values");
static_assert(static_cast<unsigned>(DriveType::fixed) == DRIVE_FIXED, "DRIVE_* values");
static_assert(static_cast<unsigned>(DriveType::remote) == DRIVE_REMOTE, "DRIVE_* values");
static_assert(static_cast<unsigned>(DriveType::cdrom) == DRIVE_CDROM, "DRIVE_* values");
static_assert(static_cast<unsigned>(DriveType::ramdisk) == DRIVE_RAMDISK, "DRIVE_* values");
static_assert(static_cast<unsigned>(StorageBus::usb) == BusTypeUsb, "STORAGE_BUS_TYPE values");
static_assert(static_cast<unsigned>(StorageBus::sd) == BusTypeSd, "STORAGE_BUS_TYPE values");
static_assert(static_cast<unsigned>(StorageBus::mmc) == BusTypeMmc, "STORAGE_BUS_TYPE values");
static_assert(static_cast<unsigned>(StorageBus::sata) == BusTypeSata, "STORAGE_BUS_TYPE values");

namespace {

// WriteFile takes 32-bit lengths.
constexpr size_t kLargestWrite = size_t{1} << 30;

// An empty card reader or floppy drive must not stop discovery with a "no disk"
// dialog: the call just fails, and the next drive is examined.
class QuietDriveErrors {
 public:
  QuietDriveErrors() { SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous_); }
  ~QuietDriveErrors() { SetThreadErrorMode(previous_, nullptr); }

 private:
  DWORD previous_ = 0;
};

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (valid()) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // Closes now; false when closing failed (a write that could not be completed).
  bool close() {
    const bool ok = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE handle_;
};

std::wstring drive_root(char letter) { return std::wstring{static_cast<wchar_t>(letter), L':', L'\\'}; }

class SystemDriveCalls : public WindowsDriveCalls {
 public:
  uint32_t logical_drives() override { return GetLogicalDrives(); }

  DriveType drive_type(char letter) override {
    return static_cast<DriveType>(GetDriveTypeW(drive_root(letter).c_str()));
  }

  std::optional<StorageBus> bus_type(char letter) override {
    // No access rights are needed to ask a volume about its device.
    const std::wstring volume{L'\\', L'\\', L'.', L'\\', static_cast<wchar_t>(letter), L':'};
    QuietDriveErrors quiet;
    Handle device(CreateFileW(volume.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr));
    if (!device.valid()) return std::nullopt;
    STORAGE_PROPERTY_QUERY query = {};
    query.PropertyId = StorageDeviceProperty;
    query.QueryType = PropertyStandardQuery;
    // The descriptor is followed by variable-length strings; its fixed part is
    // all that is needed.
    alignas(STORAGE_DEVICE_DESCRIPTOR) unsigned char answer[1024] = {};
    DWORD returned = 0;
    if (!DeviceIoControl(device.get(), IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, answer, sizeof answer,
                         &returned, nullptr) ||
        returned < offsetof(STORAGE_DEVICE_DESCRIPTOR, BusType) + sizeof(STORAGE_BUS_TYPE)) {
      return std::nullopt;
    }
    STORAGE_DEVICE_DESCRIPTOR descriptor;
    std::memcpy(&descriptor, answer, sizeof descriptor);
    return static_cast<StorageBus>(descriptor.BusType);
  }
};

// One uncached read at an offset: offset, length and buffer are sector-aligned,
// which FILE_FLAG_NO_BUFFERING demands.
long read_sectors(HANDLE file, uint64_t offset, void* buffer, size_t length) {
  OVERLAPPED at = {};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD got = 0;
  if (ReadFile(file, buffer, static_cast<DWORD>(length), &got, &at)) return static_cast<long>(got);
  return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
}

class WindowsVolumePlatform : public VolumePlatform {
 public:
  std::vector<VolumeInfo> volumes() override {
    SystemDriveCalls calls;
    return volumes_from_drives(calls);
  }

  std::string file_path(const std::string& root, const char* name) override {
    if (!root.empty() && (root.back() == '\\' || root.back() == '/')) return root + name;
    return root + "\\" + name;
  }

  long read_uncached(const std::string& path, void* dst, size_t length, uint64_t offset) override {
    const std::wstring wide_path = windows_path(path);
    if (wide_path.empty()) return -1;
    QuietDriveErrors quiet;
    Handle file(CreateFileW(wide_path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_NO_BUFFERING, nullptr));
    if (!file.valid()) return -1;
    return read_through_sectors(
        [&file](uint64_t at, void* buffer, size_t size) { return read_sectors(file.get(), at, buffer, size); }, dst,
        length, offset);
  }

  long write_file(const std::string& path, const void* src, size_t length) override {
    const std::wstring wide_path = windows_path(path);
    if (wide_path.empty()) return 0;
    QuietDriveErrors quiet;
    Handle file(CreateFileW(wide_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr));
    if (!file.valid()) return 0;
    const uint8_t* bytes = static_cast<const uint8_t*>(src);
    size_t total = 0;
    // One WriteFile takes any request the dumper gets; the loop only covers
    // lengths beyond 32 bits.
    while (total < length) {
      const size_t piece = length - total < kLargestWrite ? length - total : kLargestWrite;
      DWORD put = 0;
      if (!WriteFile(file.get(), bytes + total, static_cast<DWORD>(piece), &put, nullptr) || put == 0) return -1;
      total += put;
    }
    if (!file.close()) return -1;
    return static_cast<long>(total);
  }

  // The volume's serial number and the root folder's file index: together what
  // the device and inode numbers are on Linux. An unplugged drive cannot be
  // opened at all.
  bool volume_identity(const std::string& root, std::string* identity) override {
    std::wstring folder = windows_path(root);
    if (folder.empty()) return false;
    if (folder.back() == L':') folder += L'\\';
    QuietDriveErrors quiet;
    Handle handle(CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!handle.valid() || !GetFileInformationByHandle(handle.get(), &info)) return false;
    *identity = std::to_string(info.dwVolumeSerialNumber) + ":" + std::to_string(info.nFileIndexHigh) + ":" +
                std::to_string(info.nFileIndexLow);
    return true;
  }
};

}  // namespace

VolumePlatform& system_volume_platform() {
  static WindowsVolumePlatform platform;
  return platform;
}

#endif  // _WIN32
