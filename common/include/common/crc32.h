// CRC-32 as zlib and the cartridge catalogues compute it: reflected polynomial
// 0xEDB88320, register preset to all ones, result complemented. The checksum of
// no bytes is 0. It names cartridges (the key over the top 8 KB of PRG) and
// checks dumps (the PRG and CHR lines of the log).
#pragma once

#include <cstddef>
#include <cstdint>

uint32_t crc32(const void* data, size_t length);

// Continues a running checksum: crc32_update(crc32(a), b) == crc32(a + b).
uint32_t crc32_update(uint32_t crc, const void* data, size_t length);
