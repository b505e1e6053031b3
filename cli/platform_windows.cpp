#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "cli/platform.h"
#include "common/system_strings.h"

namespace {

void (*interruptHook)() = nullptr;

BOOL WINAPI onConsoleEvent(DWORD event) {
  if ((event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) && interruptHook) {
    interruptHook();
    return TRUE;
  }
  return FALSE;
}

}  // namespace

void prepare_console() { SetConsoleOutputCP(CP_UTF8); }

bool stdout_is_terminal() { return _isatty(_fileno(stdout)) != 0; }

int terminal_columns() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info))
    return info.srWindow.Right - info.srWindow.Left + 1;
  return 80;
}

std::string system_messages_language() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) == 0) return "C";
  std::string ascii;
  for (const wchar_t* c = name; *c; ++c) ascii += static_cast<char>(*c < 0x80 ? *c : '?');
  return ascii;
}

// The wide form, so a folder with any name reaches the core intact (it reads the
// environment as UTF-16 too).
void set_environment(const char* name, const std::string& value) {
  _wputenv_s(wide_from_utf8(name).c_str(), wide_from_utf8(value).c_str());
}

void watch_interrupts(void (*pressed)()) {
  interruptHook = pressed;
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

void stop_watching_interrupts() {
  SetConsoleCtrlHandler(onConsoleEvent, FALSE);
  interruptHook = nullptr;
}
