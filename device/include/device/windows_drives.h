// How the Windows platform layer sees volumes: drive letters and what Windows
// says about each. The system calls sit behind a small interface so that the
// order and the removable rule can be tested with a fake on any platform.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "device/platform.h"

// GetDriveType's answers (the values of the DRIVE_* constants).
enum class DriveType : unsigned {
  unknown = 0,
  no_root_dir = 1,
  removable = 2,
  fixed = 3,
  remote = 4,
  cdrom = 5,
  ramdisk = 6,
};

// The bus a disk hangs off, as the storage query reports it (the values of
// STORAGE_BUS_TYPE); only those that decide something are named.
enum class StorageBus : unsigned {
  unknown = 0x0,
  ata = 0x3,
  usb = 0x7,
  sata = 0xB,
  sd = 0xC,
  mmc = 0xD,
  nvme = 0x11,
};

class WindowsDriveCalls {
 public:
  virtual ~WindowsDriveCalls() = default;
  // GetLogicalDrives: bit 0 is A:, bit 25 is Z:.
  virtual uint32_t logical_drives() = 0;
  // GetDriveType of the drive's root folder ("E:\").
  virtual DriveType drive_type(char letter) = 0;
  // The bus of the disk behind the drive (IOCTL_STORAGE_QUERY_PROPERTY), or
  // nothing when the system cannot tell.
  virtual std::optional<StorageBus> bus_type(char letter) = 0;
};

// Removable as a user means it: what Windows calls removable (card readers,
// most USB sticks, the dumper), and a fixed disk attached over USB or an SD/MMC
// slot (USB hard disks and some sticks report themselves fixed). Network
// drives, optical drives and RAM disks never are; the bus is only asked about
// for fixed disks.
bool is_removable_drive(char letter, WindowsDriveCalls& calls);

// The present drives in discovery order, A: to Z:, as roots "A:" ... "Z:".
std::vector<VolumeInfo> volumes_from_drives(WindowsDriveCalls& calls);
