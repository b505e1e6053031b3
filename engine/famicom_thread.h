// The transfer worker as the GUI sees it: a QThread that runs one TransferJob
// per start() and turns the job's reports into queued signals.
#pragma once

#include <QByteArray>
#include <QString>
#include <QThread>
#include <QtGlobal>

#include "engine/transfer_command.h"
#include "engine/transfer_job.h"

class FamicomThread : public QThread {
  Q_OBJECT

 public:
  explicit FamicomThread(QObject* parent = nullptr);
  ~FamicomThread() override;

  // Job fields, filled by the GUI thread before start() and left alone until
  // error() has been emitted.
  QString filePath;
  QString scriptPath;
  int operation = DumpRom;
  int mmcType = 0;
  int prgSize = 0;
  int chrSize = 0;
  int ramSize = 0;
  int mirType = 0;
  bool checkType = false;
  quint32 prgCRC = 0;
  bool readTwice = false;

  // Fills the job fields above, all but `operation`, from a prepared request.
  void describe(const JobRequest& request);

  // Safe from any thread. For quitting the tool mid-job: the running job's next
  // native call fails, an erase poll stops, the job ends as a failure and writes
  // no result file. Every later job fails as well, so use it only on the way out
  // (then wait()).
  void requestAbort();

  // Clears the cancel request of the previous job, then starts the thread. It
  // hides QThread::start so that a Cancel pressed before run() begins is kept.
  void start(Priority priority = InheritPriority);

 signals:
  void log(QString);
  void set_progress(int ile, int max);
  void error(int err);
  // After a dump that succeeded, just before error(1): the CHR ROM it read
  // (empty when the board has CHR RAM).
  void chr_dumped(QByteArray chr);

 public slots:
  // Cancel button: only an erase poll that is waiting looks at it.
  void canceled();

 protected:
  void run() override;

 private:
  TransferJob job_;
};
