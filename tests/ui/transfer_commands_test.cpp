// The transfer commands up to the point where a job would start: the checks,
// their messages and the dialogs they ask. No job starts in these cases.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

#include "engine/famicom_thread.h"
#include "log_reader.h"
#include "scripted_dialogs.h"
#include "ui/main_tab.h"
#include "ui/settings.h"

namespace {

class TransferCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir(app.path()).mkpath("mapper"));
    tab.setApplicationFolder(app.path());
    tab.setUserDialogs(&dialogs);
    skip = visibleLines(*tab.logView()).size();
  }

  void addScript(int mapper) {
    QFile script(tab.scriptPathFor(mapper));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  }

  QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = files.path() + "/" + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  QStringList newLines() const { return linesAfter(*tab.logView(), skip); }

  void expectNothingStarted() {
    EXPECT_FALSE(tab.transferWorker()->isRunning());
    EXPECT_TRUE(tab.dumpButton()->isEnabled());
    EXPECT_FALSE(tab.cancelButton()->isEnabled());
  }

  QTemporaryDir app, files;
  ScriptedDialogs dialogs;
  MainTab tab;
  int skip = 0;
};

QByteArray inesHeader(uint8_t byte6, uint8_t byte7) {
  QByteArray header(16, '\0');
  header[0] = 'N';
  header[1] = 'E';
  header[2] = 'S';
  header[3] = 0x1A;
  header[4] = 2;
  header[5] = 1;
  header[6] = static_cast<char>(byte6);
  header[7] = static_cast<char>(byte7);
  return header;
}

}  // namespace

TEST_F(TransferCommands, SaveRamCommandsRefuseWithoutRamSizeAndAskNothing) {
  addScript(0);
  tab.push_read_ram();
  tab.push_write_ram();
  EXPECT_EQ(newLines(), QStringList({"Please set ram size.", "----", "Please set ram size.", "----"}));
  EXPECT_TRUE(dialogs.asked.isEmpty());
  expectNothingStarted();
}

TEST_F(TransferCommands, CancelledDialogsWithScriptPresentLogNothing) {
  addScript(0);
  tab.settingsPanel()->selectRamSize(8192);
  tab.push_read_rom();
  tab.push_read_ram();
  tab.push_write_ram();
  tab.push_write_flash();
  EXPECT_EQ(newLines(), QStringList());
  ASSERT_EQ(dialogs.asked.size(), 4);
  const ScriptedDialogs::Asked expected[] = {
      {"save", "Read ROM to...", ".", "FC/NES Rom (*.nes)", "nes"},
      {"save", "Read SRAM to...", ".", "FC/NES Save (*.sav)", "sav"},
      {"open", "Get Save File.", ".", "FC/NES Save Files (*.sav)", ""},
      {"open", "Get ROM File.", ".", "FC/NES ROM Files (*.nes)", ""},
  };
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(dialogs.asked[i].kind, expected[i].kind);
    EXPECT_EQ(dialogs.asked[i].caption, expected[i].caption);
    EXPECT_EQ(dialogs.asked[i].folder, expected[i].folder);
    EXPECT_EQ(dialogs.asked[i].filter, expected[i].filter);
    EXPECT_EQ(dialogs.asked[i].suffix, expected[i].suffix);
  }
  expectNothingStarted();
}

TEST_F(TransferCommands, MissingScriptIsReportedBeforeAnyFileIsAskedFor) {
  tab.settingsPanel()->selectRamSize(8192);
  const struct {
    const char* name;
    std::function<void()> command;
    int mapper;
  } cases[] = {
      {"Dump", [&] { tab.push_read_rom(); }, 4},
      {"Dump", [&] { tab.push_read_rom(); }, 255},
      {"Read RAM", [&] { tab.push_read_ram(); }, 1},
      {"Write RAM", [&] { tab.push_write_ram(); }, 0},
  };
  for (const auto& c : cases) {
    tab.settingsPanel()->selectMmcType(c.mapper);
    skip = visibleLines(*tab.logView()).size();
    dialogs.fileAnswers = QStringList({files.path() + "/chosen"});
    c.command();
    const QString script = app.path() + "/mapper/" + QString::number(c.mapper) + ".nut";
    EXPECT_EQ(newLines(), QStringList({"Not exists script file :", script, "----"})) << c.name;
  }
  EXPECT_TRUE(dialogs.asked.isEmpty());
  expectNothingStarted();
}

TEST_F(TransferCommands, FlashRefusesShortOrForeignFilesWithoutRule) {
  addScript(0);
  const struct {
    const char* name;
    QByteArray bytes;
    const char* message;
  } cases[] = {
      {"empty.nes", QByteArray(), "ROM file length error."},
      {"short.nes", QByteArray("NES\x1A", 4) + QByteArray(6, '\0'), "ROM file length error."},
      {"foreign.nes", QByteArray("NES\x1B", 4) + QByteArray(12, '\0'), "ROM File format not suppor."},
      {"zip.nes", QByteArray("PK\x03\x04", 4) + QByteArray(60, '\0'), "ROM File format not suppor."},
  };
  for (const auto& c : cases) {
    skip = visibleLines(*tab.logView()).size();
    dialogs.fileAnswers << writeFile(c.name, c.bytes);
    tab.push_write_flash();
    EXPECT_EQ(newLines(), QStringList({c.message})) << c.name;
  }
  skip = visibleLines(*tab.logView()).size();
  dialogs.fileAnswers << files.path() + "/does-not-exist.nes";
  tab.push_write_flash();
  EXPECT_EQ(newLines(), QStringList({"ROM file length error."}));
  EXPECT_EQ(tab.settingsPanel()->getMmcType(), 0);
  expectNothingStarted();
}

