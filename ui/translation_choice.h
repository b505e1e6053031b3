// Which of the three translation files the interface language picks, and
// installing it before any widget is built; with it, Qt's own texts and the
// fonts of that language.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

class QCoreApplication;

// "/vu3_jpn.qm" for Japanese, "/vu3_chs.qm" for Chinese of any script or
// country, "/vu3_en.qm" for every other language.
QString translationFileFor(const QLocale& locale);

// Loads the picked file of `folder` into `translator` and installs it, only if
// that file exists; there is no fallback to another language. Returns the path
// installed, or an empty string when nothing was installed.
QString installTranslation(QCoreApplication& app, QTranslator& translator, const QString& folder,
                           const QLocale& locale);

// Qt's own texts (file dialogs, Yes and No) in the same language as ours:
// "qtbase_ja" for Japanese, "qtbase_zh_CN" for Chinese of any script (our
// Chinese is simplified), nothing for the English interface.
QString qtTranslationFor(const QLocale& locale);

// The fonts that draw the interface language's own letters, in order of
// preference, for proportional text or for the log's fixed-pitch text.
// Japanese and Chinese share most characters but not their shapes, so each
// gets fonts made for it. Empty for the English interface.
QStringList interfaceFontFamiliesFor(const QLocale& locale, bool fixedPitch);

// The translators of the interface language, installed for the life of the
// application.
struct InterfaceTranslators {
  QTranslator own;
  QTranslator qt;
};

// The start-up's language step: our translation for `locale` from `folder`;
// only when that is installed, Qt's own texts from `qtFolder` (Qt's
// translations folder) and the language's fonts as the first choice for the
// application's and the log's text, whatever the system's own font
// preferences are. An English window stays English throughout. Returns the path of our
// translation, or an empty string when none was installed.
QString installInterfaceLanguage(QCoreApplication& app, InterfaceTranslators& translators, const QString& folder,
                                 const QString& qtFolder, const QLocale& locale);
