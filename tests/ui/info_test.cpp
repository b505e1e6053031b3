// Info against the virtual dumper: every way it can end, with the exact log
// and what it leaves in the settings.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "common/crc32.h"
#include "device/channel.h"
#include "log_reader.h"
#include "ui/main_tab.h"
#include "ui/settings.h"
#include "virtual_dumper_fixture.h"

namespace {

struct SettingsSnapshot {
  int mmc, mir, prg, chr, ram, crc;
  QString mmcText, mirText, prgText, chrText, ramText;
  bool operator==(const SettingsSnapshot& o) const {
    return mmc == o.mmc && mir == o.mir && prg == o.prg && chr == o.chr && ram == o.ram && crc == o.crc &&
           mmcText == o.mmcText && mirText == o.mirText && prgText == o.prgText && chrText == o.chrText &&
           ramText == o.ramText;
  }
};

SettingsSnapshot snapshot(Settings& s) {
  return {s.getMmcType(),
          s.getMirType(),
          s.getPrgSize(),
          s.getChrSize(),
          s.getRamSize(),
          s.getPrgCRC(),
          s.mmcTypeBox()->currentText(),
          s.mirTypeBox()->currentText(),
          s.prgSizeBox()->currentText(),
          s.chrSizeBox()->currentText(),
          s.ramSizeBox()->currentText()};
}

// Fails one chosen read of the data window and passes everything else on.
class FailingNthWindowRead : public VolumePlatform {
 public:
  FailingNthWindowRead(VolumePlatform& inner, int failing) : inner(inner), failing(failing) {}
  std::vector<VolumeInfo> volumes() override { return inner.volumes(); }
  std::string file_path(const std::string& root, const char* name) override { return inner.file_path(root, name); }
  long read_uncached(const std::string& path, void* dst, size_t length, uint64_t offset) override {
    if (path.find(kDataWindowFile) != std::string::npos && ++windowReads == failing) return -1;
    return inner.read_uncached(path, dst, length, offset);
  }
  long write_file(const std::string& path, const void* src, size_t length) override {
    return inner.write_file(path, src, length);
  }

 private:
  VolumePlatform& inner;
  int failing;
  int windowReads = 0;
};

class Info : public ::testing::Test {
 protected:
  void SetUp() override {
    // Settings a user might have made by hand; early ends must leave them alone.
    Settings& s = *tab.settingsPanel();
    s.selectMmcType(7);
    s.selectMirType(0);
    s.selectPrgSize(65536);
    s.selectChrSize(32768);
    s.selectRamSize(16384);
    s.storePrgCRC(0x12345678u);
    before = snapshot(s);
    skip = visibleLines(*tab.logView()).size();
  }

  QStringList newLines() const { return linesAfter(*tab.logView(), skip); }

  std::vector<uint8_t> cartridge(uint32_t key = 0, bool forge = false) {
    sim::TestRomSpec shape;
    shape.prg_kb = 32;
    shape.chr_kb = 8;
    std::vector<uint8_t> nes = sim::make_test_rom(shape);
    if (forge) {
      EXPECT_TRUE(sim::forge_last_prg_bank_crc(nes, key));
    }
    return nes;
  }

  PluggedDumper plugged;
  MainTab tab;
  SettingsSnapshot before{};
  int skip = 0;
};

}  // namespace

TEST_F(Info, EarlyEndsLogOneLineWithoutRuleAndKeepTheSettings) {
  ASSERT_TRUE(plugged.insert(cartridge()));
  const struct {
    const char* name;
    void (*fault)(sim::DumperFaults&);
    const char* message;
  } cases[] = {
      {"no dumper", [](sim::DumperFaults& f) { f.identity_missing = true; }, "Can not open RI Duduri."},
      {"command file", [](sim::DumperFaults& f) { f.unwritable_command_file = true; }, "Initialize device error."},
      {"failing read", [](sim::DumperFaults& f) { f.failing_reads = true; }, "Read cartridge error."},
      {"short read", [](sim::DumperFaults& f) { f.short_reads = true; }, "Read cartridge error."},
      {"unstable", [](sim::DumperFaults& f) { f.unstable_reads = true; },
       "The cassette is unstable, try to re-plug."},
  };
  for (const auto& c : cases) {
    plugged.dumper.faults() = {};
    c.fault(plugged.dumper.faults());
    skip = visibleLines(*tab.logView()).size();
    tab.push_info();
    EXPECT_EQ(newLines(), QStringList({c.message})) << c.name;
    EXPECT_TRUE(snapshot(*tab.settingsPanel()) == before) << c.name;
  }
}

