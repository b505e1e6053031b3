// Text for output: everything the command line prints is UTF-8.
#pragma once

#include <initializer_list>
#include <string>

// "\r\n" and lone "\r" become "\n": log lines meant for the window's view.
std::string plain_line_breaks(const std::string& text);

// Fills %1 ... %9 of a translated UTF-8 text with `args`, the way every front
// end fills the engine's texts (engine/placeholders.h).
std::string fill(const std::string& pattern, std::initializer_list<std::string> args);
