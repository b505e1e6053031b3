// The Windows drive order and removable rule over a fake of the Windows calls
// (built on every platform; the real calls are exercised under wine).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "device/windows_drives.h"

namespace {

struct Drive {
  char letter;
  DriveType type;
  std::optional<StorageBus> bus;  // nothing: the storage query fails
};

class FakeDriveCalls : public WindowsDriveCalls {
 public:
  explicit FakeDriveCalls(const std::vector<Drive>& drives) {
    for (const Drive& d : drives) {
      present_ |= uint32_t{1} << (d.letter - 'A');
      drives_[d.letter] = d;
    }
  }
  uint32_t logical_drives() override { return present_ | extra_bits; }
  DriveType drive_type(char letter) override { return drives_.at(letter).type; }
  std::optional<StorageBus> bus_type(char letter) override {
    bus_queries.push_back(letter);
    return drives_.at(letter).bus;
  }

  uint32_t extra_bits = 0;
  std::string bus_queries;

 private:
  uint32_t present_ = 0;
  std::map<char, Drive> drives_;
};

struct RuleCase {
  const char* name;
  Drive drive;
  bool removable;
  bool bus_asked;
};

const RuleCase kRules[] = {
    {"RemovableMedia", {'E', DriveType::removable, std::nullopt}, true, false},
    {"FixedUsbDisk", {'E', DriveType::fixed, StorageBus::usb}, true, true},
    {"FixedSdCard", {'E', DriveType::fixed, StorageBus::sd}, true, true},
    {"FixedMmcCard", {'E', DriveType::fixed, StorageBus::mmc}, true, true},
    {"FixedSataDisk", {'C', DriveType::fixed, StorageBus::sata}, false, true},
    {"FixedNvmeDisk", {'C', DriveType::fixed, StorageBus::nvme}, false, true},
    {"FixedAtaDisk", {'C', DriveType::fixed, StorageBus::ata}, false, true},
    {"FixedBusUnknown", {'C', DriveType::fixed, StorageBus::unknown}, false, true},
    {"FixedQueryFails", {'C', DriveType::fixed, std::nullopt}, false, true},
    // A network drive is never opened as a device: that can hang on a lost server.
    {"NetworkDriveEvenOnUsbClaim", {'N', DriveType::remote, StorageBus::usb}, false, false},
    {"OpticalDrive", {'D', DriveType::cdrom, StorageBus::usb}, false, false},
    {"RamDisk", {'R', DriveType::ramdisk, std::nullopt}, false, false},
    {"UnknownType", {'U', DriveType::unknown, std::nullopt}, false, false},
    {"NoRootFolder", {'X', DriveType::no_root_dir, std::nullopt}, false, false},
};

class DeviceWindowsRemovableRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(DeviceWindowsRemovableRule, DecidesByDriveTypeThenBus) {
  const RuleCase& c = GetParam();
  FakeDriveCalls calls({c.drive});
  EXPECT_EQ(is_removable_drive(c.drive.letter, calls), c.removable);
  EXPECT_EQ(calls.bus_queries, c.bus_asked ? std::string(1, c.drive.letter) : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, DeviceWindowsRemovableRule, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> roots(const std::vector<VolumeInfo>& volumes, bool removable_only) {
  std::vector<std::string> out;
  for (const VolumeInfo& v : volumes)
    if (!removable_only || v.removable) out.push_back(v.root);
  return out;
}

TEST(DeviceWindowsDriveOrder, LettersAToZWhateverTheirKind) {
  FakeDriveCalls calls({
      {'Z', DriveType::removable, std::nullopt},
      {'C', DriveType::fixed, StorageBus::nvme},
      {'A', DriveType::removable, std::nullopt},
      {'F', DriveType::fixed, StorageBus::usb},
      {'D', DriveType::cdrom, std::nullopt},
      {'N', DriveType::remote, std::nullopt},
      {'E', DriveType::removable, std::nullopt},
  });
  const std::vector<VolumeInfo> volumes = volumes_from_drives(calls);
  EXPECT_EQ(roots(volumes, false), (std::vector<std::string>{"A:", "C:", "D:", "E:", "F:", "N:", "Z:"}));
  EXPECT_EQ(roots(volumes, true), (std::vector<std::string>{"A:", "E:", "F:", "Z:"}));
  EXPECT_EQ(calls.bus_queries, "CF") << "only fixed disks are asked for their bus";
}

TEST(DeviceWindowsDriveOrder, BitsBeyondZAndAnEmptyMaskGiveNoDrives) {
  FakeDriveCalls none({});
  EXPECT_TRUE(volumes_from_drives(none).empty());
  FakeDriveCalls beyond({{'B', DriveType::removable, std::nullopt}});
  beyond.extra_bits = 0xFC000000u;  // bits 26..31 name no drive letter
  EXPECT_EQ(roots(volumes_from_drives(beyond), false), (std::vector<std::string>{"B:"}));
}

}  // namespace
