// The write commands: each builds one request of zeroed command blocks, fills
// its own fields and hands the whole request to send_command_blocks at once.
#include "device/commands.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "device/channel.h"
#include "device/flash_cipher.h"

namespace {

// A request buffer that may fail to allocate: a byte write of a large save
// needs 512 bytes per byte, and such a request must fail cleanly, before any
// command file is touched.
class RequestBuffer {
 public:
  explicit RequestBuffer(size_t blocks)
      : blocks_(blocks),
        data_(blocks && blocks <= INT_MAX / kBlockSize
                  ? static_cast<uint8_t*>(std::calloc(blocks, kBlockSize))
                  : nullptr) {}
  ~RequestBuffer() { std::free(data_); }
  RequestBuffer(const RequestBuffer&) = delete;
  RequestBuffer& operator=(const RequestBuffer&) = delete;

  // An empty request is valid: it leaves an empty command file.
  bool ok() const { return blocks_ == 0 || data_ != nullptr; }
  uint8_t* block(size_t i) { return data_ + i * kBlockSize; }
  int send() { return send_command_blocks(data_, blocks_ * kBlockSize); }

 private:
  size_t blocks_;
  uint8_t* data_;
};

void put_le16_field(uint8_t* block, size_t offset, uint32_t value) {
  block[offset] = static_cast<uint8_t>(value);
  block[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void start_block(uint8_t* block, uint8_t opcode, uint32_t address, uint32_t length) {
  block[kBlockClass] = kClassCartridge;
  block[kBlockOpcode] = opcode;
  put_le16_field(block, kBlockAddress, address);
  put_le16_field(block, kBlockLength, length);
}

int write_pairs(uint8_t opcode, const int32_t* addresses, const int32_t* values, int count) {
  if (count < 0 || (count > 0 && (!addresses || !values))) return 0;
  RequestBuffer request(static_cast<size_t>(count));
  if (!request.ok()) return 0;
  for (int i = 0; i < count; ++i) {
    uint8_t* block = request.block(static_cast<size_t>(i));
    start_block(block, opcode, static_cast<uint32_t>(addresses[i]), 1);
    block[kBlockPayload] = static_cast<uint8_t>(values[i]);
  }
  return request.send();
}

int write_chunks(uint8_t opcode, int32_t start, const uint8_t* data, int32_t length) {
  if (length < 0 || (length > 0 && !data)) return 0;
  const size_t total = static_cast<size_t>(length);
  RequestBuffer request((total + kBlockPayloadSize - 1) / kBlockPayloadSize);
  if (!request.ok()) return 0;
  for (size_t done = 0, k = 0; done < total; done += kBlockPayloadSize, ++k) {
    const size_t chunk = total - done < kBlockPayloadSize ? total - done : kBlockPayloadSize;
    uint8_t* block = request.block(k);
    start_block(block, opcode, static_cast<uint32_t>(start) + static_cast<uint32_t>(done),
                static_cast<uint32_t>(chunk));
    std::memcpy(block + kBlockPayload, data + done, chunk);
    // Only the first 8 payload bytes are scrambled, together with the zero
    // fill when the chunk is shorter.
    scramble_payload(block + kBlockPayload, 8);
  }
  return request.send();
}

}  // namespace

int write_cpu(const int32_t* addresses, const int32_t* values, int count) {
  return write_pairs(OP_CPU_WRITE, addresses, values, count);
}

int write_cpu_flash(const int32_t* addresses, const int32_t* values, int count) {
  return write_pairs(OP_CPU_WRITE_FLASH, addresses, values, count);
}

int write_ppu(const int32_t* addresses, const int32_t* values, int count) {
  return write_pairs(OP_PPU_WRITE, addresses, values, count);
}

int flash_prg(int32_t start, const uint8_t* data, int32_t length) {
  return write_chunks(OP_PRG_FLASH, start, data, length);
}

int flash_chr(int32_t start, const uint8_t* data, int32_t length) {
  return write_chunks(OP_CHR_FLASH, start, data, length);
}

int write_cpu_bytes(int32_t start, const uint8_t* data, int32_t length) {
  if (length < 0 || (length > 0 && !data)) return 0;
  RequestBuffer request(static_cast<size_t>(length));
  if (!request.ok()) return 0;
  for (int32_t i = 0; i < length; ++i) {
    uint8_t* block = request.block(static_cast<size_t>(i));
    start_block(block, OP_CPU_WRITE, static_cast<uint32_t>(start) + static_cast<uint32_t>(i), 1);
    block[kBlockPayload] = data[i];
  }
  return request.send();
}

int send_flash_config(const int32_t values[4]) {
  if (!values) return 0;
  uint8_t block[kBlockSize] = {};
  block[kBlockClass] = kClassCartridge;
  block[kBlockOpcode] = OP_FLASH_CONFIG;
  for (size_t i = 0; i < 4; ++i) {
    put_le16_field(block, kBlockPayload + 4 * i, static_cast<uint32_t>(values[i]));
  }
  return send_command_blocks(block, sizeof block);
}

bool request_key(uint8_t* destination, int32_t length) {
  if (length < 0 || (length > 0 && !destination)) return false;
  uint8_t block[kBlockSize] = {};
  block[kBlockClass] = kClassKey;
  block[kBlockOpcode] = OP_KEY_REQUEST;
  if (send_command_blocks(block, sizeof block) == 0) return false;

  // The response lands in a buffer of its own, so that a failed or short read
  // leaves the caller's (cleared) buffer as it was.
  uint8_t* response = static_cast<uint8_t*>(std::malloc(length ? static_cast<size_t>(length) : 1));
  if (!response) return false;
  bool complete = read_uncached(dumper_file(kIdentityFile), response, length, 0) == length;
  if (complete && length) std::memcpy(destination, response, static_cast<size_t>(length));
  std::free(response);
  return complete;
}
