#include "ui/user_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

QString StandardDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                      const QString& filter) {
  return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

QString StandardDialogs::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                      const QString& filter) {
  return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

bool StandardDialogs::confirm(QWidget* parent, const QString& caption, const QString& question) {
  return QMessageBox::question(parent, caption, question, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}