TEST_F(Info, FailedSecondReadIsAReadErrorNotInstability) {
  ASSERT_TRUE(plugged.insert(cartridge()));
  FailingNthWindowRead secondReadFails(plugged.volume, 2);
  set_volume_platform(&secondReadFails);
  tab.push_info();
  set_volume_platform(&plugged.volume);
  EXPECT_EQ(newLines(), QStringList({"Read cartridge error."}));
  EXPECT_TRUE(snapshot(*tab.settingsPanel()) == before);
}

TEST_F(Info, BlankCartridgeIsReportedWithRuleAndNoKey) {
  sim::CartridgeOptions blank;
  blank.blank = true;
  ASSERT_TRUE(plugged.insert(cartridge(), blank));
  tab.push_info();
  EXPECT_EQ(newLines(), QStringList({"Find black Cartridge.", "Also maybe it's broken or not insert a cartrigde.",
                                     "----"}));
  EXPECT_TRUE(snapshot(*tab.settingsPanel()) == before);
}

TEST_F(Info, UnknownCartridgeShowsItsKeyWithoutLeadingZeros) {
  // A key below 0x10000000 shows fewer than eight digits.
  ASSERT_TRUE(plugged.insert(cartridge(0x0ABCDEF1u, true)));
  tab.push_info();
  EXPECT_EQ(newLines(), QStringList({"Cartridge information is not in built-in database.",
                                     "Try manual-setting and dump.", "Debug information: abcdef1", "----"}));
  EXPECT_TRUE(snapshot(*tab.settingsPanel()) == before);
}

