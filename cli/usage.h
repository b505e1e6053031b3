// The --help text (translated) and the version line.
#pragma once

#include <string>

class Output;

std::string usage_text(const Output& out);
std::string version_line();
