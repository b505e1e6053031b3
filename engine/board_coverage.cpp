#include "engine/board_coverage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

const char* const kTags[] = {"Board", "Save", "Flash", "Source"};

void read_tags(const fs::path& path, BoardScript& script) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line) && line.rfind("//", 0) == 0) {
    for (const char* tag : kTags) {
      const std::string prefix = std::string("// ") + tag + ": ";
      if (line.rfind(prefix, 0) == 0) script.tags[tag] = line.substr(prefix.size());
    }
  }
}

}  // namespace

bool licensed_title(const char16_t* title) {
  const std::u16string t = title ? title : u"";
  if (t.rfind(u"[BIOS]", 0) == 0) return false;
  for (const char16_t* tag : {u"(Unl)", u"(Aftermarket)", u"(Pirate)"})
    if (t.find(tag) != std::u16string::npos) return false;
  for (const char16_t* word : {u"(Beta", u"(Proto"}) {
    for (size_t at = t.find(word); at != std::u16string::npos; at = t.find(word, at + 1)) {
      // "(Beta)", "(Beta 2)", "(Proto 1)": the tag itself, not a title word.
      const size_t close = t.find(u')', at);
      const std::u16string rest = t.substr(at + std::char_traits<char16_t>::length(word),
                                           close == std::u16string::npos ? 0 : close - at -
                                               std::char_traits<char16_t>::length(word));
      if (std::all_of(rest.begin(), rest.end(), [](char16_t c) { return c == u' ' || (c >= u'0' && c <= u'9'); }))
        return false;
    }
  }
  return true;
}

bool read_board_scripts(const std::string& folder, std::vector<BoardScript>* scripts, std::string* error) {
  scripts->clear();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const fs::path& path = entry.path();
    const std::string stem = path.stem().string();
    if (path.extension() != ".nut" || stem.empty() ||
        !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    BoardScript script;
    script.mapper = std::stoi(stem);
    read_tags(path, script);
    scripts->push_back(script);
  }
  if (ec) {
    *error = "cannot list " + folder + ": " + ec.message();
    return false;
  }
  std::sort(scripts->begin(), scripts->end(),
            [](const BoardScript& a, const BoardScript& b) { return a.mapper < b.mapper; });
  return true;
}

const char* missing_tag(const BoardScript& script) {
  for (const char* tag : kTags)
    if (script.tags.count(tag) == 0) return tag;
  return nullptr;
}

std::string tag_text(const BoardScript& script, const char* tag) {
  const auto found = script.tags.find(tag);
  return found == script.tags.end() ? std::string("?") : found->second;
}

BoardCoverage board_coverage(const std::vector<BoardScript>& scripts, const CartridgeTables& tables) {
  BoardCoverage coverage;
  for (size_t i = 0; i < tables.cartridgeCount; ++i) {
    const CartridgeRecord& record = tables.cartridges[i];
    const int licensed = licensed_title(record.title) ? 1 : 0;
    RecordCounts& counts = coverage.byMapper[record.mapper];
    counts.all += 1;
    counts.licensed += licensed;
    coverage.total.all += 1;
    coverage.total.licensed += licensed;
  }
  for (const BoardScript& script : scripts) {
    const auto found = coverage.byMapper.find(script.mapper);
    if (found == coverage.byMapper.end()) continue;
    coverage.covered.all += found->second.all;
    coverage.covered.licensed += found->second.licensed;
  }
  return coverage;
}
