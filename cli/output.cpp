#include "cli/output.h"

#include <cstdio>

#include "cli/text.h"
#include "engine/translatable.h"

namespace {

ProgressWords translated_words(const MessageCatalog& catalog) {
  ProgressWords words;
  words.timeLeft = catalog.lookup(kCliContext, QT_TRANSLATE_NOOP("CommandLine", "%1 left"));
  words.plainLine = catalog.lookup(kCliContext, QT_TRANSLATE_NOOP("CommandLine", "%1% (%2 of %3 bytes)"));
  return words;
}

}  // namespace

Output::Output(const MessageCatalog& catalog, bool json, bool terminal, int columns)
    : catalog_(catalog),
      json_(json),
      progress_(terminal, columns, translated_words(catalog)),
      start_(std::chrono::steady_clock::now()) {}

void Output::write_out(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void Output::write_err(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void Output::line(const std::string& text) {
  const std::string shown = plain_line_breaks(text);
  if (json_) {
    log_.push(shown);
    return;
  }
  write_out(progress_.clear() + shown + "\n");
}

void Output::logged(const char* context, const char* text, const std::string& detail) {
  line((text && *text ? translated(context, text) : std::string()) + detail);
}

void Output::notice(const std::string& text) {
  if (json_) {
    log_.push(text);
    return;
  }
  write_out(progress_.clear());
  write_err(text + "\n");
}

void Output::problem(const std::string& text) {
  notice(text);
  report_.set("error", text);
}

void Output::progress(int done, int max) {
  if (json_) return;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  write_out(progress_.update(done, max, seconds));
}

void Output::progressEnded() {
  if (!json_) write_out(progress_.clear());
}

int Output::finish(int exitCode) {
  progressEnded();
  if (json_) {
    report_.set("exit", exitCode);
    report_.set("log", log_);
    write_out(report_.dump() + "\n");
  }
  return exitCode;
}
