// Identifies a ROM image file without any dumper: by the CRC-32s of its PRG
// and CHR ROM (an exact, known dump) and by its cartridge key (the CRC-32 of
// the last 8 KB of PRG, which the cartridge shows at CPU 0xE000 after power-on).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cartdb/cartdb.h"

enum class ImageProblem { None, Unreadable, NotInes, Truncated };

// Where an iNES image keeps its parts, as its header says (iNES; NES 2.0 size
// and mapper extensions included).
struct InesLayout {
  int mapper = 0;
  int prgSize = 0;  // bytes
  int chrSize = 0;  // bytes
  int mirType = 0;  // mirroring code
  bool battery = false;
  size_t prgStart = 0;  // after the header and the trainer; CHR follows PRG
};

// The header as read, then what the contents say.
struct ImageIdentity : InesLayout {
  uint32_t prgCRC = 0;
  uint32_t chrCRC = 0;
  uint32_t key = 0;

  // The first record with exactly these PRG and CHR checksums and sizes, or null.
  const CartridgeRecord* sameContent = nullptr;
  // Info's lookup of the key: what the dumper would say of the cartridge.
  bool keyFound = false;
  CartridgeInfo keyInfo{};
};

// Reads the header of `image` and checks that the file holds everything it
// announces.
ImageProblem read_ines_layout(const std::vector<uint8_t>& image, InesLayout* layout);

// Reads the image at `path` (local 8-bit encoding) and looks it up in `tables`.
ImageProblem identify_image(const std::string& path, const CartridgeTables& tables, ImageIdentity* identity);

// The same for an image already in memory.
ImageProblem identify_image_bytes(const std::vector<uint8_t>& image, const CartridgeTables& tables,
                                  ImageIdentity* identity);
