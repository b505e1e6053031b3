// The dumper's write commands: each call builds one request of command blocks
// and sends it with one send_command_blocks call. Six of these are the write
// entries of DeviceOps; the others are called directly.
#pragma once

#include <cstddef>
#include <cstdint>

int write_cpu(const int32_t* addresses, const int32_t* values, int count);
int write_cpu_flash(const int32_t* addresses, const int32_t* values, int count);
int write_ppu(const int32_t* addresses, const int32_t* values, int count);
int flash_prg(int32_t start, const uint8_t* data, int32_t length);
int flash_chr(int32_t start, const uint8_t* data, int32_t length);
int write_cpu_bytes(int32_t start, const uint8_t* data, int32_t length);

// OP_FLASH_CONFIG with four values (low 16 bits of each). 512 or 0.
int send_flash_config(const int32_t values[4]);

// OP_KEY_REQUEST, then reads `length` bytes of the response at offset 0 of the
// identity file. False when the request or the read fails.
bool request_key(uint8_t* destination, int32_t length);
