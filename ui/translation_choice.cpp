#include "ui/translation_choice.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QTranslator>

#include "engine/app_data.h"
#include "ui/console.h"

QString translationFileFor(const QLocale& locale) {
  // The same choice as the command line's, made from the locale's language code.
  return QStringLiteral("/") + QString::fromStdString(translation_file_for_language(locale.name().toStdString()));
}

QString installTranslation(QCoreApplication& app, QTranslator& translator, const QString& folder,
                           const QLocale& locale) {
  const QString path = folder + translationFileFor(locale);
  if (!QFileInfo::exists(path)) return QString();
  // A file that exists but does not load leaves the translator empty: English texts.
  (void)translator.load(path);
  app.installTranslator(&translator);
  return path;
}

QString qtTranslationFor(const QLocale& locale) {
  switch (locale.language()) {
    case QLocale::Japanese:
      return QStringLiteral("qtbase_ja");
    case QLocale::Chinese:
      return QStringLiteral("qtbase_zh_CN");
    default:
      return QString();
  }
}

QStringList interfaceFontFamiliesFor(const QLocale& locale, bool fixedPitch) {
  switch (locale.language()) {
    case QLocale::Japanese:
      if (fixedPitch) return {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP")};
      return {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic")};
    case QLocale::Chinese:
      if (fixedPitch) return {QStringLiteral("WenQuanYi Micro Hei Mono"), QStringLiteral("Noto Sans Mono CJK SC")};
      return {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")};
    default:
      return {};
  }
}

namespace {

void installQtTranslation(QCoreApplication& app, QTranslator& translator, const QString& folder,
                          const QLocale& locale) {
  const QString name = qtTranslationFor(locale);
  if (!name.isEmpty() && translator.load(name, folder)) app.installTranslator(&translator);
}

// A substitute is tried before the system's own fallback: for the letters the
// family lacks, or for all text when the family is only an alias (as the
// usual "Sans Serif" is).
void preferFonts(const QString& family, const QStringList& fonts) {
  if (!fonts.isEmpty()) QFont::insertSubstitutions(family, fonts);
}

}  // namespace

QString installInterfaceLanguage(QCoreApplication& app, InterfaceTranslators& translators, const QString& folder,
                                 const QString& qtFolder, const QLocale& locale) {
  const QString installed = installTranslation(app, translators.own, folder, locale);
  if (installed.isEmpty()) return installed;
  installQtTranslation(app, translators.qt, qtFolder, locale);
  preferFonts(QApplication::font().family(), interfaceFontFamiliesFor(locale, false));
  preferFonts(QString::fromLatin1(kConsoleFontFamily), interfaceFontFamiliesFor(locale, true));
  return installed;
}
