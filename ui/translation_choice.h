// Which of the three translation files the interface language picks, and
// installing it before any widget is built.
#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;
class QTranslator;

// "/vu3_jpn.qm" for Japanese, "/vu3_chs.qm" for Chinese of any script or
// country, "/vu3_en.qm" for every other language.
QString translationFileFor(const QLocale& locale);

// Loads the picked file of `folder` into `translator` and installs it, only if
// that file exists; there is no fallback to another language. Returns the path
// installed, or an empty string when nothing was installed.
QString installTranslation(QCoreApplication& app, QTranslator& translator, const QString& folder,
                           const QLocale& locale);
