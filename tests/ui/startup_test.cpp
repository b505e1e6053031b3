#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>

#include "ui/main_tab.h"
#include "ui/settings.h"
#include "ui/tab_dialog.h"
#include "ui/translation_choice.h"

TEST(Startup, LanguagePicksExactlyOneFile) {
  const struct {
    QLocale locale;
    const char* file;
  } cases[] = {
      {QLocale(QLocale::Japanese, QLocale::Japan), "/vu3_jpn.qm"},
      {QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China), "/vu3_chs.qm"},
      {QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan), "/vu3_chs.qm"},
      {QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::HongKong), "/vu3_chs.qm"},
      {QLocale(QLocale::English, QLocale::UnitedStates), "/vu3_en.qm"},
      {QLocale(QLocale::German, QLocale::Germany), "/vu3_en.qm"},
      {QLocale(QLocale::Korean, QLocale::SouthKorea), "/vu3_en.qm"},
      {QLocale::c(), "/vu3_en.qm"},
  };
  for (const auto& c : cases) EXPECT_EQ(translationFileFor(c.locale), c.file) << c.locale.name().toStdString();
}

namespace {

// An application folder holding only the named translation files of the build.
class AppFolder {
 public:
  explicit AppFolder(const QStringList& files) {
    for (const QString& file : files)
      QFile::copy(QCoreApplication::applicationDirPath() + "/" + file, dir.path() + "/" + file);
  }
  QString path() const { return dir.path(); }

 private:
  QTemporaryDir dir;
};

struct StartupResult {
  QString installed;
  QString title, dumpText, settingsTitle, cancelText;
};

// What start-up shows for the system locale `locale`: the window is built after
// the translator is installed, as the tool does.
StartupResult startWith(const QLocale& locale, const AppFolder& folder) {
  const QLocale previous;
  QLocale::setDefault(locale);
  QTranslator translator;
  StartupResult result;
  result.installed = installTranslation(*qApp, translator, folder.path(), QLocale());
  {
    TabDialog window;
    result.title = window.windowTitle();
    result.dumpText = window.mainTab()->dumpButton()->text();
    result.settingsTitle = window.mainTab()->settingsPanel()->title();
    result.cancelText = window.mainTab()->cancelButton()->text();
  }
  QCoreApplication::removeTranslator(&translator);
  QLocale::setDefault(previous);
  return result;
}

const QStringList kAllFiles = {"vu3_chs.qm", "vu3_jpn.qm", "vu3_en.qm"};

}  // namespace

TEST(Startup, JapaneseLocaleShowsJapanese) {
  AppFolder folder(kAllFiles);
  const StartupResult shown = startWith(QLocale(QLocale::Japanese, QLocale::Japan), folder);
  EXPECT_TRUE(shown.installed.endsWith("/vu3_jpn.qm"));
  EXPECT_EQ(shown.dumpText, QString::fromUtf8("ダンプ"));
  EXPECT_EQ(shown.settingsTitle, QString::fromUtf8("設定"));
  EXPECT_TRUE(shown.title.startsWith(QString::fromUtf8("RA Vuzudo 3.0 ビルド - ")));
}

TEST(Startup, ChineseLocalesOfBothScriptsShowSimplifiedChinese) {
  AppFolder folder(kAllFiles);
  for (const QLocale& locale : {QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China),
                                QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan)}) {
    const StartupResult shown = startWith(locale, folder);
    EXPECT_TRUE(shown.installed.endsWith("/vu3_chs.qm")) << locale.name().toStdString();
    EXPECT_EQ(shown.dumpText, QString::fromUtf8("导出"));
    EXPECT_EQ(shown.cancelText, QString::fromUtf8("取消"));
  }
}

TEST(Startup, OtherLanguagesLoadTheEnglishFile) {
  AppFolder folder(kAllFiles);
  const StartupResult shown = startWith(QLocale(QLocale::French, QLocale::France), folder);
  EXPECT_TRUE(shown.installed.endsWith("/vu3_en.qm"));
  EXPECT_EQ(shown.dumpText, "Dump");
}

TEST(Startup, MissingChosenFileMeansBuiltInEnglishWithoutFallback) {
  AppFolder onlyEnglishAndChinese({"vu3_en.qm", "vu3_chs.qm"});
  const StartupResult shown = startWith(QLocale(QLocale::Japanese, QLocale::Japan), onlyEnglishAndChinese);
  EXPECT_TRUE(shown.installed.isEmpty());
  EXPECT_EQ(shown.dumpText, "Dump");
  EXPECT_EQ(shown.settingsTitle, "Settings");
  EXPECT_TRUE(shown.title.startsWith("RA Vuzudo 3.0 build - "));
}

TEST(Startup, EnglishFileShowsCorrectedTexts) {
  AppFolder folder(kAllFiles);
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  QTranslator translator;
  ASSERT_TRUE(installTranslation(*qApp, translator, folder.path(), QLocale()).endsWith("/vu3_en.qm"));
  const struct {
    const char* context;
    const char* source;
    const char* shown;
  } cases[] = {
      {"MainTab", "Find black Cartridge.", "Found a blank cartridge."},
      {"MainTab", "ROM File format not suppor.", "ROM file format not supported (no iNES header)."},
      {"MainTab", "Also maybe it's broken or not insert a cartrigde.",
       "It may also be broken, or no cartridge is inserted."},
      {"FirmwareUpdateTab", "Starting update firmware , pelase wait...", "Starting the firmware update, please wait..."},
      {"FamicomThread", "Unknow operate.", "Unknown operation."},
  };
  for (const auto& c : cases) EXPECT_EQ(QCoreApplication::translate(c.context, c.source), c.shown) << c.source;
  // The dumper not found, from Info or from a job: what happened and where to point the tool.
  for (const char* context : {"MainTab", "FamicomThread"}) {
    const QString shown = QCoreApplication::translate(context, "Can not open RI Duduri.");
    EXPECT_TRUE(shown.startsWith("No dumper volume was found.")) << context;
    EXPECT_TRUE(shown.contains("VU3_DUMPER")) << context;
  }
  QCoreApplication::removeTranslator(&translator);
  QLocale::setDefault(previous);
}
