#include "cli/text.h"

#include <vector>

#include "engine/placeholders.h"

std::string plain_line_breaks(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
    } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
      out += '\n';
    }
  }
  return out;
}

std::string fill(const std::string& pattern, std::initializer_list<std::string> args) {
  return fill_placeholders(pattern, std::vector<std::string>(args));
}
