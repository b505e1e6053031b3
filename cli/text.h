// Text conversions for output: everything the command line prints is UTF-8.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

void append_utf8(std::string& out, uint32_t codePoint);

// UTF-16 (database texts) to UTF-8; unpaired surrogates pass through as themselves.
std::string utf8_from_utf16(const std::u16string& text);

// "\r\n" and lone "\r" become "\n": log lines meant for the window's view.
std::string plain_line_breaks(const std::string& text);

// Replaces "%1", "%2", ... in a translated template with `args`.
std::string fill(std::string pattern, std::initializer_list<std::string> args);
