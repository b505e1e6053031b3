// find_dumper over a fake set of volumes: order, removability, the override.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "device/channel.h"
#include "fake_volume_platform.h"
#include "test_platform.h"

namespace {

struct Volume {
  const char* root;
  bool removable;
  bool identity;
};

struct DiscoveryCase {
  const char* name;
  std::vector<Volume> volumes;
  const char* override_root;  // nullptr: not set
  bool override_has_identity;
  const char* found;           // nullptr: discovery fails
  std::vector<std::string> examined;  // roots whose identity file was read, in order
};

const DiscoveryCase kCases[] = {
    {"SecondRemovableCarriesIdentity",
     {{"/media/a", true, false}, {"/media/b", true, true}}, nullptr, false,
     "/media/b", {"/media/a", "/media/b"}},
    {"FirstQualifyingWinsLaterNotExamined",
     {{"/media/a", true, true}, {"/media/b", true, true}}, nullptr, false,
     "/media/a", {"/media/a"}},
    {"OnlyRemovableLacksIdentity",
     {{"/", false, false}, {"/media/stick", true, false}}, nullptr, false,
     nullptr, {"/media/stick"}},
    {"FixedAndNetworkNeverExaminedEvenWithIdentity",
     {{"/", false, true}, {"/mnt/nfs", false, true}, {"/srv", false, true}}, nullptr, false,
     nullptr, {}},
    {"FixedBeforeRemovableIsSkipped",
     {{"/data", false, true}, {"/media/dumper", true, true}}, nullptr, false,
     "/media/dumper", {"/media/dumper"}},
    {"OverrideExaminesOnlyItsFolder",
     {{"/media/a", true, true}}, "/run/user/dumper", true,
     "/run/user/dumper", {"/run/user/dumper"}},
    {"OverrideStillNeedsIdentity",
     {{"/media/a", true, true}}, "/run/user/dumper", false,
     nullptr, {"/run/user/dumper"}},
    {"NoVolumes", {}, nullptr, false, nullptr, {}},
};

void PrintTo(const DiscoveryCase& c, std::ostream* out) {
  *out << c.name;
}

class DeviceDiscovery : public ::testing::TestWithParam<DiscoveryCase> {};

TEST_P(DeviceDiscovery, FindsTheDumper) {
  const DiscoveryCase& c = GetParam();
  FakeVolumeScope scope;
  for (const Volume& v : c.volumes) {
    scope.fake.add_volume(v.root, v.removable);
    if (v.identity) scope.fake.add_identity_file(v.root, static_cast<uint8_t>(0x40 + scope.fake.volume_list.size()));
  }
  if (c.override_root) {
    set_test_environment(kDumperOverrideEnv, c.override_root);
    if (c.override_has_identity) scope.fake.add_identity_file(c.override_root, 0x77);
  }

  EXPECT_EQ(find_dumper(), c.found != nullptr);
  if (c.found) {
    EXPECT_EQ(dumper_drive, c.found);
    EXPECT_EQ(dumper_file(kCommandFile), std::string(c.found) + "/CMD.CMD");
    const std::vector<uint8_t>& identity = *scope.fake.file(std::string(c.found) + "/H-DRIVER.DMP");
    EXPECT_TRUE(std::equal(identity_record, identity_record + 16, identity.begin() + 0x8000));
  } else {
    EXPECT_EQ(dumper_drive, "") << "a failed discovery leaves no volume to send commands to";
    EXPECT_EQ(dumper_file(kCommandFile), "");
  }

  std::vector<std::string> examined;
  for (const auto& read : scope.fake.reads) {
    examined.push_back(read.path.substr(0, read.path.rfind('/')));
    EXPECT_EQ(read.path.substr(read.path.rfind('/') + 1), "H-DRIVER.DMP");
    EXPECT_EQ(read.offset, 0x8000u);
    EXPECT_EQ(read.length, 1024u) << "the identity record is read as a 1024-byte read";
  }
  EXPECT_EQ(examined, c.examined);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeviceDiscovery, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceDiscoveryIdentity, ShortIdentityFileDoesNotQualify) {
  // A file that ends inside the identity record has no 16 readable bytes there.
  FakeVolumeScope scope;
  scope.fake.add_volume("/media/a", true);
  scope.fake.files["/media/a/H-DRIVER.DMP"] = std::vector<uint8_t>(0x8008, 1);
  EXPECT_FALSE(find_dumper());
}

TEST(DeviceDiscoveryIdentity, EmptyOverrideIsIgnored) {
  FakeVolumeScope scope;
  set_test_environment(kDumperOverrideEnv, "");
  scope.fake.add_volume("/media/a", true);
  scope.fake.add_identity_file("/media/a");
  EXPECT_TRUE(find_dumper());
  EXPECT_EQ(dumper_drive, "/media/a");
}

}  // namespace
