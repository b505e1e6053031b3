#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "ui/settings.h"

namespace {

// What a user's pick does: the list changes and reports the activation.
void pick(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  emit box->activated(index);
}

QStringList entries(const QComboBox* box) {
  QStringList texts;
  for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
  return texts;
}

}  // namespace

TEST(Settings, ListsShowTheirEntriesInOrder) {
  Settings settings;
  EXPECT_EQ(settings.mmcTypeBox()->count(), 256);
  EXPECT_EQ(settings.mmcTypeBox()->itemText(255), "255");
  EXPECT_EQ(entries(settings.mirTypeBox()), QStringList({"AUTO", "HORIZONTAL", "VERTICAL", "4-SCREEN"}));
  EXPECT_EQ(entries(settings.prgSizeBox()),
            QStringList({"16 K", "32 K", "64 K", "128 K", "256 K", "512 K", "1024 K", "2048 K"}));
  EXPECT_EQ(entries(settings.chrSizeBox()),
            QStringList({"NONE", "8 K", "16 K", "32 K", "64 K", "128 K", "256 K", "512 K", "1024 K"}));
  EXPECT_EQ(entries(settings.ramSizeBox()), QStringList({"NONE", "8K", "16K", "32K"}));
  EXPECT_EQ(settings.adapterBox()->text(), "Enable old NES adapter support");
}

TEST(Settings, UserPicksStoreTheEntryValue) {
  const struct {
    const char* list;
    QString label;
    int expected;
  } cases[] = {
      {"mmc", "255", 255},       {"mir", "VERTICAL", 0},  {"mir", "4-SCREEN", 4},   {"mir", "HORIZONTAL", 1},
      {"prg", "2048 K", 2097152}, {"prg", "32 K", 32768}, {"chr", "1024 K", 1048576}, {"chr", "8 K", 8192},
      {"ram", "8K", 8192},       {"ram", "32K", 32768},
  };
  for (const auto& c : cases) {
    Settings settings;
    const std::string list = c.list;
    QComboBox* box = list == "mmc"   ? settings.mmcTypeBox()
                     : list == "mir" ? settings.mirTypeBox()
                     : list == "prg" ? settings.prgSizeBox()
                     : list == "chr" ? settings.chrSizeBox()
                                     : settings.ramSizeBox();
    pick(box, box->findText(c.label));
    const int stored = list == "mmc"   ? settings.getMmcType()
                       : list == "mir" ? settings.getMirType()
                       : list == "prg" ? settings.getPrgSize()
                       : list == "chr" ? settings.getChrSize()
                                       : settings.getRamSize();
    EXPECT_EQ(stored, c.expected) << c.list << " " << c.label.toStdString();
  }
}

TEST(Settings, AdapterBoxFollowsTheCheckState) {
  Settings settings;
  settings.adapterBox()->setChecked(true);
  EXPECT_TRUE(settings.getCheckType());
  settings.adapterBox()->setChecked(false);
  EXPECT_FALSE(settings.getCheckType());
}

TEST(Settings, ReadTwiceIsOffUntilTickedOrSelected) {
  Settings settings;
  EXPECT_EQ(settings.readTwiceBox()->text(), "Read twice and compare");
  EXPECT_FALSE(settings.readTwiceBox()->isChecked());
  EXPECT_FALSE(settings.getReadTwice());
  settings.readTwiceBox()->setChecked(true);
  EXPECT_TRUE(settings.getReadTwice());
  settings.readTwiceBox()->setChecked(false);
  settings.selectReadTwice(true);
  EXPECT_TRUE(settings.readTwiceBox()->isChecked());
  EXPECT_TRUE(settings.getReadTwice());
}

TEST(Settings, SelectByValueMatchesOrChangesNothing) {
  Settings settings;
  int activations = 0;
  for (QComboBox* box : {settings.mmcTypeBox(), settings.mirTypeBox(), settings.prgSizeBox(),
                         settings.chrSizeBox(), settings.ramSizeBox()})
    QObject::connect(box, QOverload<int>::of(&QComboBox::activated), [&] { ++activations; });

  settings.selectPrgSize(131072);
  EXPECT_EQ(settings.prgSizeBox()->currentText(), "128 K");
  settings.selectPrgSize(147456);  // 144 KB has no entry
  EXPECT_EQ(settings.prgSizeBox()->currentText(), "128 K");
  EXPECT_EQ(settings.getPrgSize(), 131072);

  settings.selectMirType(0);
  EXPECT_EQ(settings.mirTypeBox()->currentText(), "VERTICAL");
  settings.selectMirType(2);  // no entry
  EXPECT_EQ(settings.mirTypeBox()->currentText(), "VERTICAL");
  EXPECT_EQ(settings.getMirType(), 0);

  settings.selectChrSize(8192);
  settings.selectChrSize(0);
  EXPECT_EQ(settings.chrSizeBox()->currentText(), "NONE");
  EXPECT_EQ(settings.getChrSize(), 0);

  settings.selectRamSize(8192);
  EXPECT_EQ(settings.ramSizeBox()->currentText(), "8K");
  EXPECT_EQ(settings.getRamSize(), 8192);

  settings.selectMmcType(172);
  EXPECT_EQ(settings.mmcTypeBox()->currentText(), "172");
  EXPECT_EQ(settings.getMmcType(), 172);

  // Extended (NES 2.0) mapper numbers have no entry: like an unknown size,
  // they change nothing rather than leave the list without a selection.
  for (int beyond : {256, 4095, -1}) {
    settings.selectMmcType(beyond);
    EXPECT_EQ(settings.mmcTypeBox()->currentText(), "172") << beyond;
    EXPECT_EQ(settings.getMmcType(), 172) << beyond;
  }

  settings.storePrgCRC(0x9E066029u);
  EXPECT_EQ(static_cast<quint32>(settings.getPrgCRC()), 0x9E066029u);

  EXPECT_EQ(activations, 0) << "selecting from code must not look like a user pick";
}
