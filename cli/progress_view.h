// How a job's progress looks on the command line: a bar redrawn in place on a
// terminal (percentage, bytes, rate, time left), or a plain line at every
// tenth when the output goes to a file or a pipe. Pure: the caller passes the
// time and writes the text it gets back.
#pragma once

#include <string>

struct ProgressWords {
  std::string timeLeft = "%1 left";                // %1: m:ss
  std::string plainLine = "%1% (%2 of %3 bytes)";  // %1: percent, %2: done, %3: total
};

class ProgressView {
 public:
  ProgressView(bool terminal, int columns, ProgressWords words = {});

  // The text to write for the report (done, max) at `seconds` since the job
  // began; often empty (the bar is redrawn at most ten times a second).
  std::string update(int done, int max, double seconds);

  // Removes the bar from the terminal line before another line is written, or
  // when the job has ended. Empty when there is nothing to remove.
  std::string clear();

 private:
  std::string bar(int done, int max, double seconds) const;

  bool terminal_;
  int columns_;
  ProgressWords words_;
  bool shown_ = false;
  int phaseMax_ = -1;
  int phaseStartDone_ = 0;
  double phaseStart_ = 0;
  double lastDrawn_ = -1;
  int lastTenth_ = -1;
};

// 1536 -> "1.5 KiB", 3 << 20 -> "3.0 MiB", 100 -> "100 B".
std::string byte_size(double bytes);
