// The mapper boards, one file each; make_board picks one by mapper number from
// board_list.h.
#pragma once

#include <memory>
#include <vector>

#include "sim/board.h"

namespace sim {

#define BOARD(mapper, maker)                                                                             \
  std::unique_ptr<Board> make_##maker(const NesHeader&, std::vector<uint8_t>, std::vector<uint8_t>, \
                                      const CartridgeOptions&);
#include "boards/board_list.h"
#undef BOARD

}  // namespace sim
