#include "engine/famicom_thread.h"

#include <QCoreApplication>
#include "engine/core_path_qt.h"

#include "engine/throttled_sink.h"

namespace {

// Runs on the worker thread; the signals reach the GUI as queued calls.
class SignalSink : public JobSink {
 public:
  explicit SignalSink(FamicomThread& thread) : thread_(thread) {}

  void log(const char* context, const std::string& text, const std::string& suffix) override {
    QString line = (context && *context)
                       ? QCoreApplication::translate(context, text.c_str())
                       : QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    line += QString::fromUtf8(suffix.data(), static_cast<int>(suffix.size()));
    emit thread_.log(line);
  }
  void log_args(const char* context, const std::string& text, const std::vector<std::string>& args) override {
    std::vector<std::u16string> wide;
    // Paths and the system's reasons come spelt as the core spells paths.
    for (const std::string& arg : args) wide.push_back(qtPath(arg).toStdU16String());
    emit thread_.log(QString::fromStdU16String(
        fill_placeholders(QCoreApplication::translate(context, text.c_str()).toStdU16String(), wide)));
  }
  void progress(int done, int max) override { emit thread_.set_progress(done, max); }
  void chr_dumped(const uint8_t* chr, size_t size) override {
    emit thread_.chr_dumped(QByteArray(reinterpret_cast<const char*>(chr), static_cast<int>(size)));
  }
  void finished(int result) override { emit thread_.error(result); }

 private:
  FamicomThread& thread_;
};

}  // namespace

FamicomThread::FamicomThread(QObject* parent) : QThread(parent) {}

FamicomThread::~FamicomThread() {
  requestAbort();
  wait();
}

void FamicomThread::requestAbort() { job_.requestAbort(); }

void FamicomThread::canceled() { job_.canceled(); }

void FamicomThread::start(Priority priority) {
  job_.cancelFlag.store(0);
  QThread::start(priority);
}

void FamicomThread::describe(const JobRequest& request) {
  filePath = qtPath(request.filePath);
  scriptPath = qtPath(request.scriptPath);
  mmcType = request.mmcType;
  prgSize = request.prgSize;
  chrSize = request.chrSize;
  ramSize = request.ramSize;
  mirType = request.mirType;
  checkType = request.checkType;
  prgCRC = request.prgCRC;
  readTwice = request.readTwice;
}

void FamicomThread::run() {
  JobRequest request;
  request.filePath = corePath(filePath);
  request.scriptPath = corePath(scriptPath);
  request.mmcType = mmcType;
  request.prgSize = prgSize;
  request.chrSize = chrSize;
  request.ramSize = ramSize;
  request.mirType = mirType;
  request.checkType = checkType;
  request.prgCRC = prgCRC;
  request.readTwice = readTwice;
  load_job(job_, request, operation);
  SignalSink toGui(*this);
  // Every signal is a repaint on the GUI thread; at most 20 a second are enough.
  ThrottledSink sink(toGui);
  job_.sink = &sink;
  job_.run();
  job_.sink = nullptr;
}
