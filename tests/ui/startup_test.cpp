#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTranslator>

#include "ui/console.h"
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

namespace {

const QString kQtTranslations = QLibraryInfo::location(QLibraryInfo::TranslationsPath);

// The font file behind `font` for the first glyph of `text`, told apart by its
// 'head' table (names can come back localised or in lower case).
QByteArray fontDrawing(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  return runs.isEmpty() ? QByteArray() : runs.first().rawFont().fontTable("head");
}

QByteArray fontFile(const QString& family) {
  QFont font(family);
  font.setStyleStrategy(QFont::NoFontMerging);
  return QRawFont::fromFont(font).fontTable("head");
}

// Start-up in `locale` with every translation present; undone on destruction.
class LanguageStart {
 public:
  explicit LanguageStart(const QLocale& locale) : folder(kAllFiles) {
    installed = installInterfaceLanguage(*qApp, translators, folder.path(), kQtTranslations, locale);
  }
  ~LanguageStart() {
    QCoreApplication::removeTranslator(&translators.own);
    QCoreApplication::removeTranslator(&translators.qt);
    for (const QString& family : {QApplication::font().family(), QString::fromLatin1(kConsoleFontFamily)})
      QFont::removeSubstitutions(family);
  }
  QString installed;

 private:
  AppFolder folder;
  InterfaceTranslators translators;
};

QString yesButtonText() {
  QMessageBox box(QMessageBox::Question, "Quit", "?", QMessageBox::Yes | QMessageBox::No);
  return box.button(QMessageBox::Yes)->text();
}

}  // namespace

TEST(Startup, QtsOwnDialogsSpeakTheInterfaceLanguage) {
  const struct {
    QLocale locale;
    const char* yes;
  } cases[] = {
      {QLocale(QLocale::Japanese, QLocale::Japan), "はい"},
      {QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan), "是"},
      {QLocale(QLocale::English, QLocale::UnitedStates), "&Yes"},
  };
  for (const auto& c : cases) {
    const QString catalogue = qtTranslationFor(c.locale);
    if (!catalogue.isEmpty() && !QFileInfo::exists(kQtTranslations + "/" + catalogue + ".qm"))
      GTEST_SKIP() << "Qt's translations (qttranslations5-l10n) are not installed";
    LanguageStart start(c.locale);
    ASSERT_FALSE(start.installed.isEmpty());
    EXPECT_TRUE(yesButtonText().contains(QString::fromUtf8(c.yes))) << yesButtonText().toStdString();
  }
  // Without our own translation the window is English, and so are Qt's dialogs.
  AppFolder onlyEnglish({"vu3_en.qm"});
  InterfaceTranslators translators;
  EXPECT_TRUE(installInterfaceLanguage(*qApp, translators, onlyEnglish.path(), kQtTranslations,
                                       QLocale(QLocale::Japanese, QLocale::Japan))
                  .isEmpty());
  EXPECT_EQ(yesButtonText(), "&Yes");
}

TEST(Startup, JapaneseAndChineseAreDrawnWithTheirOwnFonts) {
  // Characters Japanese and Chinese share, drawn in different shapes.
  const QString shared = QString::fromUtf8("直角");
  int size = 31;  // a size no earlier text used, so no font is reused from the cache
  for (const QLocale& locale : {QLocale(QLocale::Japanese, QLocale::Japan), QLocale(QLocale::Chinese, QLocale::China)}) {
    QByteArray preferred[2];  // proportional, fixed pitch
    for (bool fixedPitch : {false, true}) {
      for (const QString& family : interfaceFontFamiliesFor(locale, fixedPitch)) {
        if (!QFontDatabase().families().contains(family, Qt::CaseInsensitive)) continue;
        preferred[fixedPitch] = fontFile(family);
        break;
      }
    }
    if (preferred[0].isEmpty() || preferred[1].isEmpty()) {
      ADD_FAILURE() << "fonts for " << locale.name().toStdString() << " are missing (setup.sh installs them)";
      continue;
    }
    LanguageStart start(locale);
    ++size;
    QFont interfaceFont = QApplication::font();
    interfaceFont.setPointSize(size);
    EXPECT_EQ(fontDrawing(interfaceFont, shared), preferred[0]) << locale.name().toStdString();
    EXPECT_EQ(fontDrawing(QFont(QString::fromLatin1(kConsoleFontFamily), size), shared), preferred[1])
        << locale.name().toStdString();
  }
}
