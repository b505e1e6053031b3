#include "engine/placeholders.h"

std::u16string fill_placeholders(const std::u16string& text, const std::vector<std::u16string>& args) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t next = i + 1 < text.size() ? text[i + 1] : u'\0';
    const size_t n = next >= u'1' && next <= u'9' ? static_cast<size_t>(next - u'1') : args.size();
    if (text[i] == u'%' && n < args.size()) {
      out += args[n];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}
