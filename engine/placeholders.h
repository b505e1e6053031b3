// Filling %1 ... %9 of a translated text with untranslated arguments (titles,
// numbers, paths), in one pass so that an argument holding "%2" stays as it
// is. Every front end fills the engine's texts this way after translating
// them; UTF-16 for the database's texts, UTF-8 for the job's log lines.
#pragma once

#include <string>
#include <vector>

template <class Text>
Text fill_placeholders(const Text& text, const std::vector<Text>& args) {
  Text out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto next = i + 1 < text.size() ? text[i + 1] : 0;
    const size_t n = next >= '1' && next <= '9' ? static_cast<size_t>(next - '1') : args.size();
    if (text[i] == '%' && n < args.size()) {
      out += args[n];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}
