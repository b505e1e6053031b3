// The fixed drop-down lists of the settings panel. A list entry's position is
// its code; the value is what a job receives (bytes, or a mirroring code).
#pragma once

#include <cstddef>
#include <cstdint>

struct SettingsChoice {
  int32_t code;
  int32_t value;
  const char* label;
};

// Mirroring code 2 has no entry: no board or database row produces it.
inline constexpr SettingsChoice mirTypeList[] = {
    {0, 3, "AUTO"}, {1, 1, "HORIZONTAL"}, {2, 0, "VERTICAL"}, {3, 4, "4-SCREEN"}};

inline constexpr SettingsChoice prgSizeList[] = {
    {0, 16384, "16 K"},   {1, 32768, "32 K"},    {2, 65536, "64 K"},      {3, 131072, "128 K"},
    {4, 262144, "256 K"}, {5, 524288, "512 K"}, {6, 1048576, "1024 K"}, {7, 2097152, "2048 K"}};

inline constexpr SettingsChoice chrSizeList[] = {
    {0, 0, "NONE"},        {1, 8192, "8 K"},      {2, 16384, "16 K"},
    {3, 32768, "32 K"},    {4, 65536, "64 K"},    {5, 131072, "128 K"},
    {6, 262144, "256 K"}, {7, 524288, "512 K"}, {8, 1048576, "1024 K"}};

// No blank before the K here, unlike the PRG and CHR lists: these are the labels users know.
inline constexpr SettingsChoice ramSizeList[] = {
    {0, 0, "NONE"}, {1, 8192, "8K"}, {2, 16384, "16K"}, {3, 32768, "32K"}};

inline constexpr int kMapperCount = 256;
