#include "ui/console.h"

#include <QFont>
#include <QPalette>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>

Console::Console(QWidget* parent) : QTextEdit(parent) {
  setReadOnly(true);
  setMinimumWidth(400);
  QPalette colours = palette();
  colours.setColor(QPalette::All, QPalette::Base, QColor(112, 146, 190));
  setPalette(colours);
  setFont(QFont(QString::fromLatin1(kConsoleFontFamily), 9));
  QTimer::singleShot(0, this, &Console::loadFallbackFonts);
}

void Console::loadFallbackFonts() {
  // The log shows Japanese titles and publishers from the cartridge database.
  // The first text in a script the log's font lacks makes Qt search the
  // system's fonts for one that has it and load it: milliseconds, or far
  // more with many fonts installed. Laying out a sample once the window is
  // up keeps that wait out of both the start-up and the first Info; the
  // fonts found stay cached for this font.
  QTextLayout sample(QString::fromUtf8("ひらがな カタカナ 漢字"), font());
  sample.beginLayout();
  sample.createLine();
  sample.endLayout();
}

void Console::appendMessage(const QString& text) {
  append(text);
  QTextCursor end = textCursor();
  end.movePosition(QTextCursor::End);
  setTextCursor(end);
}

void Console::appendSeparator() { appendMessage(QString::fromLatin1(kLogSeparator)); }
