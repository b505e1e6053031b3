// The firmware update worker. The dumper's firmware takes no update from the
// tool, so the run reports success at once without any device traffic.
#pragma once

#include <QString>
#include <QThread>

class UpdateThread : public QThread {
  Q_OBJECT

 public:
  using QThread::QThread;

 signals:
  void log(QString);
  void set_progress(int ile, int max);
  void error(int err);

 protected:
  void run() override;
};
