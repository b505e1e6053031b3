#include "sim/flash_chip.h"

#include <algorithm>
#include <chrono>

namespace sim {

namespace {
// DQ3 (erase timer) high, DQ7 low while erasing; DQ6 toggles on every read.
constexpr uint8_t kEraseStatus = 0x08;
constexpr uint8_t kToggleBit = 0x40;
}  // namespace

Clock steady_clock_ms() {
  return [] {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
  };
}

FlashChip::FlashChip(std::vector<uint8_t> contents, bool writeable, uint32_t erase_ms,
                     const Clock* clock)
    : data_(std::move(contents)), writeable_(writeable), erase_ms_(erase_ms), clock_(clock) {}

void FlashChip::set_command_address_bits(int bits) {
  command_mask_ = (1u << bits) - 1;
  unlock1_ = 0x5555u & command_mask_;
  unlock2_ = 0x2AAAu & command_mask_;
}

bool FlashChip::erasing() {
  if (erase_running_ && (*clock_)() >= erase_done_at_) erase_running_ = false;
  return erase_running_;
}

std::pair<uint8_t, uint8_t> FlashChip::identity() const {
  const size_t kb = data_.size() / 1024;
  if (command_mask_ == 0x7FFF) return {0xBF, kb <= 128 ? 0xB5 : kb <= 256 ? 0xB6 : 0xB7};
  return {0x01, kb <= 128 ? 0x20 : 0xA4};
}

uint8_t FlashChip::read(uint32_t offset) {
  if (data_.empty()) return 0xFF;
  if (erasing()) {
    toggle_ = !toggle_;
    return kEraseStatus | (toggle_ ? kToggleBit : 0);
  }
  if (identifying_) {
    const auto [maker, device] = identity();
    switch (offset & 3) {
      case 0:
        return maker;
      case 1:
        return device;
      default:
        return 0x00;  // sector protection: none
    }
  }
  return data_[offset % data_.size()];
}

void FlashChip::start_erase(uint32_t first, uint32_t count) {
  std::fill(data_.begin() + first, data_.begin() + first + count, 0xFF);
  erase_running_ = true;
  erase_done_at_ = (*clock_)() + erase_ms_;
  state_ = State::Read;
}

void FlashChip::write(uint32_t offset, uint8_t value) {
  if (!writeable_ || data_.empty() || erasing()) return;
  offset %= data_.size();
  const uint32_t command_address = offset & command_mask_;
  if (value == 0xF0 && state_ != State::Program) {
    state_ = State::Read;
    identifying_ = false;
    return;
  }
  switch (state_) {
    case State::Read:
      state_ = (command_address == unlock1_ && value == 0xAA) ? State::Unlock1 : State::Read;
      break;
    case State::Unlock1:
      state_ = (command_address == unlock2_ && value == 0x55) ? State::Unlock2 : State::Read;
      break;
    case State::Unlock2:
      state_ = State::Read;
      if (command_address != unlock1_) break;
      if (value == 0xA0) state_ = State::Program;
      if (value == 0x80) state_ = State::EraseSetup;
      if (value == 0x90) identifying_ = true;
      break;
    case State::Program:
      // Programming can only clear bits; an erase is the only way back to 1.
      data_[offset] &= value;
      state_ = State::Read;
      break;
    case State::EraseSetup:
      state_ = (command_address == unlock1_ && value == 0xAA) ? State::EraseUnlock1 : State::Read;
      break;
    case State::EraseUnlock1:
      state_ = (command_address == unlock2_ && value == 0x55) ? State::EraseUnlock2 : State::Read;
      break;
    case State::EraseUnlock2:
      state_ = State::Read;
      if (value == 0x10 && command_address == unlock1_) {
        start_erase(0, static_cast<uint32_t>(data_.size()));
      } else if (value == 0x30) {
        const uint32_t sector = offset / kSectorSize * kSectorSize;
        start_erase(sector, std::min<uint32_t>(kSectorSize, static_cast<uint32_t>(data_.size()) - sector));
      }
      break;
  }
}

void FlashChip::reset() {
  state_ = State::Read;
  identifying_ = false;
}

}  // namespace sim
