#include "ui/translation_choice.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTranslator>

QString translationFileFor(const QLocale& locale) {
  switch (locale.language()) {
    case QLocale::Japanese:
      return QStringLiteral("/vu3_jpn.qm");
    case QLocale::Chinese:
      return QStringLiteral("/vu3_chs.qm");
    default:
      return QStringLiteral("/vu3_en.qm");
  }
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
