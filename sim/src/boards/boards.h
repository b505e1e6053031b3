// The mapper boards, one file each; make_board picks one by mapper number.
#pragma once

#include <memory>
#include <vector>

#include "sim/board.h"

namespace sim {

std::unique_ptr<Board> make_nrom(const NesHeader&, std::vector<uint8_t>, std::vector<uint8_t>, const CartridgeOptions&);
std::unique_ptr<Board> make_mmc1(const NesHeader&, std::vector<uint8_t>, std::vector<uint8_t>, const CartridgeOptions&);
std::unique_ptr<Board> make_uxrom(const NesHeader&, std::vector<uint8_t>, std::vector<uint8_t>, const CartridgeOptions&);
std::unique_ptr<Board> make_cnrom(const NesHeader&, std::vector<uint8_t>, std::vector<uint8_t>, const CartridgeOptions&);
std::unique_ptr<Board> make_mmc3(const NesHeader&, std::vector<uint8_t>, std::vector<uint8_t>, const CartridgeOptions&);
std::unique_ptr<Board> make_axrom(const NesHeader&, std::vector<uint8_t>, std::vector<uint8_t>, const CartridgeOptions&);

}  // namespace sim