TEST_F(Info, KnownCartridgesAreReportedAndFillTheSettings) {
  const struct {
    uint32_t key;
    QStringList lines;
    int mapper, prgSize, chrSize, mirType, ramSize;
    uint32_t prgCRC;
    QString prgText;
  } cases[] = {
      {0xA121D339u,
       {"--Cartridge information--", "Title: Donkey Kong (Japan)",
        QString::fromUtf8("Description: ドンキーコング [V1.0]"), QString::fromUtf8("Publisher: 任天堂"),
        "Year: 1983/7/15", "PRG Size: 16KB", "CHR Size: 8KB", "----"},
       0, 16384, 8192, 1, 0, 0x06D1A012u, "16 K"},
      {0x689842E4u,
       {"--Cartridge information--", "Title: Dragon Quest IV - Michibikareshi Monotachi (Japan) (Rev A)",
        QString::fromUtf8("Description: ドラゴンクエストⅣ 導かれし者たち [V1.1]"),
        QString::fromUtf8("Publisher: エニックス"), "Year: 1990/2/11", "PRG Size: 512KB", "CHR Size: 0KB", "----"},
       1, 524288, 0, 3, 8192, 0x0794F2A5u, "512 K"},
      // The key of 8 KB of zeros: the first record with it, never one of the placeholders after it.
      // Mapper 172 has no script: Info says so at once.
      {0xD8F49994u,
       {"--Cartridge information--", "Title: 1991 Du Ma Racing (Asia) (Unl)", "PRG Size: 32KB", "CHR Size: 32KB",
        "There is no mapper script for mapper 172 (mapper/172.nut): Dump, Read RAM, Write RAM and FLASH cannot run "
        "for this cartridge.",
        "----"},
       172, 32768, 32768, 0, 0, 0x3458C352u, "32 K"},
      // Pirate copies share these keys with the licensed release, which answers; the
      // others follow in one line.
      {0xC477CDC3u,
       {"--Cartridge information--", "Title: Mahjong (Japan) (Rev 1)", QString::fromUtf8("Description: 麻雀 [V1.01]"),
        QString::fromUtf8("Publisher: 任天堂"), "Year: 1983/8/27", "PRG Size: 16KB", "CHR Size: 8KB",
        "Other cartridges have the same key, so the settings may need a change: "
        "1996 Aoyunhui Jingji Ban 24-in-1 (Asia) (En) (Pirate) (MMC 242, PRG 512KB, CHR 0KB); "
        "Mahjong (Japan) (Rev 2) (MMC 0, PRG 16KB, CHR 8KB); Mahjong (Asia) (Ja) (Pirate) (MMC 0, PRG 16KB, CHR 8KB); "
        "Mahjong (Japan) (Rev 2) (Animal Crossing) (MMC 0, PRG 32KB, CHR 8KB)",
        "----"},
       0, 16384, 8192, 0, 0, 0xF86D8D8Au, "16 K"},
      {0x56147528u,
       {"--Cartridge information--", "Title: Cobra Command (Japan)", QString::fromUtf8("Description: コブラコマンド"),
        QString::fromUtf8("Publisher: データイースト"), "Year: 1988/10/21", "PRG Size: 128KB", "CHR Size: 128KB",
        "Other cartridges have the same key, so the settings may need a change: "
        "4-in-1 - Unsurpass Air-Combat Series (Asia) (Ja) (Pirate) (MMC 374, PRG 512KB, CHR 512KB); "
        "Urban Strike (Asia) (Ja) (Pirate) (MMC 1, PRG 128KB, CHR 128KB)",
        "----"},
       1, 131072, 131072, 3, 0, 0xE4CF4E13u, "128 K"},
      // An NES 2.0 mapper number the MMC TYPE list cannot hold: said, and the
      // previous case's mapper stays while the rest is filled.
      {0x5F15D59Bu,
       {"--Cartridge information--", "Title: 1996 Yingyu CAI 3-in-1 (China) (Unl)", "PRG Size: 256KB",
        "CHR Size: 128KB", "This cartridge uses mapper 519, which MMC TYPE cannot select: MMC TYPE stays as it was.",
        "There is no mapper script for mapper 519 (mapper/519.nut): Dump, Read RAM, Write RAM and FLASH cannot run "
        "for this cartridge.",
        "----"},
       1, 262144, 131072, 1, 0, 0xE2654B44u, "256 K"},
      // 144 KB has no PRG SIZE entry: the report shows it, the previous case's selection stays.
      {0xB34B0C47u,
       {"--Cartridge information--", "Title: Korean Igo (Korea) (Unl)", "PRG Size: 144KB", "CHR Size: 0KB", "----"},
       0, 262144, 0, 1, 0, 0xF956FCEAu, "256 K"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(plugged.insert(cartridge(c.key, true)));
    skip = visibleLines(*tab.logView()).size();
    tab.push_info();
    EXPECT_EQ(newLines(), c.lines) << std::hex << c.key;
    Settings& s = *tab.settingsPanel();
    EXPECT_EQ(s.getMmcType(), c.mapper);
    EXPECT_EQ(s.mmcTypeBox()->currentIndex(), c.mapper);
    EXPECT_EQ(s.getPrgSize(), c.prgSize);
    EXPECT_EQ(s.prgSizeBox()->currentText(), c.prgText);
    EXPECT_EQ(s.getChrSize(), c.chrSize);
    EXPECT_EQ(s.getMirType(), c.mirType);
    EXPECT_EQ(s.getRamSize(), c.ramSize);
    EXPECT_EQ(static_cast<uint32_t>(s.getPrgCRC()), c.prgCRC);
  }
}

// A cartridge without a record can only be checked by reading it twice: Info
// ticks the option then, and otherwise leaves it as the user set it.
TEST_F(Info, ReadTwiceTurnsOnWhenNoRecordHasTheKey) {
  const struct {
    const char* name;
    bool before;
    std::vector<uint8_t> cartridge;
    bool blank, unstable;
    bool after;
  } cases[] = {
      {"unknown", false, cartridge(0x0ABCDEF1u, true), false, false, true},
      {"blank", false, cartridge(), true, false, true},
      {"known", false, cartridge(0xA121D339u, true), false, false, false},
      {"known, ticked by hand", true, cartridge(0xA121D339u, true), false, false, true},
      {"unstable: no lookup", false, cartridge(0x0ABCDEF1u, true), false, true, false},
  };
  for (const auto& c : cases) {
    sim::CartridgeOptions options;
    options.blank = c.blank;
    ASSERT_TRUE(plugged.insert(c.cartridge, options));
    plugged.dumper.faults() = {};
    plugged.dumper.faults().unstable_reads = c.unstable;
    tab.settingsPanel()->readTwiceBox()->setChecked(c.before);
    tab.push_info();
    EXPECT_EQ(tab.settingsPanel()->getReadTwice(), c.after) << c.name;
  }
}

TEST_F(Info, ReportStartsWithALineBreak) {
  ASSERT_TRUE(plugged.insert(cartridge(0xA121D339u, true)));
  tab.push_info();
  EXPECT_TRUE(tab.logView()->toPlainText().contains("\n\n--Cartridge information--"));
}

TEST_F(Info, OldAdapterOptionReachesTheInitialiseCommand) {
  ASSERT_TRUE(plugged.insert(cartridge()));
  for (bool adapter : {true, false}) {
    tab.settingsPanel()->adapterBox()->setChecked(adapter);
    plugged.dumper.clear_blocks();
    tab.push_info();
    ASSERT_FALSE(plugged.dumper.blocks().empty());
    const sim::ReceivedBlock& init = plugged.dumper.blocks().front();
    EXPECT_EQ(init.opcode, OP_INIT);
    EXPECT_EQ(init.parameter, adapter ? 1 : 0);
  }
}
