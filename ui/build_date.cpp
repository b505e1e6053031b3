#include "ui/build_date.h"

QString buildDateText(const char* compilerDate) {
  QString text = QString::fromLatin1(compilerDate);
  text.replace(QStringLiteral("  "), QStringLiteral(" "));
  return text;
}

QString buildDateText() { return buildDateText(__DATE__); }
