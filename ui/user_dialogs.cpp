#include "ui/user_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

QString StandardDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                      const QString& filter, const QString& defaultSuffix) {
  // The static helper has no default suffix, and a name typed without one
  // would be saved without an extension (and checked for replacing under the
  // wrong name).
  QFileDialog dialog(parent, caption, folder, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(defaultSuffix);
  if (dialog.exec() != QDialog::Accepted) return QString();
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.first();
}

QString StandardDialogs::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                      const QString& filter) {
  return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

bool StandardDialogs::confirm(QWidget* parent, const QString& caption, const QString& question) {
  QMessageBox box(QMessageBox::Question, caption, question, QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::No);
  this->question = &box;
  const int answer = box.exec();
  this->question = nullptr;
  return answer == QMessageBox::Yes;
}

void StandardDialogs::withdrawQuestion() {
  if (question) question->done(QMessageBox::No);
}
