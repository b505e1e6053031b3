// The process-wide key schedule of the flash scrambling; keyed once per
// flashing job on the worker thread, used by the chunked flash writes.
#include "device/flash_cipher.h"

#include "device/blowfish.h"

namespace {
Blowfish& flash_cipher() {
  static Blowfish cipher = [] {
    // Unkeyed use still gives a defined schedule: that of eight zero bytes, as
    // after a failed key request.
    Blowfish initial;
    const uint8_t zero_key[8] = {};
    initial.set_key(zero_key, sizeof zero_key);
    return initial;
  }();
  return cipher;
}
}  // namespace

void set_flash_key(const uint8_t key[8]) {
  flash_cipher().set_key(key, 8);
}

void scramble_payload(uint8_t* buffer, size_t length) {
  flash_cipher().encipher_le_blocks(buffer, length);
}
