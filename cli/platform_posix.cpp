#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

#include "cli/locale_choice.h"
#include "cli/platform.h"

namespace {

void (*interruptHook)() = nullptr;
struct sigaction previousAction;

void onInterrupt(int) {
  if (interruptHook) interruptHook();
}

}  // namespace

void prepare_console() {}

bool stdout_is_terminal() { return ::isatty(STDOUT_FILENO) == 1; }

int terminal_columns() {
  struct winsize size {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

std::string system_messages_language() {
  return messages_language([](const char* name) -> const char* { return std::getenv(name); });
}

void set_environment(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

void watch_interrupts(void (*pressed)()) {
  interruptHook = pressed;
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  // Restarted reads and writes: a press must not turn a device read into a failure.
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, &previousAction);
}

void stop_watching_interrupts() {
  ::sigaction(SIGINT, &previousAction, nullptr);
  interruptHook = nullptr;
}
