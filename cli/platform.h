// The few things the command line needs from the system, behind one small
// seam with one implementation per platform: whether output goes to a
// terminal and how wide it is, the user's language, and Ctrl-C.
#pragma once

#include <string>

// Called once at start: a console that shows UTF-8 where the system needs telling.
void prepare_console();

bool stdout_is_terminal();

// Columns of the terminal on stdout; 80 when it cannot be told.
int terminal_columns();

// The user's language or locale name ("ja_JP.UTF-8", "zh-CN", "C").
std::string system_messages_language();

// Sets an environment variable of this process (the dumper override).
void set_environment(const char* name, const std::string& value);

// While watched, every Ctrl-C calls `pressed` instead of ending the program.
// `pressed` runs where only lock-free atomic stores are safe (a signal handler
// on POSIX, a system thread on Windows).
void watch_interrupts(void (*pressed)());
void stop_watching_interrupts();
