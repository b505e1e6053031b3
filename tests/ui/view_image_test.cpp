// "View image…" and the tile sheet window: a ROM image's checks in the log,
// its CHR on screen in the chosen palette and zoom, "Save as PNG", and the
// files it refuses.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <random>

#include "engine/palettes.h"
#include "log_reader.h"
#include "scripted_dialogs.h"
#include "ui/main_tab.h"
#include "ui/tile_sheet_view.h"

namespace {

constexpr int kPrgSize = 32768;

// An NROM image: PRG made of two equal 16 KB halves (so it gets a warning),
// CHR with tile 0 all value 3 and tile 1 all value 1, the rest 0.
QByteArray image(int chrSize, bool equalHalves) {
  QByteArray bytes("NES\x1A", 4);
  bytes.append(char(kPrgSize / 16384)).append(char(chrSize / 8192)).append(QByteArray(10, '\0'));
  std::mt19937 random(5);
  QByteArray half;
  for (int i = 0; i < kPrgSize / 2; ++i) half.append(static_cast<char>(random()));
  QByteArray other;
  for (int i = 0; i < kPrgSize / 2; ++i) other.append(static_cast<char>(random()));
  bytes.append(half).append(equalHalves ? half : other);
  QByteArray chr(chrSize, '\0');
  if (chrSize > 0) {
    for (int i = 0; i < 16; ++i) chr[i] = '\xFF';
    for (int i = 16; i < 24; ++i) chr[i] = '\xFF';
  }
  return bytes.append(chr);
}

QColor paletteColour(const char* name, int value) {
  const Rgba c = find_palette(name)->colours[value];
  return QColor(c.r, c.g, c.b, c.a);
}

class ViewImage : public ::testing::Test {
 protected:
  void SetUp() override {
    tab.setUserDialogs(&dialogs);
    skip = visibleLines(*tab.logView()).size();
  }

  QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = files.path() + "/" + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  QStringList newLines() {
    const QStringList lines = linesAfter(*tab.logView(), skip);
    skip = visibleLines(*tab.logView()).size();
    return lines;
  }

  void view(const QString& path) {
    dialogs.fileAnswers << path;
    tab.viewImageButton()->click();
  }

  QTemporaryDir files;
  ScriptedDialogs dialogs;
  MainTab tab;
  int skip = 0;
};

}  // namespace

TEST_F(ViewImage, ShowsTheChrAndLogsTheChecks) {
  const QString path = writeFile("halves.nes", image(8192, true));
  view(path);
  EXPECT_EQ(dialogs.asked.last().caption, "View ROM image...");
  EXPECT_EQ(dialogs.asked.last().filter, "FC/NES ROM Files (*.nes)");
  EXPECT_EQ(newLines(), QStringList({"Viewing image:", path,
                                     "Warning: PRG's second half repeats its first: the cartridge may have 16 KB, "
                                     "not 32 KB",
                                     "----"}));

  TileSheetView& sheetView = *tab.tileSheetView();
  EXPECT_TRUE(sheetView.isVisible());
  EXPECT_TRUE(sheetView.windowTitle().endsWith("halves.nes"));
  EXPECT_TRUE(sheetView.note().isEmpty());
  EXPECT_TRUE(sheetView.saveButton()->isEnabled());
  QImage sheet = sheetView.sheet();
  ASSERT_EQ(sheet.size(), QSize(256, 128));
  EXPECT_EQ(sheet.pixelColor(0, 0), paletteColour("grey", 3));
  EXPECT_EQ(sheet.pixelColor(8, 0), paletteColour("grey", 1));
  EXPECT_EQ(sheet.pixelColor(16, 0), paletteColour("grey", 0));

  // Another palette draws the same tiles in its colours; the zoom enlarges them.
  sheetView.paletteBox()->setCurrentIndex(sheetView.paletteBox()->findData("green"));
  sheet = sheetView.sheet();
  EXPECT_EQ(sheet.pixelColor(0, 0), paletteColour("green", 3));
  EXPECT_EQ(sheet.pixelColor(8, 0), paletteColour("green", 1));
  sheetView.zoomBox()->setCurrentIndex(sheetView.zoomBox()->findData(3));
  QWidget* canvas = sheetView.findChild<QScrollArea*>()->widget();
  EXPECT_EQ(canvas->size(), QSize(768, 384));
  const QImage shown = canvas->grab().toImage();
  EXPECT_EQ(shown.pixelColor(23, 23), paletteColour("green", 3)) << "tile 0 drawn three times its size";
  EXPECT_EQ(shown.pixelColor(24, 0), paletteColour("green", 1));
}

TEST_F(ViewImage, ChrRamHasNothingToShow) {
  view(writeFile("chr-ram.nes", image(0, false)));
  const QStringList lines = newLines();
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[2], "The image shows no repeated half and no blank 8 KB unit.");
  TileSheetView& sheetView = *tab.tileSheetView();
  EXPECT_TRUE(sheetView.isVisible());
  EXPECT_TRUE(sheetView.sheet().isNull());
  EXPECT_EQ(sheetView.note(), "This board has CHR RAM: its graphics live in PRG, so there is no tile sheet to show.");
  EXPECT_FALSE(sheetView.saveButton()->isEnabled());
}

TEST_F(ViewImage, FilesThatCannotBeViewed) {
  const QString missing = files.path() + "/missing.nes";
  const struct {
    const char* name;
    QString path;
    QStringList lines;
  } cases[] = {
      {"cancelled", QString(), {}},
      {"missing", missing, {"Could not read " + missing + ": No such file or directory", "----"}},
      {"not iNES", writeFile("text.nes", "hello, world"), {"ROM File format not suppor.", "----"}},
      {"shorter than its header", writeFile("short.nes", image(8192, false).left(20000)),
       {"ROM file length error.", "----"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view(c.path);
    EXPECT_EQ(newLines(), c.lines);
    EXPECT_FALSE(tab.tileSheetView()->isVisible());
  }
}

TEST_F(ViewImage, SaveAsPngWritesTheSheetShown) {
  view(writeFile("game.nes", image(16384, false)));
  newLines();
  TileSheetView& sheetView = *tab.tileSheetView();
  sheetView.paletteBox()->setCurrentIndex(sheetView.paletteBox()->findData("nes"));

  // The dialog gives a name typed without an extension ".png".
  const QString saved = files.path() + "/sheet.png";
  dialogs.fileAnswers << saved;
  sheetView.saveButton()->click();
  EXPECT_EQ(dialogs.asked.last().caption, "Save tile sheet as...");
  EXPECT_EQ(dialogs.asked.last().filter, "PNG image (*.png)");
  EXPECT_EQ(dialogs.asked.last().suffix, "png");
  EXPECT_EQ(newLines(), QStringList({"Tile sheet saved: " + saved + " (256 x 256 pixels)", "----"}));
  QImage written(saved, "PNG");
  ASSERT_FALSE(written.isNull());
  EXPECT_EQ(written.convertToFormat(QImage::Format_RGBA8888), sheetView.sheet());

  const QString nowhere = files.path() + "/no-such-folder/sheet.png";
  dialogs.fileAnswers << nowhere;
  sheetView.saveButton()->click();
  EXPECT_EQ(newLines(),
            QStringList({"The tile sheet could not be saved as " + nowhere + ": No such file or directory", "----"}));

  // A cancelled dialog writes and logs nothing.
  sheetView.saveButton()->click();
  EXPECT_EQ(newLines(), QStringList());
}
