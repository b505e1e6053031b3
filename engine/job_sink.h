// What a transfer job reports while it runs. The job knows nothing of Qt: the
// thread adapter translates fixed texts and turns these calls into signals, and
// tests or a command-line front end record them directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/placeholders.h"

class JobSink {
 public:
  virtual ~JobSink() = default;

  // One log line. A fixed English text `text` is translated in `context`; the
  // untranslated `suffix` (digits, for instance) follows it. An empty context
  // means `text` must be shown as it is (script output, UTF-8).
  virtual void log(const char* context, const std::string& text, const std::string& suffix) = 0;

  // One log line whose fixed text has places %1, %2, ... for `args` (a path,
  // a number, the system's reason), filled after translation so that each
  // language can put them where its sentence needs them. A sink that does not
  // translate may keep this: it fills the English text.
  virtual void log_args(const char* context, const std::string& text, const std::vector<std::string>& args) {
    log(context, fill_placeholders(text, args), "");
  }

  virtual void progress(int done, int max) = 0;

  // A dump that succeeded hands over the CHR ROM it read (none: the board has
  // CHR RAM), just before finished(1), for a front end that shows it.
  virtual void chr_dumped(const uint8_t* chr, size_t size) {}

  // The end of the job: 1 success, 0 failure. Called exactly once, last, right
  // after progress(1, 1).
  virtual void finished(int result) = 0;
};
