// Which language the interface speaks, chosen as the window's Qt does it on a
// POSIX system, so that the command line and the window always agree:
//   - the messages locale is the first set one of LC_ALL, LC_MESSAGES, LANG;
//   - when that is unset, "C" or "POSIX", the language is that of the C locale
//     (English), whatever LANGUAGE says;
//   - otherwise the first entry of LANGUAGE (a colon-separated list), when it
//     is not empty, wins over it.
#pragma once

#include <functional>
#include <string>

// The locale or language name that decides, for an environment read through
// `variable` (which returns nullptr for an unset variable). "C" for the C locale.
std::string messages_language(const std::function<const char*(const char*)>& variable);
