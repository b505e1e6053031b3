#include "sim/virtual_dumper.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include <device/blowfish.h>
#include <device/channel.h>

namespace sim {

namespace {
constexpr uint8_t kIdentityRecord[16] = {'V', 'U', '3', ' ', 'V', 'I', 'R', 'T',
                                         'U', 'A', 'L', ' ', 'D', 'M', 'P', 0};
constexpr uint16_t kPpuWindowEnd = 0x4000;

// The volume is FAT-like: names match whatever their case.
bool same_name(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

uint32_t le32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
}  // namespace

VirtualDumper::VirtualDumper()
    : clock_(steady_clock_ms()), random_(std::random_device{}()), cipher_(std::make_unique<Blowfish>()) {
  cipher_->set_key(key_response_.data(), 8);
}

VirtualDumper::~VirtualDumper() = default;

bool VirtualDumper::insert(const std::vector<uint8_t>& nes, const CartridgeOptions& options,
                           std::string* error) {
  auto board = make_board(nes, options, error);
  if (!board) return false;
  board->set_clock(clock_);
  board_ = std::move(board);
  return true;
}

void VirtualDumper::eject() { board_.reset(); }

void VirtualDumper::set_clock(Clock clock) {
  clock_ = std::move(clock);
  if (board_) board_->set_clock(clock_);
}

bool VirtualDumper::has_file(const std::string& name) {
  return same_name(name, kIdentityFile) || same_name(name, kCommandFile) || same_name(name, kDataWindowFile);
}

uint64_t VirtualDumper::file_size(const std::string& name) const {
  if (same_name(name, kIdentityFile)) return kIdentityFileSize;
  if (same_name(name, kDataWindowFile)) return kDataWindowSize;
  if (same_name(name, kCommandFile)) return last_request_.size();
  return 0;
}

long VirtualDumper::read(const std::string& name, uint8_t* dst, size_t length, uint64_t offset) {
  if (vanished()) return -1;
  if (same_name(name, kDataWindowFile)) return read_window(dst, length, offset);
  if (same_name(name, kIdentityFile)) return read_identity(dst, length, offset);
  if (same_name(name, kCommandFile)) {
    if (offset >= last_request_.size()) return 0;
    const size_t n = std::min<uint64_t>(length, last_request_.size() - offset);
    std::memcpy(dst, last_request_.data() + offset, n);
    return static_cast<long>(n);
  }
  return -1;
}

long VirtualDumper::read_window(uint8_t* dst, size_t length, uint64_t offset) {
  const bool faulty = faults_act();
  if (faults_.reads_before) --faults_.reads_before;
  if (faulty && faults_.failing_reads) return -1;
  if (offset >= kDataWindowSize) return 0;
  size_t n = std::min<uint64_t>(length, kDataWindowSize - offset);
  if (faulty && faults_.short_reads) n /= 2;
  for (size_t i = 0; i < n; ++i) {
    const auto address = static_cast<uint16_t>(offset + i);
    uint8_t value = 0xFF;
    if (board_) value = address < kPpuWindowEnd ? board_->ppu_read(address) : board_->cpu_read(address);
    dst[i] = value;
  }
  if (faulty && faults_.unstable_reads) {
    // Read number k (from 0) has its first four bytes XORed with k: the first
    // read is right, and no two reads are wrong alike, so any two reads of the
    // same bytes differ (Info's two reads, or a whole cartridge read twice).
    const uint64_t k = unstable_reads_++;
    for (size_t i = 0; i < n && i < 4; ++i) dst[i] ^= static_cast<uint8_t>(k >> (8 * i));
  }
  return static_cast<long>(n);
}

long VirtualDumper::read_identity(uint8_t* dst, size_t length, uint64_t offset) {
  if (faults_.identity_missing && faults_act()) return -1;
  if (offset >= kIdentityFileSize) return 0;
  const size_t n = std::min<uint64_t>(length, kIdentityFileSize - offset);
  for (size_t i = 0; i < n; ++i) {
    const uint64_t at = offset + i;
    uint8_t value = 0;
    if (at < key_response_.size())
      value = key_response_[at];
    else if (at >= kIdentityRecordOffset && at < kIdentityRecordOffset + sizeof kIdentityRecord)
      value = kIdentityRecord[at - kIdentityRecordOffset];
    dst[i] = value;
  }
  return static_cast<long>(n);
}

long VirtualDumper::write(const std::string& name, const uint8_t* src, size_t length) {
  if (vanished() || !same_name(name, kCommandFile)) return 0;
  const bool writable = command_file_writable();
  if (faults_.commands_before) --faults_.commands_before;
  if (!writable) return 0;
  last_request_.assign(src, src + length);
  run_request(src, length);
  return static_cast<long>(length);
}

void VirtualDumper::run_request(const uint8_t* data, size_t length) {
  const size_t whole = length / kBlockSize;
  if (length % kBlockSize) ++ignored_blocks_;
  for (size_t b = 0; b < whole; ++b) {
    const uint8_t* raw = data + b * kBlockSize;
    const uint16_t check = static_cast<uint16_t>(raw[kBlockCheck] << 8 | raw[kBlockCheck + 1]);
    if (raw[kBlockMarker] != kMarker || crc16(raw, kBlockCheck) != check) {
      ++ignored_blocks_;
      continue;
    }
    ReceivedBlock block;
    block.command_class = raw[kBlockClass];
    block.opcode = raw[kBlockOpcode];
    block.parameter = raw[kBlockParameter];
    block.address = le32(raw + kBlockAddress);
    block.length = le32(raw + kBlockLength);
    std::memcpy(block.payload.data(), raw + kBlockPayload, kBlockPayloadSize);
    if (recording_) blocks_.push_back(block);
    run_block(block);
  }
}

void VirtualDumper::run_block(const ReceivedBlock& block) {
  if (block.command_class == kClassKey && block.opcode == OP_KEY_REQUEST) {
    for (auto& byte : key_response_) byte = static_cast<uint8_t>(random_());
    cipher_->set_key(key_response_.data(), 8);
    return;
  }
  if (block.command_class != kClassCartridge) {
    ++unknown_blocks_;
    return;
  }
  const auto address = static_cast<uint16_t>(block.address);
  const uint8_t value = block.payload[0];
  switch (block.opcode) {
    case OP_INIT:
      flash_config_ = FlashConfig{};
      if (board_) board_->reset();
      break;
    case OP_CPU_WRITE:
      if (board_) board_->cpu_write(address, value);
      break;
    case OP_CPU_WRITE_FLASH:
      if (board_) board_->cpu_write_flash(address, value);
      break;
    case OP_PPU_WRITE:
      if (board_) board_->ppu_write(address & 0x3FFF, value);
      break;
    case OP_PRG_FLASH:
      program(false, block);
      break;
    case OP_CHR_FLASH:
      program(true, block);
      break;
    case OP_FLASH_CONFIG:
      flash_config_.prg_unlock1 = static_cast<uint16_t>(le32(&block.payload[0]));
      flash_config_.prg_unlock2 = static_cast<uint16_t>(le32(&block.payload[4]));
      flash_config_.chr_unlock1 = static_cast<uint16_t>(le32(&block.payload[8]));
      flash_config_.chr_unlock2 = static_cast<uint16_t>(le32(&block.payload[12]));
      break;
    default:
      ++unknown_blocks_;
      break;
  }
}

void VirtualDumper::program(bool chr, const ReceivedBlock& block) {
  if (!board_) return;
  // CHR-RAM has no command interface: the unlock cycles would land in the RAM.
  if (chr && board_->chr_is_ram()) return;
  std::array<uint8_t, 480> data = block.payload;
  cipher_->decipher_le_blocks(data.data(), 8);
  const size_t count = std::min<size_t>(block.length, data.size());
  for (size_t i = 0; i < count; ++i) {
    const auto address = static_cast<uint16_t>(block.address + i);
    if (chr) {
      if ((address & 0x3FFF) >= 0x2000) continue;
      board_->ppu_write(flash_config_.chr_unlock1 & 0x3FFF, 0xAA);
      board_->ppu_write(flash_config_.chr_unlock2 & 0x3FFF, 0x55);
      board_->ppu_write(flash_config_.chr_unlock1 & 0x3FFF, 0xA0);
      board_->ppu_write(address & 0x3FFF, data[i]);
    } else {
      board_->cpu_write_flash(flash_config_.prg_unlock1, 0xAA);
      board_->cpu_write_flash(flash_config_.prg_unlock2, 0x55);
      board_->cpu_write_flash(flash_config_.prg_unlock1, 0xA0);
      board_->cpu_write_flash(address, data[i]);
    }
  }
}

std::vector<uint8_t> VirtualDumper::prg() const { return board_ ? board_->prg() : std::vector<uint8_t>{}; }
std::vector<uint8_t> VirtualDumper::chr() const { return board_ ? board_->chr() : std::vector<uint8_t>{}; }
std::vector<uint8_t> VirtualDumper::prg_ram() const {
  return board_ ? board_->prg_ram() : std::vector<uint8_t>{};
}

}  // namespace sim
