// The real main window driven like a user would, against the virtual dumper and
// the shipped mapper scripts: Info, Dump, Read RAM / Write RAM, FLASH, Cancel
// and quitting in the middle of a job.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <vector>

#include "common/crc32.h"
#include "device/channel.h"
#include "device/platform.h"
#include "engine/famicom_thread.h"
#include "engine/viewed_image.h"
#include "log_reader.h"
#include "scripted_dialogs.h"
#include "ui/main_tab.h"
#include "ui/settings.h"
#include "ui/tab_dialog.h"
#include "ui/tile_sheet_view.h"
#include "virtual_dumper_fixture.h"

namespace {

QByteArray bytesOf(const std::vector<uint8_t>& v) {
  return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<int>(v.size()));
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QString hex(uint32_t value) { return QString::number(value, 16); }

class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    window.show();
    tab().setUserDialogs(&dialogs);
    ASSERT_TRUE(QFile::exists(tab().scriptPathFor(0))) << "mapper scripts are copied beside the tests";
    // Every log line the worker delivers, with the command buttons' state at that moment.
    QObject::connect(tab().transferWorker(), &FamicomThread::log, &tab(), [this](const QString& line) {
      workerLines << line;
      busyDuringWorkerLines = busyDuringWorkerLines && !tab().dumpButton()->isEnabled() &&
                              tab().cancelButton()->isEnabled();
    });
  }

  MainTab& tab() { return *window.mainTab(); }
  Settings& settings() { return *tab().settingsPanel(); }
  QStringList newLines() const { return linesAfter(*window.mainTab()->logView(), skip); }
  void markLog() { skip = visibleLines(*tab().logView()).size(); }

  // Lets the job run to its end and delivers its queued signals.
  void finishJob() {
    tab().transferWorker()->wait();
    QCoreApplication::processEvents();
  }

  // Delivers the worker's signals until it has logged `line`; false if the job ended without it.
  bool waitForWorkerLine(const QString& line) {
    while (!workerLines.contains(line)) {
      const bool ended = tab().transferWorker()->isFinished();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      if (ended) return workerLines.contains(line);
      QThread::msleep(5);
    }
    return true;
  }

  void expectBusy() {
    EXPECT_TRUE(tab().transferWorker()->isRunning() || tab().transferWorker()->isFinished());
    for (QPushButton* b : {tab().infoButton(), tab().dumpButton(), tab().readRamButton(), tab().flashButton(),
                           tab().writeRamButton()})
      EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(tab().cancelButton()->isEnabled());
  }

  void expectIdle() {
    EXPECT_TRUE(tab().dumpButton()->isEnabled());
    EXPECT_FALSE(tab().cancelButton()->isEnabled());
  }

  PluggedDumper plugged;
  QTemporaryDir files;
  ScriptedDialogs dialogs;
  TabDialog window;
  QStringList workerLines;
  bool busyDuringWorkerLines = true;
  int skip = 0;
};

}  // namespace

TEST_F(Window, InfoThenDumpWritesTheCartridgeImage) {
  // A cartridge that identifies as Donkey Kong (Japan): NROM, 16 KB PRG, 8 KB CHR.
  sim::TestRomSpec shape;
  shape.prg_kb = 16;
  shape.chr_kb = 8;
  std::vector<uint8_t> nes = sim::make_test_rom(shape);
  ASSERT_TRUE(sim::forge_last_prg_bank_crc(nes, 0xA121D339u));
  ASSERT_TRUE(plugged.insert(nes));

  tab().infoButton()->click();
  EXPECT_EQ(settings().getMmcType(), 0);
  EXPECT_EQ(settings().getPrgSize(), 16384);
  EXPECT_EQ(settings().getChrSize(), 8192);
  EXPECT_EQ(settings().getMirType(), 1);

  const QString out = files.path() + "/dk.nes";
  dialogs.fileAnswers << out;
  markLog();
  tab().dumpButton()->click();
  expectBusy();
  // A change while the job runs is for later jobs only.
  settings().selectPrgSize(32768);
  settings().selectChrSize(0);
  finishJob();

  const QStringList lines = newLines();
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines[0], "Reading data from ROM to file:");
  EXPECT_EQ(lines[1], out);
  QStringList workerShown;  // the worker's lines as the log shows them
  for (const QString& line : workerLines)
    for (const QString& part : line.split('\n'))
      if (!part.isEmpty()) workerShown << part;
  EXPECT_EQ(lines.mid(2, workerShown.size()), workerShown) << "the start line comes before any worker line";
  const std::vector<uint8_t> prg(nes.begin() + 16, nes.begin() + 16 + 16384);
  const std::vector<uint8_t> chr(nes.begin() + 16 + 16384, nes.end());
  EXPECT_TRUE(workerLines.contains("PRG CRC: 0x" + hex(crc32(prg.data(), prg.size()))));
  EXPECT_TRUE(workerLines.contains("CHR CRC: 0x" + hex(crc32(chr.data(), chr.size()))));
  EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({">Success!", "----"}));
  EXPECT_TRUE(busyDuringWorkerLines);
  expectIdle();

  // Header: 1 PRG unit, 1 CHR unit, mapper 0, horizontal mirroring, no battery.
  QByteArray expected("NES\x1A\x01\x01", 6);
  expected.append(QByteArray(10, '\0'));
  expected.append(bytesOf(prg)).append(bytesOf(chr));
  EXPECT_EQ(readFile(out), expected);
}

