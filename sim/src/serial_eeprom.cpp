#include "sim/serial_eeprom.h"

namespace sim {

SerialEeprom::SerialEeprom(Kind kind, const Clock* clock)
    : kind_(kind), clock_(clock), memory_(kind == Kind::C24C02 ? 256 : 128, 0xFF) {}

bool SerialEeprom::busy() const { return clock_ && *clock_ && (*clock_)() < busy_until_; }

// One write of the board's register may move both lines. Data is taken as set
// up before a rising clock and as changing after a falling one, so such a
// write never makes a start or stop by accident.
void SerialEeprom::drive(bool scl, bool sda) {
  if (scl && !scl_) {
    master_sda_ = sda;
    scl_ = true;
    rising();
  } else if (!scl && scl_) {
    scl_ = false;
    falling();
    master_sda_ = sda;
  } else if (scl_ && sda != master_sda_) {
    master_sda_ = sda;
    if (sda)
      stop();
    else
      start();
  } else {
    master_sda_ = sda;
  }
}

void SerialEeprom::reset_bus() {
  phase_ = Phase::Idle;
  chip_pulls_low_ = false;
  pending_.clear();
  scl_ = master_sda_ = true;
}

void SerialEeprom::start() {
  pending_.clear();
  chip_pulls_low_ = false;
  if (busy()) {
    phase_ = Phase::Idle;
    return;
  }
  phase_ = Phase::Receive;
  target_ = kind_ == Kind::C24C02 ? Target::Select : Target::Address;
  reading_ = false;
  shift_ = 0;
  bits_ = 0;
}

void SerialEeprom::stop() {
  chip_pulls_low_ = false;
  phase_ = Phase::Idle;
  if (pending_.empty() || busy()) return;
  for (const auto& [at, value] : pending_) memory_[at] = value;
  pending_.clear();
  busy_until_ = (clock_ && *clock_ ? (*clock_)() : 0) + kWriteCycleMs;
}

void SerialEeprom::rising() {
  switch (phase_) {
    case Phase::Receive:
      shift_ = static_cast<uint8_t>(shift_ << 1 | (sda() ? 1 : 0));
      ++bits_;
      break;
    case Phase::AckIn:
      acked_ = !sda();  // the master's answer to the byte just sent
      break;
    default: break;
  }
}

void SerialEeprom::falling() {
  switch (phase_) {
    case Phase::Receive:
      if (bits_ == 8) byte_received();
      break;
    case Phase::AckOut:
      chip_pulls_low_ = false;
      bits_ = 0;
      if (reading_) {
        phase_ = Phase::Send;
        shift_ = memory_[address_];
        chip_pulls_low_ = !(shift_ & 0x80);
      } else {
        phase_ = Phase::Receive;
        shift_ = 0;
      }
      break;
    case Phase::Send:
      if (++bits_ == 8) {
        chip_pulls_low_ = false;
        phase_ = Phase::AckIn;
      } else {
        chip_pulls_low_ = !(shift_ & (0x80 >> bits_));
      }
      break;
    case Phase::AckIn:
      if (!acked_) {
        phase_ = Phase::Idle;  // the master wants no more; a stop follows
        break;
      }
      address_ = (address_ + 1) % memory_.size();
      shift_ = memory_[address_];
      bits_ = 0;
      phase_ = Phase::Send;
      chip_pulls_low_ = !(shift_ & 0x80);
      break;
    case Phase::Idle: break;
  }
}

void SerialEeprom::byte_received() {
  acked_ = true;
  switch (target_) {
    case Target::Select:
      acked_ = (shift_ & 0xFE) == 0xA0;
      reading_ = shift_ & 1;
      target_ = Target::Address;
      break;
    case Target::Address:
      if (kind_ == Kind::X24C01) {
        address_ = shift_ >> 1;
        reading_ = shift_ & 1;
      } else {
        address_ = shift_;
      }
      target_ = Target::Data;
      break;
    case Target::Data: {
      pending_.emplace_back(address_, shift_);
      const uint32_t page = static_cast<uint32_t>(page_size());
      address_ = (address_ & ~(page - 1)) | ((address_ + 1) & (page - 1));
      break;
    }
  }
  if (acked_) {
    phase_ = Phase::AckOut;
    chip_pulls_low_ = true;
  } else {
    phase_ = Phase::Idle;
  }
}

}  // namespace sim
