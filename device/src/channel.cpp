// The dumper volume channel: discovery, the uncached reader, the command file
// writer, OP_INIT and the DeviceOps table. Plain functions over process-wide
// state, used by one flow at a time.
#include "device/channel.h"

#include <climits>
#include <cstring>
#include <optional>

#include "common/system_strings.h"
#include "device/commands.h"
#include "device/platform.h"

DeviceOpsTable DeviceOps;
std::string dumper_drive;
uint8_t identity_record[16];

namespace {

// The volume found at `noted_drive` (see VolumePlatform::volume_identity):
// discovery notes it; a drive named without discovery is noted at its first use.
std::string noted_drive;
std::string dumper_volume;

bool note_volume(const std::string& root) {
  noted_drive = root;
  return volume_platform().volume_identity(root, &dumper_volume);
}

constexpr uint32_t kIdentityRecordOffset = 0x8000;

// Both read entries are the same operation: the dumper learns which bus is meant
// only from the offset the caller chose.
int read_data_window(int32_t address, uint8_t* destination, int32_t length) {
  if (!dumper_present()) return -1;
  return read_uncached(dumper_file(kDataWindowFile), destination, length, static_cast<uint32_t>(address));
}

bool has_identity_file(const std::string& root) {
  dumper_drive = root;
  // The volume is taken note of before the identity file is read, so that a
  // volume swapped in between is not taken for the one that answered.
  return note_volume(root) &&
         read_uncached(dumper_file(kIdentityFile), identity_record, sizeof identity_record,
                       kIdentityRecordOffset) == static_cast<int>(sizeof identity_record);
}

}  // namespace

std::string dumper_file(const char* name) {
  // No dumper, no path: a file of that name elsewhere must never stand in for it.
  if (dumper_drive.empty()) return std::string();
  return volume_platform().file_path(dumper_drive, name);
}

bool dumper_present() {
  if (dumper_drive.empty()) return false;
  if (dumper_drive != noted_drive) return note_volume(dumper_drive);
  std::string now;
  return volume_platform().volume_identity(dumper_drive, &now) && now == dumper_volume;
}

bool find_dumper() {
  const std::optional<std::string> override_root = environment_variable(kDumperOverrideEnv);
  if (override_root && !override_root->empty()) {
    if (has_identity_file(*override_root)) return true;
    dumper_drive.clear();
    return false;
  }
  for (const VolumeInfo& volume : volume_platform().volumes()) {
    if (!volume.removable) continue;
    if (has_identity_file(volume.root)) return true;
  }
  // Cleared so that a request sent after a failed discovery cannot land on
  // whichever volume happened to be examined last.
  dumper_drive.clear();
  return false;
}

int read_uncached(const std::string& path, uint8_t* destination, int32_t length, uint32_t offset) {
  if (length < 0 || (length > 0 && !destination)) return -1;
  VolumePlatform& platform = volume_platform();
  if (static_cast<size_t>(length) < kMinUncachedRead) {
    // The dumper answers reads in units of at least 1024 bytes.
    uint8_t scratch[kMinUncachedRead];
    long got = platform.read_uncached(path, scratch, sizeof scratch, offset);
    if (got < 0) return -1;
    // Near the end of a file the read can come back short; only what it
    // delivered is reported, so a caller never takes stale bytes for data.
    size_t delivered = static_cast<size_t>(got) < static_cast<size_t>(length) ? static_cast<size_t>(got)
                                                                              : static_cast<size_t>(length);
    if (delivered) std::memcpy(destination, scratch, delivered);
    return static_cast<int>(delivered);
  }
  long got = platform.read_uncached(path, destination, static_cast<size_t>(length), offset);
  return got < 0 ? -1 : static_cast<int>(got);
}

int send_command_blocks(uint8_t* blocks, size_t size) {
  // The result is an int byte count; a request too large to report, or not made
  // of whole blocks, is refused rather than half-sent.
  if (size % kBlockSize != 0 || size > static_cast<size_t>(INT_MAX) || (size && !blocks)) return 0;
  // Checked before every request: a folder that is no longer the dumper's
  // volume would otherwise take a new command file and swallow the request.
  if (!dumper_present()) return 0;
  for (size_t at = 0; at < size; at += kBlockSize) {
    uint8_t* block = blocks + at;
    block[kBlockMarker] = kMarker;
    uint16_t check = crc16(block, kBlockCheck);
    block[kBlockCheck] = static_cast<uint8_t>(check >> 8);
    block[kBlockCheck + 1] = static_cast<uint8_t>(check);
  }
  // The volume may still go between that check and the write: the write itself
  // then refuses to leave a command file in the folder it left behind.
  long written = volume_platform().write_file_on_volume(dumper_volume, dumper_file(kCommandFile), blocks, size);
  // A short write would leave the dumper a truncated request; it is a failure.
  return written == static_cast<long>(size) ? static_cast<int>(size) : 0;
}

int init_device(uint8_t adapter_flag) {
  DeviceOps.read_cpu = read_data_window;
  DeviceOps.read_ppu = read_data_window;
  DeviceOps.write_ppu = write_ppu;
  DeviceOps.write_cpu = write_cpu;
  DeviceOps.write_cpu_flash = write_cpu_flash;
  DeviceOps.flash_prg = flash_prg;
  DeviceOps.flash_chr = flash_chr;
  DeviceOps.write_cpu_bytes = write_cpu_bytes;

  uint8_t block[kBlockSize] = {};
  block[kBlockClass] = kClassCartridge;
  block[kBlockOpcode] = OP_INIT;
  block[kBlockParameter] = adapter_flag;
  block[kBlockPayload] = adapter_flag;
  return send_command_blocks(block, sizeof block);
}