TEST_F(Window, DumpShowsItsTileSheetAndSaveAsPngWritesIt) {
  sim::TestRomSpec shape;
  shape.mapper = 1;
  shape.prg_kb = 128;
  shape.chr_kb = 16;
  std::vector<uint8_t> nes = sim::make_test_rom(shape);
  // A recognisable tile: the first one all value 3.
  std::fill(nes.begin() + 16 + 131072, nes.begin() + 16 + 131072 + 16, 0xFF);
  ASSERT_TRUE(plugged.insert(nes));
  settings().selectMmcType(1);
  settings().selectPrgSize(131072);
  settings().selectChrSize(16384);
  TileSheetView& view = *tab().tileSheetView();
  EXPECT_FALSE(view.isVisible());

  dialogs.fileAnswers << files.path() + "/game.nes";
  tab().dumpButton()->click();
  finishJob();
  ASSERT_EQ(newLines().mid(newLines().size() - 2), QStringList({">Success!", "----"}));
  ASSERT_TRUE(view.isVisible());
  EXPECT_TRUE(view.windowTitle().endsWith("game.nes"));
  const std::vector<uint8_t> chr(nes.begin() + 16 + 131072, nes.end());
  const RgbaImage expected = draw_tile_sheet(chr, default_palette());
  const QImage sheet = view.sheet();
  ASSERT_EQ(sheet.size(), QSize(256, 256));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(sheet.constBits()), static_cast<int>(sheet.sizeInBytes())),
            QByteArray(reinterpret_cast<const char*>(expected.pixels.data()), static_cast<int>(expected.pixels.size())));
  EXPECT_EQ(sheet.pixelColor(7, 7), QColor(Qt::white));

  const QString png = files.path() + "/game.png";
  dialogs.fileAnswers << png;
  markLog();
  view.saveButton()->click();
  EXPECT_EQ(newLines(), QStringList({"Tile sheet saved: " + png + " (256 x 256 pixels)", "----"}));
  EXPECT_EQ(QImage(png, "PNG").convertToFormat(QImage::Format_RGBA8888), sheet);
}

TEST_F(Window, SaveMemoryRoundTrip) {
  sim::TestRomSpec shape;
  shape.mapper = 1;
  shape.prg_kb = 128;
  shape.chr_kb = 0;
  shape.battery = true;
  ASSERT_TRUE(plugged.insert(sim::make_test_rom(shape)));
  std::vector<uint8_t>& ram = plugged.dumper.board()->prg_ram();
  ASSERT_EQ(ram.size(), 8192u);
  for (size_t i = 0; i < ram.size(); ++i) ram[i] = static_cast<uint8_t>(i * 7 + 3);
  const QByteArray saved = bytesOf(ram);

  settings().selectMmcType(1);
  settings().selectRamSize(8192);
  const QString savePath = files.path() + "/game.sav";
  dialogs.fileAnswers << savePath;
  markLog();
  tab().readRamButton()->click();
  expectBusy();
  finishJob();
  EXPECT_EQ(newLines().mid(0, 2), QStringList({"Reading save to file:", savePath}));
  EXPECT_EQ(newLines().mid(newLines().size() - 2), QStringList({">Success!", "----"}));
  EXPECT_EQ(readFile(savePath), saved);

  QByteArray changed = saved;
  for (char& byte : changed) byte = static_cast<char>(~byte);
  writeFile(savePath, changed);
  dialogs.fileAnswers << savePath;
  markLog();
  tab().writeRamButton()->click();
  finishJob();
  EXPECT_EQ(newLines().mid(0, 2), QStringList({"Writing save to cartridge from file:", savePath}));
  EXPECT_EQ(newLines().last(), "----");
  EXPECT_EQ(bytesOf(plugged.dumper.prg_ram()), changed);
  expectIdle();
}

