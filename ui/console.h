// The log view of the operations and update tabs: it only grows, and every
// append scrolls to the newest line.
#pragma once

#include <QTextEdit>

class Console : public QTextEdit {
 public:
  explicit Console(QWidget* parent = nullptr);

  // Text that looks like markup (the separator) is inserted as HTML, other
  // text as plain text in which a line break starts a new line.
  void appendMessage(const QString& text);
  void appendSeparator();

 private:
  void loadFallbackFonts();
};

// The log's font family; the start-up adds the interface language's fonts
// behind it for the letters it lacks.
inline const char* const kConsoleFontFamily = "Courier";

// Closes a block of messages that belongs to one command.
inline const char* const kLogSeparator = "<hr><br>";
