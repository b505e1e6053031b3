#include "engine/throttled_sink.h"

#include <utility>

ThrottledSink::ThrottledSink(JobSink& target, std::chrono::milliseconds interval,
                             std::function<Clock::time_point()> now)
    : target_(target), interval_(interval), now_(std::move(now)) {}

void ThrottledSink::progress(int done, int max) {
  const Clock::time_point now = now_();
  if (passedAny_ && max == lastMax_ && done < max && now - lastPassed_ < interval_) {
    pending_ = true;
    pendingDone_ = done;
    pendingMax_ = max;
    return;
  }
  pending_ = false;
  passedAny_ = true;
  lastPassed_ = now;
  lastMax_ = max;
  target_.progress(done, max);
}

void ThrottledSink::flush() {
  if (!pending_) return;
  pending_ = false;
  lastPassed_ = now_();
  target_.progress(pendingDone_, pendingMax_);
}

void ThrottledSink::log(const char* context, const std::string& text, const std::string& suffix) {
  flush();
  target_.log(context, text, suffix);
}

void ThrottledSink::log_args(const char* context, const std::string& text, const std::vector<std::string>& args) {
  flush();
  target_.log_args(context, text, args);
}

void ThrottledSink::chr_dumped(const uint8_t* chr, size_t size) { target_.chr_dumped(chr, size); }

void ThrottledSink::finished(int result) {
  flush();
  target_.finished(result);
}
