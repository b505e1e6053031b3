// The channel to the dumper: it appears as a removable volume with three files.
//   H-DRIVER.DMP  identity file: key response at 0, identity record at 0x8000
//   CMD.CMD       command file: one request of 512-byte command blocks per write
//   DUMP.ROM      data window: the byte at file offset A is the byte at bus address A
// All state here is process-wide and used by one flow at a time (Info on the GUI
// thread, or one job on the worker thread).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr const char* kIdentityFile = "H-DRIVER.DMP";
inline constexpr const char* kCommandFile = "CMD.CMD";
inline constexpr const char* kDataWindowFile = "DUMP.ROM";

// Names the dumper's mount point when discovery cannot find it (or for the
// virtual dumper). When set, discovery looks at that folder only.
inline constexpr const char* kDumperOverrideEnv = "VU3_DUMPER";

inline constexpr size_t kBlockSize = 512;
inline constexpr size_t kMinUncachedRead = 1024;

// Command block layout.
inline constexpr size_t kBlockMarker = 0;
inline constexpr size_t kBlockClass = 1;
inline constexpr size_t kBlockOpcode = 2;
inline constexpr size_t kBlockParameter = 3;
inline constexpr size_t kBlockAddress = 4;
inline constexpr size_t kBlockLength = 8;
inline constexpr size_t kBlockPayload = 12;
inline constexpr size_t kBlockPayloadSize = 480;
inline constexpr size_t kBlockCheck = 510;
inline constexpr uint8_t kMarker = 0x5A;
inline constexpr uint8_t kClassCartridge = 0x0E;
inline constexpr uint8_t kClassKey = 0xF0;

enum Opcode : uint8_t {
  OP_INIT = 0x01,
  OP_KEY_REQUEST = 0x04,  // class 0xF0
  OP_CPU_WRITE = 0x05,
  OP_CPU_WRITE_FLASH = 0x06,
  OP_PPU_WRITE = 0x08,
  OP_PRG_FLASH = 0x09,
  OP_CHR_FLASH = 0x0A,
  OP_FLASH_CONFIG = 0x0B,
};

// The device operations, in slot order. Reads return the bytes delivered or
// -1; writes return the bytes of command blocks written, or 0.
using ReadEntry = int (*)(int32_t address, uint8_t* destination, int32_t length);
using ListWriteEntry = int (*)(const int32_t* addresses, const int32_t* values, int count);
using ChunkWriteEntry = int (*)(int32_t start, const uint8_t* source, int32_t length);

struct DeviceOpsTable {
  ReadEntry read_cpu = nullptr;
  ReadEntry read_ppu = nullptr;
  ListWriteEntry write_ppu = nullptr;
  ListWriteEntry write_cpu = nullptr;
  ListWriteEntry write_cpu_flash = nullptr;
  ChunkWriteEntry flash_prg = nullptr;
  ChunkWriteEntry flash_chr = nullptr;
  ChunkWriteEntry write_cpu_bytes = nullptr;
};

// Filled by init_device; empty before the first one.
extern DeviceOpsTable DeviceOps;

// Root of the dumper's volume (a mount point here; a drive such as "E:" on Windows).
extern std::string dumper_drive;

// The 16 bytes read from the identity file during discovery; kept, not interpreted.
extern uint8_t identity_record[16];

// Finds the first removable volume, in discovery order, whose identity file has
// 16 readable bytes at 0x8000, and makes it dumper_drive.
bool find_dumper();

// True while dumper_drive is still the volume that discovery found there. Once
// the dumper is unplugged (or its mount folder holds something else) every
// command and data-window read is refused, so nothing is ever written into
// the folder that is left behind.
bool dumper_present();

// Fills DeviceOps and sends OP_INIT with the adapter flag (1: old NES adapter).
// 512 when the command was written, 0 on failure.
int init_device(uint8_t adapter_flag);

// Uncached read of a file on the dumper's volume; reads below 1024 bytes are
// done as 1024-byte reads. Bytes delivered, or -1.
int read_uncached(const std::string& path, uint8_t* destination, int32_t length, uint32_t offset);

// Writes the marker and CRC-16 into every 512-byte block of `blocks`, then writes
// them all to the command file in one write. Bytes written, or 0.
int send_command_blocks(uint8_t* blocks, size_t size);

// CRC-16/XMODEM (polynomial 0x1021, preset 0, MSB first) over `length` bytes.
uint16_t crc16(const uint8_t* data, size_t length);

// Path of a file in the root folder of the dumper's volume.
std::string dumper_file(const char* name);

// Files on the PC's own disks, by path (UTF-8 on Windows, see
// common/system_strings.h).
// read_host_file: bytes read from `offset`, 0 when the file cannot be opened
// (or no destination is given). write_host_file: create-or-truncate and one
// write; bytes written, 0 when it cannot be created, -1 when the write fails.
long read_host_file(const char* path, uint8_t* destination, long length, long offset);
long write_host_file(const char* path, const uint8_t* source, long length);
