// The table of shipped boards (board_scripts_test.cpp): every mapper script
// with its board model, the sizes to try, the save and whether a flash variant
// exists. The board tests and the fault matrix both run over it, so a board
// that joins the table joins both.
#pragma once

#include <cstddef>
#include <ostream>
#include <vector>

#include <sim/test_rom.h>

struct Size {
  size_t prg_kb, chr_kb;
};

// Where the script's save file keeps the board's memories: the PRG-RAM from
// file offset 0, the mapper chip's own RAM from `internal_at`.
struct SaveLayout {
  int ram_size = 0;  // RAM SIZE of the save jobs; 0: no save
  size_t prg_ram = 0;
  size_t internal_at = 0;
  size_t internal = 0;
};

struct BoardRow {
  const char* name;
  sim::TestRomSpec variant;  // mapper and NES 2.0 fields; sizes come from `sizes`
  std::vector<Size> sizes;
  SaveLayout save;
  bool flash = false;        // the board has a flash variant the script can program
};

inline void PrintTo(const BoardRow& row, std::ostream* os) { *os << row.name; }

const std::vector<BoardRow>& board_rows();
