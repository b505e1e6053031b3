#include "cli/locale_choice.h"

std::string messages_language(const std::function<const char*(const char*)>& variable) {
  auto value = [&](const char* name) {
    const char* text = variable(name);
    return std::string(text ? text : "");
  };
  std::string locale = value("LC_ALL");
  if (locale.empty()) locale = value("LC_MESSAGES");
  if (locale.empty()) locale = value("LANG");
  if (locale.empty() || locale == "C" || locale == "POSIX") return "C";

  const std::string languages = value("LANGUAGE");
  const std::string first = languages.substr(0, languages.find(':'));
  return first.empty() ? locale : first;
}
