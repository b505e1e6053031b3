// Test helpers: compare and print the tables' UTF-16 texts.
#pragma once

#include <string>

inline std::u16string text(const char16_t* s) { return s ? std::u16string(s) : std::u16string(); }

inline std::string narrow(const char16_t* s) {
  std::string out;
  for (; s && *s; ++s) {
    char16_t c = *s;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}