TEST_F(Window, FlashProgramsAWriteableCartridge) {
  sim::CartridgeOptions flashCart;
  flashCart.writeable = true;
  flashCart.blank = true;
  sim::TestRomSpec blankShape;
  blankShape.mapper = 0;
  blankShape.prg_kb = 32;
  blankShape.chr_kb = 8;
  ASSERT_TRUE(plugged.insert(sim::make_test_rom(blankShape), flashCart));

  sim::TestRomSpec imageShape = blankShape;
  imageShape.pattern = 0x5C;
  const std::vector<uint8_t> image = sim::make_test_rom(imageShape);
  const QString path = files.path() + "/homebrew.nes";
  writeFile(path, bytesOf(image));

  settings().selectMmcType(4);  // the file's header decides
  dialogs.fileAnswers << path;
  dialogs.confirmAnswer = true;  // erase it
  markLog();
  tab().flashButton()->click();
  ASSERT_EQ(dialogs.asked.size(), 2);
  EXPECT_EQ(dialogs.asked[1].kind, "confirm");
  EXPECT_TRUE(dialogs.asked[1].folder.contains("(mapper 0, PRG 32 KB, CHR 8 KB)"));
  EXPECT_EQ(settings().getMmcType(), 0);
  expectBusy();
  finishJob();

  EXPECT_EQ(newLines().mid(0, 2), QStringList({"Writing rom to cartridge from file:", path}));
  EXPECT_EQ(newLines().mid(newLines().size() - 2), QStringList({">Success!", "----"}));
  EXPECT_EQ(bytesOf(plugged.dumper.prg()), bytesOf(image).mid(16, 32768));
  EXPECT_EQ(bytesOf(plugged.dumper.chr()), bytesOf(image).mid(16 + 32768));
  expectIdle();
}

// A flash whose erase never finishes keeps the job in its erase wait: the one
// place where Cancel and quitting are looked at.
class SlowErase : public Window {
 protected:
  void startFlash() {
    sim::CartridgeOptions flashCart;
    flashCart.writeable = true;
    flashCart.erase_ms = 3600 * 1000;
    sim::TestRomSpec shape;
    ASSERT_TRUE(plugged.insert(sim::make_test_rom(shape), flashCart));
    const QString path = files.path() + "/image.nes";
    writeFile(path, bytesOf(sim::make_test_rom(shape)));
    dialogs.fileAnswers << path;
    dialogs.confirmAnswer = true;  // the erase question
    tab().flashButton()->click();
    ASSERT_TRUE(tab().transferWorker()->isRunning());
  }
};

TEST_F(SlowErase, CancelEndsTheEraseWaitAsAFailure) {
  startFlash();
  markLog();
  // A job clears the cancel request when it starts; press Cancel once it waits for the erase.
  ASSERT_TRUE(waitForWorkerLine("Start erase PRG..."));
  tab().cancelButton()->click();
  finishJob();
  EXPECT_FALSE(workerLines.contains("Erase PRG finish."));
  EXPECT_EQ(newLines().mid(newLines().size() - 2), QStringList({">Operation failure.", "----"}));
  expectIdle();
}

TEST_F(SlowErase, QuittingMidJobAsksAndStopsTheJobOnlyWhenConfirmed) {
  startFlash();
  dialogs.confirmAnswer = false;
  window.close();
  ASSERT_EQ(dialogs.asked.last().kind, "confirm");
  EXPECT_TRUE(dialogs.asked.last().folder.contains("cartridge"));  // the question names the risk
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(tab().transferWorker()->isRunning());

  dialogs.confirmAnswer = true;
  window.close();
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(tab().transferWorker()->isRunning());
  QCoreApplication::processEvents();
  EXPECT_FALSE(workerLines.contains("Erase PRG finish."));
}

TEST_F(Window, QuittingWhenIdleAsksNothing) {
  window.close();
  EXPECT_TRUE(dialogs.asked.isEmpty());
  EXPECT_FALSE(window.isVisible());
}

// Holds every read of the data window until it is opened, so that a dump is
// certainly in the middle of its transfer when the window closes.
class GatedWindowReads : public VolumePlatform {
 public:
  explicit GatedWindowReads(VolumePlatform& inner) : inner(inner) {}
  std::vector<VolumeInfo> volumes() override { return inner.volumes(); }
  std::string file_path(const std::string& root, const char* name) override { return inner.file_path(root, name); }
  long read_uncached(const std::string& path, void* dst, size_t length, uint64_t offset) override {
    if (path.find(kDataWindowFile) != std::string::npos) {
      held.store(true);
      while (!open.load()) QThread::msleep(1);
    }
    return inner.read_uncached(path, dst, length, offset);
  }
  long write_file(const std::string& path, const void* src, size_t length) override {
    return inner.write_file(path, src, length);
  }