TEST_F(TransferCommands, FlashSelectsTheHeadersMapperEvenWithoutScript) {
  const struct {
    uint8_t byte6, byte7;
    int mapper;
  } cases[] = {{0x41, 0x00, 4}, {0x10, 0x40, 65}, {0x4F, 0x0F, 4}, {0xF3, 0xFE, 255}, {0x0B, 0x00, 0}};
  for (const auto& c : cases) {
    tab.settingsPanel()->selectMmcType(7);
    skip = visibleLines(*tab.logView()).size();
    dialogs.fileAnswers << writeFile("image.nes", inesHeader(c.byte6, c.byte7) + QByteArray(32768 + 8192, '\0'));
    tab.push_write_flash();
    EXPECT_EQ(tab.settingsPanel()->getMmcType(), c.mapper);
    EXPECT_EQ(tab.settingsPanel()->mmcTypeBox()->currentIndex(), c.mapper);
    const QString script = app.path() + "/mapper/" + QString::number(c.mapper) + ".nut";
    EXPECT_EQ(newLines(), QStringList({"Not exists script file :", script, "----"}));
  }
  expectNothingStarted();
}

TEST_F(TransferCommands, PrepareJobCopiesTheSettingsAsTheyAre) {
  addScript(4);
  Settings& settings = *tab.settingsPanel();
  settings.selectMmcType(4);
  settings.selectPrgSize(131072);
  settings.selectChrSize(131072);
  settings.selectMirType(0);
  settings.selectRamSize(8192);
  settings.storePrgCRC(0xF86D8D8Au);
  settings.adapterBox()->setChecked(true);
  settings.readTwiceBox()->setChecked(true);

  EXPECT_FALSE(tab.prepareJob(QString()));
  ASSERT_TRUE(tab.prepareJob(files.path() + "/game.nes"));
  const FamicomThread& job = *tab.transferWorker();
  EXPECT_EQ(job.filePath, files.path() + "/game.nes");
  EXPECT_EQ(job.scriptPath, app.path() + "/mapper/4.nut");
  EXPECT_EQ(job.mmcType, 4);
  EXPECT_EQ(job.prgSize, 131072);
  EXPECT_EQ(job.chrSize, 131072);
  EXPECT_EQ(job.mirType, 0);
  EXPECT_EQ(job.ramSize, 8192);
  EXPECT_TRUE(job.checkType);
  EXPECT_EQ(job.prgCRC, 0xF86D8D8Au);
  EXPECT_TRUE(job.readTwice);
  expectNothingStarted();
}

TEST_F(TransferCommands, WriteRamRefusesASaveOfAnotherSizeNamingBothSizes) {
  addScript(0);
  tab.settingsPanel()->selectRamSize(8192);
  for (const int size : {2048, 32768}) {
    skip = visibleLines(*tab.logView()).size();
    const QString save = writeFile("game.sav", QByteArray(size, '\x5A'));
    dialogs.fileAnswers << save;
    tab.push_write_ram();
    EXPECT_EQ(newLines(), QStringList({save + " holds " + QString::number(size) +
                                           " bytes, but RAM SIZE is 8192 bytes: choose a save file of that size, or "
                                           "set RAM SIZE to the size of the file.",
                                       "----"}));
  }
  expectNothingStarted();
}

// FLASH names what it erases and what it writes, and a "no" sends nothing.
TEST_F(TransferCommands, FlashAsksBeforeItErasesAndANoStartsNothing) {
  addScript(4);
  const struct {
    uint8_t chrBanks;
    const char* question;
  } cases[] = {
      {1,
       "FLASH erases the PRG and CHR memory of the cartridge in the dumper, then writes this file onto it:\n%1\n"
       "(mapper 4, PRG 32 KB, CHR 8 KB)\n\nWhatever the cartridge holds now is lost. Erase it?"},
      {0,
       "FLASH erases the PRG memory of the cartridge in the dumper, then writes this file onto it:\n%1\n"
       "(mapper 4, PRG 32 KB, no CHR)\n\nWhatever the cartridge holds now is lost. Erase it?"},
  };
  for (const auto& c : cases) {
    QByteArray header = inesHeader(0x41, 0x00);
    header[5] = static_cast<char>(c.chrBanks);
    const QString image = writeFile("image.nes", header + QByteArray(32768 + c.chrBanks * 8192, '\0'));
    skip = visibleLines(*tab.logView()).size();
    dialogs.asked.clear();
    dialogs.fileAnswers << image;
    dialogs.confirmAnswer = false;
    tab.push_write_flash();
    ASSERT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(dialogs.asked[1].kind, "confirm");
    EXPECT_EQ(dialogs.asked[1].caption, "Erase the cartridge?");
    EXPECT_EQ(dialogs.asked[1].folder, QString(c.question).arg(image));  // the question's text
    EXPECT_EQ(newLines(), QStringList({"FLASH not started: nothing was erased.", "----"}));
    expectNothingStarted();
  }
}
