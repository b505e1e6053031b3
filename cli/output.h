// Everything the command line shows: the log lines the window would show,
// its own notices, the progress, and with --json the one JSON object that
// replaces all of them on stdout.
#pragma once

#include <chrono>
#include <string>

#include "cli/json.h"
#include "cli/message_catalog.h"
#include "cli/progress_view.h"

inline constexpr const char* kCliContext = "CommandLine";

class Output {
 public:
  Output(const MessageCatalog& catalog, bool json, bool terminal, int columns);

  // `text` translated in `context` (English when the catalog has nothing).
  std::string translated(const char* context, const char* text) const { return catalog_.lookup(context, text); }
  std::string translated(const char* text) const { return translated(kCliContext, text); }

  // A log line as the window would show it (UTF-8, already translated): stdout.
  void line(const std::string& text);
  // An engine's log line: the fixed text translated in `context`, then `detail` as it is.
  void logged(const char* context, const char* text, const std::string& detail);
  // The command line's own word on what it does or refuses: stderr, and
  // with --json into the log as well.
  void notice(const std::string& text);
  // Why the command could not run: a notice that also becomes the JSON "error".
  void problem(const std::string& text);

  void progress(int done, int max);
  void progressEnded();

  bool json() const { return json_; }
  Json& report() { return report_; }

  // Writes the JSON object (with the exit code) when asked for one; returns `exitCode`.
  int finish(int exitCode);

 private:
  void write_out(const std::string& text);
  void write_err(const std::string& text);

  const MessageCatalog& catalog_;
  bool json_;
  ProgressView progress_;
  std::chrono::steady_clock::time_point start_;
  Json report_ = Json::object();
  Json log_ = Json::array();
};
