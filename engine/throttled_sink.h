// A JobSink in front of another that passes progress on at most once per
// interval. A job reports progress after every read and write, hundreds of
// times a second on a fast dumper; a window that repaints for each of them
// spends more time drawing than the job spends moving bytes.
#pragma once

#include <chrono>
#include <functional>

#include "engine/job_sink.h"

class ThrottledSink : public JobSink {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kDefaultInterval{50};

  explicit ThrottledSink(JobSink& target, std::chrono::milliseconds interval = kDefaultInterval,
                         std::function<Clock::time_point()> now = &Clock::now);

  // Held back when the last report passed on is younger than the interval;
  // a finished range (done == max) or a new maximum always goes through.
  void progress(int done, int max) override;
  // A report held back is passed on first, so the bar stands where the job
  // was when the line was written.
  void log(const char* context, const std::string& text, const std::string& suffix) override;
  // Passed on with its places still open: the target translates before it fills them.
  void log_args(const char* context, const std::string& text, const std::vector<std::string>& args) override;
  // The dumped CHR goes on to the window's tile sheet.
  void chr_dumped(const uint8_t* chr, size_t size) override;
  void finished(int result) override;

 private:
  void flush();

  JobSink& target_;
  std::chrono::milliseconds interval_;
  std::function<Clock::time_point()> now_;
  bool passedAny_ = false;
  Clock::time_point lastPassed_{};
  int lastMax_ = 0;
  bool pending_ = false;
  int pendingDone_ = 0;
  int pendingMax_ = 0;
};
