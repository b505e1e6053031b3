// The questions the operations tab asks the user, behind one small interface so
// that tests can answer them without opening a window.
#pragma once

#include <QString>

class QWidget;

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  // An empty name means the user cancelled.
  virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                               const QString& filter) = 0;
  virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                               const QString& filter) = 0;
  // True when the user agrees.
  virtual bool confirm(QWidget* parent, const QString& caption, const QString& question) = 0;
};

// The standard dialogs of the GUI library.
class StandardDialogs : public UserDialogs {
 public:
  QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                       const QString& filter) override;
  QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                       const QString& filter) override;
  bool confirm(QWidget* parent, const QString& caption, const QString& question) override;
};
