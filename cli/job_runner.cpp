#include "cli/job_runner.h"

#include <atomic>

#include "cli/output.h"
#include "cli/platform.h"
#include "engine/job_sink.h"
#include "engine/placeholders.h"
#include "engine/transfer_job.h"
#include "engine/translatable.h"

namespace {

// Reached from the interrupt handler: only lock-free atomics.
std::atomic<TransferJob*> runningJob{nullptr};
std::atomic<bool> stopAtFirstPress{false};
std::atomic<int> presses{0};
static_assert(std::atomic<TransferJob*>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the interrupt handler may only touch lock-free atomics");

void onInterrupt() {
  const int count = presses.fetch_add(1) + 1;
  TransferJob* job = runningJob.load();
  if (!job) return;
  job->canceled();
  if (count >= 2 || stopAtFirstPress.load()) job->requestAbort();
}

class OutputSink : public JobSink {
 public:
  OutputSink(Output& out, bool readsOnly) : out_(out), readsOnly_(readsOnly) {}

  void log(const char* context, const std::string& text, const std::string& suffix) override {
    announceInterrupts();
    if (context && *context)
      out_.logged(context, text.c_str(), suffix);
    else
      out_.line(text + suffix);
  }
  // Translated before the places are filled, as the window does it.
  void log_args(const char* context, const std::string& text, const std::vector<std::string>& args) override {
    announceInterrupts();
    out_.line(fill_placeholders(out_.translated(context, text.c_str()), args));
  }
  void progress(int done, int max) override {
    announceInterrupts();
    out_.progress(done, max);
  }
  void finished(int result) override {
    announceInterrupts();
    result_ = result;
  }

  int result() const { return result_; }

  // Says once per press what the press does; called from the job's thread.
  void announceInterrupts() {
    const int count = presses.load();
    for (; announced_ < count; ++announced_) {
      if (readsOnly_) {
        if (announced_ == 0)
          out_.notice(out_.translated(QT_TRANSLATE_NOOP("CommandLine", "Interrupted: the job stops now and writes no file.")));
      } else if (announced_ == 0) {
        out_.notice(out_.translated(QT_TRANSLATE_NOOP(
            "CommandLine",
            "Cancelling: the job stops before its next erase. Press Ctrl-C again to stop at once "
            "(the cartridge may then be left partly written).")));
      } else if (announced_ == 1) {
        out_.notice(out_.translated(QT_TRANSLATE_NOOP(
            "CommandLine", "Stopping now: the cartridge may be left partly written.")));
      }
    }
  }

 private:
  Output& out_;
  bool readsOnly_;
  int announced_ = 0;
  int result_ = 0;
};

}  // namespace

JobOutcome run_job(Output& out, const JobRequest& request, int operation) {
  const bool readsOnly = operation == DumpRom || operation == ReadSram;
  TransferJob job;
  load_job(job, request, operation);
  OutputSink sink(out, readsOnly);
  job.sink = &sink;

  presses.store(0);
  stopAtFirstPress.store(readsOnly);
  runningJob.store(&job);
  watch_interrupts(onInterrupt);
  job.run();
  stop_watching_interrupts();
  runningJob.store(nullptr);
  sink.announceInterrupts();
  out.progressEnded();

  JobOutcome outcome;
  outcome.succeeded = sink.result() == 1;
  outcome.interrupted = presses.load() > 0;
  return outcome;
}
