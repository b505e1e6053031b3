// Reads a Console back as the user sees it: one entry per line of text, with
// every horizontal rule shown as "----" (blank lines are left out).
#pragma once

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <ostream>

#include "ui/console.h"

inline QStringList visibleLines(const Console& log) {
  QStringList lines;
  for (QTextBlock block = log.document()->begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
      lines << QStringLiteral("----");
      continue;
    }
    QString text = block.text();
    text.replace(QChar(QChar::LineSeparator), QChar('\n'));
    for (const QString& part : text.split('\n'))
      if (!part.isEmpty()) lines << part;
  }
  return lines;
}

// The lines appended after the first `skip` ones.
inline QStringList linesAfter(const Console& log, int skip) { return visibleLines(log).mid(skip); }

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
