#include "ui/translation_choice.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTranslator>

#include "engine/app_data.h"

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
