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
    QString kind, caption, folder, filter, suffix;
  };

  QStringList fileAnswers;  // taken from the front; empty when exhausted
  bool confirmAnswer = false;
  std::function<void()> whileConfirming;  // runs while the question is on screen
  bool withdrawn = false;                  // the open question was taken away
  QList<Asked> asked;

  QString saveFileName(QWidget*, const QString& caption, const QString& folder, const QString& filter,
                       const QString& suffix) override {
    asked.append({"save", caption, folder, filter, suffix});
    return next();
  }
  QString openFileName(QWidget*, const QString& caption, const QString& folder, const QString& filter) override {
    asked.append({"open", caption, folder, filter, {}});
    return next();
  }
  bool confirm(QWidget*, const QString& caption, const QString& question) override {
    asked.append({"confirm", caption, question, {}, {}});
    questionOpen = true;
    withdrawn = false;
    if (whileConfirming) whileConfirming();
    questionOpen = false;
    return withdrawn ? false : confirmAnswer;
  }
  void withdrawQuestion() override {
    if (questionOpen) withdrawn = true;
  }

 private:
  bool questionOpen = false;
  QString next() { return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst(); }
};
