// The scrambling of flash data: Blowfish, keyed with 8 bytes the dumper hands
// out for each flashing job, applied to single 8-byte blocks whose two 32-bit
// halves are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

// Resets to the initial tables and runs the key schedule with key[0..7].
void set_flash_key(const uint8_t key[8]);

// Enciphers length/8 blocks of `buffer` in place with the current schedule.
void scramble_payload(uint8_t* buffer, size_t length);
