// Filling %1 ... %9 of a translated text with untranslated arguments (titles,
// numbers), in one pass so that an argument holding "%2" stays as it is. Every
// front end fills the engine's texts this way after translating them.
#pragma once

#include <string>
#include <vector>

std::u16string fill_placeholders(const std::u16string& text, const std::vector<std::u16string>& args);
