// The main window: one dialog holding the "FC", "Update" and "About" tabs.
#pragma once

#include <QDialog>

class FirmwareUpdateTab;
class MainTab;
class QTabWidget;
class TabAbout;

class TabDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TabDialog(QWidget* parent = nullptr);

  MainTab* mainTab() const { return operations; }
  FirmwareUpdateTab* updateTab() const { return update; }
  TabAbout* aboutTab() const { return about; }
  QTabWidget* tabs() const { return tabWidget; }

 protected:
  // Closing while a job runs asks first and stops the job cleanly.
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  // Escape would close a dialog, and with it the log; this window ignores it.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTabWidget* tabWidget = nullptr;
  MainTab* operations = nullptr;
  FirmwareUpdateTab* update = nullptr;
  TabAbout* about = nullptr;
};
