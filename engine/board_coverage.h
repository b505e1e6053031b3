// The boards the mapper scripts of a folder drive, and how much of the built-in
// database they cover: one reckoning for docs/boards.md (vu3-board-coverage)
// and for `vu3-cli boards`. Each script names its board in its first comment
// lines:
//   // Board: ...   // Save: ...   // Flash: ...   // Source: <page title>
#pragma once

#include <map>
#include <string>
#include <vector>

#include "cartdb/cartdb.h"

struct BoardScript {
  int mapper = 0;
  std::map<std::string, std::string> tags;  // "Board", "Save", "Flash", "Source"
};

struct RecordCounts {
  int licensed = 0;
  int all = 0;
};

struct BoardCoverage {
  std::map<int, RecordCounts> byMapper;  // every mapper the database names
  RecordCounts total;                    // the whole database
  RecordCounts covered;                  // records whose mapper has a script
};

// The scripts `<number>.nut` of `folder`, by mapper number, with the tags they
// have. False, with the reason, when the folder cannot be listed.
bool read_board_scripts(const std::string& folder, std::vector<BoardScript>* scripts, std::string* error);

// The first of the four tags the script lacks, or nullptr when it has them all.
const char* missing_tag(const BoardScript& script);

// The tag's text, or "?" when the script lacks it.
std::string tag_text(const BoardScript& script, const char* tag);

BoardCoverage board_coverage(const std::vector<BoardScript>& scripts, const CartridgeTables& tables);

// A release sold under licence: the catalogue marks everything else with a tag
// (unlicensed, aftermarket, pirate, prototype, beta) or as a BIOS.
bool licensed_title(const char16_t* title);
