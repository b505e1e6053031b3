// A serial EEPROM on a two-wire (I2C) bus, as Bandai's boards carry for saves:
// the 24C02 (256 bytes) and Xicor's X24C01 (128 bytes).
//
// The bus: data (SDA) is read while the clock (SCL) is high and changes while
// it is low; SDA falling while SCL is high is a start, rising a stop. Both the
// master and the chip can only pull SDA low (open drain), so the line is low
// when either does. After each byte the receiver pulls SDA low for one clock
// (acknowledge, ACK); a line left high there is "no ACK".
//
// 24C02: start, device select 1010 000 + R/W (the board ties the chip's address
// pins low), ACK; to write: word address, ACK, up to 8 data bytes each ACKed
// (the address wraps within the 8-byte page), stop. To read: the data bytes
// from the current address on, each ACKed by the master, the last one not,
// then stop; a random read sets the address with a write that stops after the
// word address, or restarts there.
// X24C01: no device select; the first byte after a start is the 7-bit word
// address (most significant bit first) followed by R/W; pages are 4 bytes.
// Both: bytes are sent most significant bit first; sequential reads count the
// address up through the whole chip and wrap. A write only happens at the stop
// that ends it; then for the write-cycle time the chip ignores the bus and
// acknowledges nothing (a master polls with starts until it answers again).
#pragma once

#include <cstdint>
#include <vector>

#include "sim/flash_chip.h"

namespace sim {

class SerialEeprom {
 public:
  enum class Kind { C24C02, X24C01 };

  // `clock` must outlive the chip.
  SerialEeprom(Kind kind, const Clock* clock);

  // The master drives the lines (sda true: released).
  void drive(bool scl, bool sda);
  // The level of SDA as the master reads it.
  bool sda() const { return master_sda_ && !chip_pulls_low_; }
  // Back to waiting for a start, lines released (an interrupted write is lost;
  // a write cycle under way finishes).
  void reset_bus();

  std::vector<uint8_t>& memory() { return memory_; }
  bool busy() const;

  static constexpr uint32_t kWriteCycleMs = 5;

 private:
  enum class Phase { Idle, Receive, AckOut, Send, AckIn };
  enum class Target { Select, Address, Data };

  void start();
  void stop();
  void rising();
  void falling();
  void byte_received();
  size_t page_size() const { return kind_ == Kind::C24C02 ? 8 : 4; }

  Kind kind_;
  const Clock* clock_;
  std::vector<uint8_t> memory_;
  bool scl_ = true, master_sda_ = true, chip_pulls_low_ = false;
  Phase phase_ = Phase::Idle;
  Target target_ = Target::Select;
  bool reading_ = false;
  bool acked_ = false;          // the chip acknowledged the byte it just received
  uint8_t shift_ = 0;
  int bits_ = 0;
  uint32_t address_ = 0;
  std::vector<std::pair<uint32_t, uint8_t>> pending_;  // page write, done at stop
  uint64_t busy_until_ = 0;
};

}  // namespace sim
