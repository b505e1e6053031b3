// Answers the operations tab's file dialogs and questions from a list, and
// remembers what was asked.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "ui/user_dialogs.h"

class ScriptedDialogs : public UserDialogs {
 public:
  struct Asked {
    QString kind, caption, folder, filter;
  };

  QStringList fileAnswers;  // taken from the front; empty when exhausted
  bool confirmAnswer = false;
  std::function<void()> whileConfirming;  // runs while the question is on screen
  QList<Asked> asked;

  QString saveFileName(QWidget*, const QString& caption, const QString& folder, const QString& filter) override {
    asked.append({"save", caption, folder, filter});
    return next();
  }
  QString openFileName(QWidget*, const QString& caption, const QString& folder, const QString& filter) override {
    asked.append({"open", caption, folder, filter});
    return next();
  }
  bool confirm(QWidget*, const QString& caption, const QString& question) override {
    asked.append({"confirm", caption, question, {}});
    if (whileConfirming) whileConfirming();
    return confirmAnswer;
  }

 private:
  QString next() { return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst(); }
};
