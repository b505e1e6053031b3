// The table form of a board model's test against its documented registers:
// CPU writes straight to the board (no script, no command file), then which
// 8 KB of PRG and which 1 KB of CHR each slot shows. Each family's file under
// boards/ instantiates Banking with its own cases.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sim/board.h"
#include "sim_test_support.h"

namespace boardtest {

using sim::Mirroring;

struct Write {
  uint16_t address;
  uint8_t value;
};

inline std::vector<Write> operator+(std::vector<Write> a, const std::vector<Write>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline sim::TestRomSpec rom(int mapper, size_t prg_kb, size_t chr_kb, Mirroring m = Mirroring::Horizontal) {
  sim::TestRomSpec shape;
  shape.mapper = mapper;
  shape.prg_kb = prg_kb;
  shape.chr_kb = chr_kb;
  shape.mirroring = m;
  return shape;
}

inline sim::TestRomSpec with_submapper(sim::TestRomSpec shape, int submapper) {
  shape.submapper = submapper;
  return shape;
}

struct BankingCase {
  std::string name;
  sim::TestRomSpec shape;
  std::vector<Write> writes;
  std::vector<int> prg_8k;   // 8 KB bank at 0x8000, 0xA000, 0xC000, 0xE000 (-1: not checked)
  std::vector<int> chr_1k;   // 1 KB bank at 0x0000, 0x0400, ... 0x1C00 (empty: not checked)
  std::optional<Mirroring> mirroring = std::nullopt;
};

// Keeps the case's bytes out of the test's listed name.
inline void PrintTo(const BankingCase& c, std::ostream* os) { *os << c.name; }

inline std::unique_ptr<sim::Board> indexed_board(const sim::TestRomSpec& shape,
                                                 const sim::CartridgeOptions& options = {}) {
  std::string error;
  auto board = sim::make_board(simtest::indexed_rom(shape), options, &error);
  EXPECT_TRUE(board) << error;
  return board;
}

inline void write_all(sim::Board& board, const std::vector<Write>& writes) {
  for (const Write& w : writes) board.cpu_write(w.address, w.value);
}

// The 1 KB index that the indexed ROM stores at the start of every 1 KB.
inline int index_at(sim::Board& board, bool chr, uint16_t address) {
  return chr ? board.ppu_read(address) | board.ppu_read(address + 1) << 8
             : board.cpu_read(address) | board.cpu_read(address + 1) << 8;
}
inline int prg_8k_at(sim::Board& board, uint16_t address) { return index_at(board, false, address) / 8; }
inline int chr_1k_at(sim::Board& board, uint16_t address) { return index_at(board, true, address); }

class Banking : public testing::TestWithParam<BankingCase> {};

inline std::string case_name(const testing::TestParamInfo<BankingCase>& info) { return info.param.name; }

}  // namespace boardtest
