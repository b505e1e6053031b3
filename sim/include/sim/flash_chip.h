// An AMD-style parallel flash chip (29F0x0 class) as the cartridge's PRG or CHR
// memory. Command cycles are decoded on address lines A0-A10 by default, so both
// the 0x555/0x2AA and the 0x5555/0x2AAA unlock conventions reach it; chips of the
// 39SF0x0 class decode A0-A14 and take only 0x5555/0x2AAA.
//   program:      AA@555 55@2AA A0@555 data@address   (bits only go from 1 to 0)
//   chip erase:   AA@555 55@2AA 80@555 AA@555 55@2AA 10@555
//   sector erase: AA@555 55@2AA 80@555 AA@555 55@2AA 30@sector (64 KB sectors)
//   software ID:  AA@555 55@2AA 90@555, then reads with A1-A0 = 0 give the maker
//                 code and A1-A0 = 1 the device code, until a reset
//   reset:        F0 at any address
// While an erase runs, every read returns a status byte with DQ6 toggling from
// read to read and DQ7 low (never 0xFF); afterwards the erased bytes read 0xFF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace sim {

// Milliseconds on a monotonic clock; tests substitute their own.
using Clock = std::function<uint64_t()>;
Clock steady_clock_ms();

class FlashChip {
 public:
  static constexpr uint32_t kSectorSize = 0x10000;

  // `clock` must outlive the chip. A chip that is not writeable is mask ROM:
  // command cycles are ignored.
  FlashChip(std::vector<uint8_t> contents, bool writeable, uint32_t erase_ms, const Clock* clock);

  uint8_t read(uint32_t offset);
  void write(uint32_t offset, uint8_t value);
  // The stored byte, without the status answers of an erase (what the chip's
  // cells hold, for bus-conflict arithmetic and inspection).
  uint8_t peek(uint32_t offset) const { return data_.empty() ? 0xFF : data_[offset % data_.size()]; }

  // Command cycles decode this many low address lines (11 by default).
  void set_command_address_bits(int bits);

  // Leaves any half-entered command sequence; an erase in progress runs on,
  // since the chip times it by itself.
  void reset();

  bool erasing();
  bool identifying() const { return identifying_; }
  // The maker and device codes the chip gives in ID mode: a 29F0x0 class chip
  // answers as AMD's Am29F010 (up to 128 KB) or Am29F040, a 39SF0x0 class chip
  // (15 command address bits) as SST's 39SF010A, 39SF020A or 39SF040 by size.
  std::pair<uint8_t, uint8_t> identity() const;
  bool writeable() const { return writeable_; }
  size_t size() const { return data_.size(); }
  const std::vector<uint8_t>& contents() const { return data_; }
  std::vector<uint8_t>& contents() { return data_; }

 private:
  enum class State { Read, Unlock1, Unlock2, Program, EraseSetup, EraseUnlock1, EraseUnlock2 };
  void start_erase(uint32_t first, uint32_t count);

  std::vector<uint8_t> data_;
  uint32_t command_mask_ = 0x7FF;
  uint32_t unlock1_ = 0x555;
  uint32_t unlock2_ = 0x2AA;
  bool writeable_;
  uint32_t erase_ms_;
  const Clock* clock_;
  State state_ = State::Read;
  bool erase_running_ = false;
  uint64_t erase_done_at_ = 0;
  bool toggle_ = false;
  bool identifying_ = false;
};

}  // namespace sim
