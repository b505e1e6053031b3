// The "Update" tab: one button that runs the firmware update worker, its log
// and its progress bar.
#pragma once

#include <QString>
#include <QWidget>

class Console;
class QProgressBar;
class QPushButton;
class UpdateThread;

class FirmwareUpdateTab : public QWidget {
  Q_OBJECT

 public:
  explicit FirmwareUpdateTab(QWidget* parent = nullptr);
  ~FirmwareUpdateTab() override;

  Console* logView() const { return log; }
  QProgressBar* progressBar() const { return progress; }
  QPushButton* updateButton() const { return button; }
  UpdateThread* updateWorker() const { return worker; }

 public slots:
  void push_update();
  void info(QString text);
  void setEnabledButtons(bool stan);
  void setProgress(int ile, int max);
  void print_error(int err);

 private:
  Console* log = nullptr;
  QProgressBar* progress = nullptr;
  QPushButton* button = nullptr;
  UpdateThread* worker = nullptr;
};
