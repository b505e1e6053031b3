// The questions the operations tab asks the user, behind one small interface so
// that tests can answer them without opening a window.
#pragma once

#include <QString>

class QMessageBox;
class QWidget;

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  // An empty name means the user cancelled. A typed name without an extension
  // gets `defaultSuffix` (without the dot) before the dialog checks it.
  virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                               const QString& filter, const QString& defaultSuffix) = 0;
  virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                               const QString& filter) = 0;
  // True when the user agrees.
  virtual bool confirm(QWidget* parent, const QString& caption, const QString& question) = 0;
  // Takes a question that is on screen away again, answered "no"; nothing
  // happens when none is open.
  virtual void withdrawQuestion() = 0;
};

// The standard dialogs of the GUI library.
class StandardDialogs : public UserDialogs {
 public:
  QString saveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                       const QString& defaultSuffix) override;
  QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                       const QString& filter) override;
  bool confirm(QWidget* parent, const QString& caption, const QString& question) override;
  void withdrawQuestion() override;

 private:
  QMessageBox* question = nullptr;  // the one on screen
};
