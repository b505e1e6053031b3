// The database keeps its texts in UTF-16; log lines and the command line speak
// UTF-8.
#pragma once

#include <string>

// UTF-8 of a zero-terminated UTF-16 text (nullptr gives ""). A surrogate without
// its partner becomes U+FFFD rather than an invalid byte sequence.
std::string utf8_from_utf16(const char16_t* text);
