// The dumper's firmware as the tool sees it through its volume: three files.
//   H-DRIVER.DMP  key response at 0 (16 bytes), identity record at 0x8000 (16 bytes)
//   CMD.CMD       every write is one request: its 512-byte blocks run in order
//   DUMP.ROM      64 KiB window: PPU bus below 0x4000, CPU bus from 0x4000 up
// What each command does is written down in docs/virtual-dumper.md.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "sim/board.h"

class Blowfish;

namespace sim {

inline constexpr size_t kDataWindowSize = 0x10000;
inline constexpr size_t kIdentityFileSize = 0x10000;
inline constexpr uint32_t kIdentityRecordOffset = 0x8000;

// A command block as the firmware decoded it (payload as received, still enciphered).
struct ReceivedBlock {
  uint8_t command_class = 0;
  uint8_t opcode = 0;
  uint8_t parameter = 0;
  uint32_t address = 0;
  uint32_t length = 0;
  std::array<uint8_t, 480> payload{};
};

// Switches that make the dumper misbehave the way real hardware can. A switch
// that is on acts only once `reads_before` more reads of the data window and
// `commands_before` more writes of the command file have been served (each
// served one counts its number down), so a fault can strike at a chosen point
// of a job; 0 and 0 make it act at once.
struct DumperFaults {
  bool vanished = false;                 // the volume is gone: no file of it can be read or written
  bool unwritable_command_file = false;  // writes to CMD.CMD fail (0) and run nothing
  bool failing_reads = false;            // reads of DUMP.ROM fail (-1)
  bool short_reads = false;              // reads of DUMP.ROM deliver half of what was asked
  bool unstable_reads = false;           // reads of DUMP.ROM after the first come back damaged, each its own way
  bool identity_missing = false;         // H-DRIVER.DMP cannot be read (-1)
  uint64_t reads_before = 0;
  uint64_t commands_before = 0;
};

// How the firmware programs flash (OP_FLASH_CONFIG): the two unlock addresses
// of the byte-program sequence, on the CPU bus for PRG and on the PPU bus for CHR.
struct FlashConfig {
  uint16_t prg_unlock1 = 0x8555;
  uint16_t prg_unlock2 = 0x82AA;
  uint16_t chr_unlock1 = 0x0555;
  uint16_t chr_unlock2 = 0x02AA;
};

class VirtualDumper {
 public:
  VirtualDumper();
  ~VirtualDumper();

  // Puts a cartridge built from iNES bytes into the slot, replacing any other.
  // False (with a reason) for an unusable image or an unsupported mapper.
  bool insert(const std::vector<uint8_t>& nes, const CartridgeOptions& options = {},
              std::string* error = nullptr);
  void eject();
  Board* board() { return board_.get(); }

  // The volume's files, by name. read: bytes delivered (fewer at the end of the
  // file) or -1; write: bytes taken or 0. Only CMD.CMD can be written.
  long read(const std::string& name, uint8_t* dst, size_t length, uint64_t offset);
  long write(const std::string& name, const uint8_t* src, size_t length);
  static bool has_file(const std::string& name);
  // Size of a file as the volume lists it (0 for an unknown name).
  uint64_t file_size(const std::string& name) const;

  // For tests: what reached the firmware.
  const std::vector<ReceivedBlock>& blocks() const { return blocks_; }
  void clear_blocks() { blocks_.clear(); }
  void set_recording(bool on) { recording_ = on; }
  size_t ignored_blocks() const { return ignored_blocks_; }  // bad marker or check value
  size_t unknown_blocks() const { return unknown_blocks_; }  // valid, but no such command
  const std::array<uint8_t, 16>& last_key() const { return key_response_; }
  const FlashConfig& flash_config() const { return flash_config_; }

  // The cartridge's memories (empty without a cartridge).
  std::vector<uint8_t> prg() const;
  std::vector<uint8_t> chr() const;
  std::vector<uint8_t> prg_ram() const;

  DumperFaults& faults() { return faults_; }
  // Whether the switches that are on act now (their countdowns have run out).
  bool faults_act() const { return faults_.reads_before == 0 && faults_.commands_before == 0; }
  // The volume is gone, for the volumes that present this dumper.
  bool vanished() const { return faults_.vanished && faults_act(); }
  bool command_file_writable() const { return !(faults_.unwritable_command_file && faults_act()); }
  void set_clock(Clock clock);

 private:
  void run_request(const uint8_t* data, size_t length);
  void run_block(const ReceivedBlock& block);
  void program(bool chr, const ReceivedBlock& block);
  long read_window(uint8_t* dst, size_t length, uint64_t offset);
  long read_identity(uint8_t* dst, size_t length, uint64_t offset);

  std::unique_ptr<Board> board_;
  Clock clock_;
  std::vector<ReceivedBlock> blocks_;
  bool recording_ = true;
  size_t ignored_blocks_ = 0;
  size_t unknown_blocks_ = 0;
  std::array<uint8_t, 16> key_response_{};
  FlashConfig flash_config_;
  DumperFaults faults_;
  uint64_t unstable_reads_ = 0;  // reads served while unstable_reads acted
  std::mt19937 random_;
  std::unique_ptr<Blowfish> cipher_;  // keyed with the first 8 bytes of the key response
  std::vector<uint8_t> last_request_;
};

}  // namespace sim
