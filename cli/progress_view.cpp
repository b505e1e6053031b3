#include "cli/progress_view.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "cli/text.h"

namespace {

constexpr double kRedrawInterval = 0.1;
constexpr int kBarMinimum = 10;
constexpr int kBarMaximum = 30;

// Columns a text takes on a terminal: wide (East Asian) characters count twice.
int display_width(const std::string& text) {
  int width = 0;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    width += length >= 3 ? 2 : 1;
    i += length;
  }
  return width;
}

std::string minutes_seconds(double seconds) {
  const long total = static_cast<long>(seconds + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
  return text;
}

}  // namespace

std::string byte_size(double bytes) {
  char text[32];
  if (bytes < 1024) {
    std::snprintf(text, sizeof text, "%.0f B", bytes);
  } else if (bytes < 1024.0 * 1024) {
    std::snprintf(text, sizeof text, "%.1f KiB", bytes / 1024);
  } else {
    std::snprintf(text, sizeof text, "%.1f MiB", bytes / (1024.0 * 1024));
  }
  return text;
}

ProgressView::ProgressView(bool terminal, int columns, ProgressWords words)
    : terminal_(terminal), columns_(columns), words_(std::move(words)) {}

std::string ProgressView::update(int done, int max, double seconds) {
  if (max <= 1) return std::string();  // the end-of-job marker (1, 1), not a transfer
  done = std::clamp(done, 0, max);
  // A new region (PRG, then CHR, then an erase) starts its own rate.
  if (max != phaseMax_ || done < phaseStartDone_) {
    phaseMax_ = max;
    phaseStartDone_ = done;
    phaseStart_ = seconds;
    lastTenth_ = -1;
    lastDrawn_ = -1;
  }
  const int percent = static_cast<int>(100LL * done / max);
  if (!terminal_) {
    const int tenth = percent / 10;
    if (tenth == lastTenth_) return std::string();
    lastTenth_ = tenth;
    return fill(words_.plainLine, {std::to_string(percent), std::to_string(done), std::to_string(max)}) + "\n";
  }
  if (lastDrawn_ >= 0 && seconds - lastDrawn_ < kRedrawInterval && done != max) return std::string();
  lastDrawn_ = seconds;
  shown_ = true;
  return "\r" + bar(done, max, seconds) + "\x1b[K";
}

std::string ProgressView::bar(int done, int max, double seconds) const {
  std::vector<std::string> parts = {" " + std::to_string(static_cast<int>(100LL * done / max)) + "%",
                                    "  " + byte_size(done) + " / " + byte_size(max)};
  const double elapsed = seconds - phaseStart_;
  const int moved = done - phaseStartDone_;
  if (elapsed > 0.2 && moved > 0) {
    const double rate = moved / elapsed;
    parts.push_back("  " + byte_size(rate) + "/s");
    if (done < max) parts.push_back("  " + fill(words_.timeLeft, {minutes_seconds((max - done) / rate)}));
  }
  // A line that wraps cannot be redrawn in place: on a narrow terminal the
  // time left goes first, then the rate, the sizes, and last the bar itself.
  const int room = columns_ - 1;
  for (;;) {
    std::string tail;
    for (const std::string& part : parts) tail += part;
    const int left = room - display_width(tail) - 2;
    if (left >= kBarMinimum || parts.size() == 1) {
      if (left < kBarMinimum) return tail.substr(1);
      const int width = std::min(left, kBarMaximum);
      const int filled = static_cast<int>(static_cast<long long>(width) * done / max);
      return "[" + std::string(static_cast<size_t>(filled), '#') +
             std::string(static_cast<size_t>(width - filled), '-') + "]" + tail;
    }
    parts.pop_back();
  }
}

std::string ProgressView::clear() {
  if (!shown_) return std::string();
  shown_ = false;
  lastDrawn_ = -1;
  return "\r\x1b[K";
}