  std::atomic<bool> open{false};
  std::atomic<bool> held{false};

 private:
  VolumePlatform& inner;
};

TEST_F(Window, QuittingMidDumpKeepsAnExistingFileAndLeavesNothingElse) {
  sim::TestRomSpec shape;
  ASSERT_TRUE(plugged.insert(sim::make_test_rom(shape)));
  settings().selectPrgSize(32768);
  settings().selectChrSize(8192);
  const QString out = files.path() + "/game.nes";
  writeFile(out, "an earlier dump");

  GatedWindowReads gate(plugged.volume);
  set_volume_platform(&gate);
  dialogs.fileAnswers << out;
  dialogs.confirmAnswer = true;
  dialogs.whileConfirming = [&] { gate.open.store(true); };
  tab().dumpButton()->click();
  while (!gate.held.load()) QThread::msleep(1);

  window.close();
  set_volume_platform(&plugged.volume);
  ASSERT_FALSE(dialogs.asked.isEmpty());
  EXPECT_EQ(dialogs.asked.last().kind, "confirm");
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(tab().transferWorker()->isRunning());
  EXPECT_EQ(readFile(out), QByteArray("an earlier dump"));
  EXPECT_EQ(QDir(files.path()).entryList(QDir::Files), QStringList({"game.nes"})) << "no temporary file left";
  QCoreApplication::processEvents();
  EXPECT_FALSE(workerLines.join('|').contains("PRG CRC"));
}

TEST_F(Window, AJobThatEndsWhileQuitIsAskedTakesTheQuestionAway) {
  sim::TestRomSpec shape;
  ASSERT_TRUE(plugged.insert(sim::make_test_rom(shape)));
  settings().selectPrgSize(32768);
  settings().selectChrSize(8192);
  GatedWindowReads gate(plugged.volume);
  set_volume_platform(&gate);
  dialogs.fileAnswers << files.path() + "/game.nes";
  dialogs.confirmAnswer = true;  // would quit, were the question still open
  dialogs.whileConfirming = [&] {
    gate.open.store(true);
    // The question stays on screen while the job ends and its result arrives.
    for (int waited = 0; !dialogs.withdrawn && waited < 30000; waited += 5) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      QThread::msleep(5);
    }
  };
  tab().dumpButton()->click();
  while (!gate.held.load()) QThread::msleep(1);

  markLog();
  window.close();
  set_volume_platform(&plugged.volume);
  EXPECT_TRUE(dialogs.withdrawn);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(newLines().mid(newLines().size() - 2), QStringList({">Success!", "----"}));
  expectIdle();
}

// A script that never comes to an end, in any job, is stopped when the user
// quits: the window closes at once.
TEST_F(Window, QuittingStopsAScriptThatNeverEnds) {
  QTemporaryDir app;
  ASSERT_TRUE(QDir(app.path()).mkpath("mapper"));
  writeFile(app.path() + "/mapper/0.nut",
            "function cpu_dump(d, s, c) { while (true) { try { while (true) {} } catch (e) {} } }\n");
  tab().setApplicationFolder(app.path());
  ASSERT_TRUE(plugged.insert(sim::make_test_rom(sim::TestRomSpec{})));
  settings().selectMmcType(0);
  dialogs.fileAnswers << files.path() + "/never.nes";
  dialogs.confirmAnswer = true;
  tab().dumpButton()->click();
  ASSERT_TRUE(waitForWorkerLine("Start dump PRG..."));

  window.close();
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(tab().transferWorker()->isRunning());
  EXPECT_FALSE(QFile::exists(files.path() + "/never.nes"));
}

// A job stuck inside the device itself cannot be stopped by the tool: quitting
// waits a few seconds for it, then the window closes anyway.
TEST_F(Window, QuittingDoesNotWaitForAJobStuckInTheDevice) {
  ASSERT_TRUE(plugged.insert(sim::make_test_rom(sim::TestRomSpec{})));
  settings().selectPrgSize(32768);
  settings().selectChrSize(8192);
  GatedWindowReads gate(plugged.volume);
  set_volume_platform(&gate);
  const QString out = files.path() + "/stuck.nes";
  dialogs.fileAnswers << out;
  dialogs.confirmAnswer = true;
  tab().dumpButton()->click();
  while (!gate.held.load()) QThread::msleep(1);

  window.close();
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(tab().transferWorker()->isRunning()) << "still held in the device";

  gate.open.store(true);
  finishJob();
  set_volume_platform(&plugged.volume);
  EXPECT_FALSE(QFile::exists(out)) << "a job told to stop writes no file";
  EXPECT_FALSE(workerLines.join('|').contains("PRG CRC"));
}
