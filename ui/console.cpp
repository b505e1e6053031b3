#include "ui/console.h"

#include <QFont>
#include <QPalette>
#include <QTextCursor>

Console::Console(QWidget* parent) : QTextEdit(parent) {
  setReadOnly(true);
  setMinimumWidth(400);
  QPalette colours = palette();
  colours.setColor(QPalette::All, QPalette::Base, QColor(112, 146, 190));
  setPalette(colours);
  setFont(QFont(QString::fromLatin1(kConsoleFontFamily), 9));
}

void Console::appendMessage(const QString& text) {
  append(text);
  QTextCursor end = textCursor();
  end.movePosition(QTextCursor::End);
  setTextCursor(end);
}

void Console::appendSeparator() { appendMessage(QString::fromLatin1(kLogSeparator)); }
