// The Linux platform layer's view of volumes, on a fixture mount table and a
// fake /sys.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "device/linux_volumes.h"

namespace {

class FakeSysfs : public SysfsView {
 public:
  std::map<std::string, std::string> devices;    // "major:minor" -> resolved device path
  std::map<std::string, std::string> removable;  // disk -> first line of its removable file

  std::optional<std::string> block_device_path(unsigned major, unsigned minor) override {
    auto it = devices.find(std::to_string(major) + ":" + std::to_string(minor));
    if (it == devices.end()) return std::nullopt;
    return it->second;
  }
  std::optional<std::string> removable_flag(const std::string& disk) override {
    auto it = removable.find(disk);
    if (it == removable.end()) return std::nullopt;
    return it->second;
  }
};

FakeSysfs typical_sysfs() {
  FakeSysfs sysfs;
  const std::string usb = "/sys/devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/";
  const std::string sata = "/sys/devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/";
  sysfs.devices = {
      {"252:1", "/sys/devices/pci0000:00/0000:00:05.0/virtio2/block/vda/vda1"},
      {"8:1", sata + "sda/sda1"},
      {"8:17", usb + "sdb/sdb1"},
      {"8:33", usb + "sdc/sdc1"},
      {"8:49", usb + "sdd/sdd1"},
      {"8:65", "/sys/devices/pci0000:00/0000:00:1f.2/ata3/host2/target2:0:0/2:0:0:0/block/sde/sde1"},
      {"8:81", usb + "sdf/sdf1"},
      {"179:1", "/sys/devices/platform/soc/fe340000.mmc/mmc_host/mmc0/mmc0:aaaa/block/mmcblk0/mmcblk0p1"},
      {"7:0", "/sys/devices/virtual/block/loop0"},
  };
  sysfs.removable = {{"vda", "0"}, {"sda", "0"}, {"sdb", "1"}, {"sdc", "0"}, {"sdd", "1"},
                     {"sde", "1"}, {"sdf", "0"}, {"mmcblk0", "0"}, {"loop0", "0"}};
  return sysfs;
}

const char* const kMountinfo =
    "22 1 252:1 / / rw,relatime shared:1 - ext4 /dev/vda1 rw\n"
    "23 22 0:21 / /proc rw,nosuid,nodev,noexec,relatime shared:12 - proc proc rw\n"
    "24 22 0:22 / /sys rw,nosuid shared:2 - sysfs sysfs rw\n"
    "25 22 0:5 / /dev rw,nosuid shared:3 - devtmpfs udev rw,size=4096k\n"
    "30 25 0:26 / /dev/shm rw,nosuid,nodev shared:4 - tmpfs tmpfs rw\n"
    "40 22 8:17 / /media/user/VU\\040DUMPER rw,nosuid shared:200 master:7 - vfat /dev/sdb1 rw,uid=1000\n"
    "41 22 8:33 / /media/user/USBDISK rw,relatime shared:201 - ext4 /dev/sdc1 rw\n"
    "42 22 179:1 / /media/user/SDCARD rw - exfat /dev/mmcblk0p1 rw\n"
    "43 22 8:1 / /home rw,relatime shared:30 - ext4 /dev/sda1 rw\n"
    "44 22 0:50 / /mnt/nas rw,relatime shared:40 - nfs4 server:/export rw\n"
    "45 22 0:51 / /mnt/share rw - cifs //server/share rw\n"
    "46 22 0:52 / /run/user/1000/gvfs rw - fuse.gvfsd-fuse gvfsd-fuse rw\n"
    "47 22 8:49 / /media/user/NTFS rw - fuseblk /dev/sdd1 rw\n"
    "48 22 7:0 / /snap/core/1 ro - squashfs /dev/loop0 ro\n"
    "49 22 8:65 / /media/user/CARD rw - vfat /dev/sde1 rw\n"
    "50 22 8:81 / /media/user/\xC3\x89TIQUETTE rw - vfat /dev/sdf1 rw\n"
    "51 22 8:17 / /media/user/alpha rw - vfat /dev/sdb1 rw\n"
    "52 22 0:60 / /mnt/remote rw - fuse.sshfs user@host:/ rw\n"
    "53 22 8:33 / /mnt/odd rw - 9p host0 rw\n"
    "this line is not a mount\n"
    "54 22 8:17 / /media/user/broken rw no-separator vfat\n"
    "60 51 0:61 / /media/user/alpha rw - tmpfs tmpfs rw\n";

TEST(DeviceLinuxVolumes, ParsesFieldsEscapesAndSkipsMalformedLines) {
  std::vector<MountEntry> entries = parse_mountinfo(kMountinfo);
  ASSERT_EQ(entries.size(), 20u);
  const MountEntry& dumper = entries[5];
  EXPECT_EQ(dumper.mount_point, "/media/user/VU DUMPER");
  EXPECT_EQ(dumper.fs_type, "vfat") << "after two optional fields";
  EXPECT_EQ(dumper.source, "/dev/sdb1");
  EXPECT_EQ(dumper.major, 8u);
  EXPECT_EQ(dumper.minor, 17u);
  EXPECT_EQ(entries[7].fs_type, "exfat") << "no optional fields";

  std::vector<MountEntry> escaped =
      parse_mountinfo("1 0 8:1 / /a\\011b\\012c\\134d\\040 rw - vfat /dev/x rw\n"
                      "2 0 8:1 / /trailing\\04 rw - vfat /dev/x rw\n");
  ASSERT_EQ(escaped.size(), 2u);
  EXPECT_EQ(escaped[0].mount_point, "/a\tb\nc\\d ");
  EXPECT_EQ(escaped[1].mount_point, "/trailing\\04") << "an incomplete escape stays as it is";
}

TEST(DeviceLinuxVolumes, OrderedByteWiseWithTopmostMountAndRemovability) {
  FakeSysfs sysfs = typical_sysfs();
  std::vector<VolumeInfo> volumes = volumes_from_mountinfo(kMountinfo, sysfs);

  const std::vector<std::pair<std::string, bool>> expected = {
      {"/", false},                       // virtio disk
      {"/dev", false},                    // pseudo
      {"/dev/shm", false},                // tmpfs
      {"/home", false},                   // SATA disk
      {"/media/user/CARD", true},         // internal card reader, removable=1
      {"/media/user/NTFS", false},        // FUSE, even on USB
      {"/media/user/SDCARD", true},       // MMC/SD bus
      {"/media/user/USBDISK", true},      // USB disk that says removable=0
      {"/media/user/VU DUMPER", true},    // USB, removable=1
      {"/media/user/alpha", false},       // mounted over by tmpfs
      {"/media/user/\xC3\x89TIQUETTE", true},  // bytes above 0x7F sort last
      {"/mnt/nas", false},                // network
      {"/mnt/odd", false},                // 9p never counts, whatever its device
      {"/mnt/remote", false},             // sshfs
      {"/mnt/share", false},              // network
      {"/proc", false},
      {"/run/user/1000/gvfs", false},
      {"/snap/core/1", false},            // loop device
      {"/sys", false},
  };
  std::vector<std::pair<std::string, bool>> got;
  for (const VolumeInfo& v : volumes) got.emplace_back(v.root, v.removable);
  EXPECT_EQ(got, expected);
}

TEST(DeviceLinuxVolumes, UnknownDevicesAreNotRemovable) {
  FakeSysfs sysfs = typical_sysfs();
  MountEntry entry;
  entry.major = 8;
  entry.minor = 200;  // no /sys/dev/block entry
  entry.fs_type = "vfat";
  EXPECT_FALSE(is_removable_mount(entry, sysfs));
  sysfs.devices["8:200"] = "/sys/devices/weird/no-block-component";
  EXPECT_FALSE(is_removable_mount(entry, sysfs));
}

TEST(DeviceLinuxVolumes, RealMountTableIsSortedAndPseudoFilesystemsAreFixed) {
  std::vector<VolumeInfo> volumes = system_volume_platform().volumes();
  ASSERT_FALSE(volumes.empty());
  for (size_t i = 1; i < volumes.size(); ++i) EXPECT_LT(volumes[i - 1].root, volumes[i].root);
  for (const VolumeInfo& v : volumes) {
    if (v.root == "/proc" || v.root == "/sys" || v.root == "/dev/shm") {
      EXPECT_FALSE(v.removable) << v.root;
    }
  }
}

}  // namespace
