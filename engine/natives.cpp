// Every native checks its arguments before it touches the device, and never
// moves a byte outside the job's image buffer.
#include "engine/natives.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "device/channel.h"
#include "device/commands.h"
#include "engine/script_host.h"
#include "engine/transfer_job.h"

namespace {

constexpr int kMaxPairs = 8;

// Script-facing argument N (d is 1) lives at stack position N + 1.
bool has_args(HSQUIRRELVM vm, int count) { return sq_gettop(vm) >= count + 1; }
bool is_int(HSQUIRRELVM vm, int arg) { return sq_gettype(vm, arg + 1) == OT_INTEGER; }
SQInteger int_arg(HSQUIRRELVM vm, int arg) {
  SQInteger v = 0;
  sq_getinteger(vm, arg + 1, &v);
  return v;
}

TransferJob* vm_job(HSQUIRRELVM vm) { return static_cast<TransferJob*>(sq_getforeignptr(vm)); }

// A quitting tool, or Cancel in a flash job, stops the script at its next
// native call, before that call sends anything.
bool refuse_if_aborted(HSQUIRRELVM vm) {
  TransferJob* job = vm_job(vm);
  if (job && job->aborted()) {
    sq_throwerror(vm, "job aborted: the tool is closing");
    return true;
  }
  if (job && job->cancelled()) {
    sq_throwerror(vm, "job cancelled");
    return true;
  }
  return false;
}

// The script error for a request that did not reach the cartridge: the dumper
// refused it, or it is not there any more.
SQInteger refused(HSQUIRRELVM vm) {
  if (!dumper_present()) return sq_throwerror(vm, "the dumper is gone: its drive was removed");
  return sq_throwerror(vm, "the dumper did not accept the command");
}

// The script error for a read that delivered `got` of `length` bytes.
SQInteger failed_read(HSQUIRRELVM vm, int got, int32_t length) {
  if (got < 0) return dumper_present() ? sq_throwerror(vm, "cartridge read failed") : refused(vm);
  char text[80];
  std::snprintf(text, sizeof text, "the cartridge read returned %d of %d bytes", got, static_cast<int>(length));
  return sq_throwerror(vm, text);
}

enum class Region { Prg, Chr };

int& position(TransferJob& job, Region r) { return r == Region::Prg ? job.prgPos : job.chrPos; }

bool fits(const TransferJob& job, int pos, long long length) {
  return length >= 0 && pos >= 0 && pos + length <= job.totalSize;
}

// Common front of the read and chunk/byte write natives: (d, address, length).
TransferJob* transfer_args(HSQUIRRELVM vm) {
  if (refuse_if_aborted(vm)) return nullptr;
  if (!has_args(vm, 3)) {
    sq_throwerror(vm, "argument number error");
    return nullptr;
  }
  if (!is_int(vm, 2) || !is_int(vm, 3)) {
    sq_throwerror(vm, "argument type error");
    return nullptr;
  }
  return job_from_handle(vm);
}

SQInteger read_into(HSQUIRRELVM vm, ReadEntry read, int32_t address_mask, Region region) {
  TransferJob* job = transfer_args(vm);
  if (!job) return -1;
  const int32_t address = static_cast<int32_t>(int_arg(vm, 2)) & address_mask;
  const int32_t length = static_cast<int32_t>(int_arg(vm, 3)) & 0xFFFF;
  int& pos = position(*job, region);
  if (!fits(*job, pos, length)) return sq_throwerror(vm, "read would pass the end of the image buffer");
  if (!read) return sq_throwerror(vm, "device is not initialised");
  if (length > 0) {
    const int got = read(address, job->buffer.data() + pos, length);
    // Bytes that did not arrive would stay zeros in the image: the read fails
    // as a whole, and the position stays.
    if (got < length) return failed_read(vm, got, length);
    pos += length;
  }
  if (job->sink) job->sink->progress(pos, job->totalSize);
  return 0;
}

// `per_block`: how many image bytes one command block carries.
SQInteger write_from(HSQUIRRELVM vm, ChunkWriteEntry write, int32_t address, int32_t length, Region region,
                     int32_t per_block, TransferJob& job) {
  int& pos = position(job, region);
  if (!fits(job, pos, length)) return sq_throwerror(vm, "write would pass the end of the image buffer");
  if (!write) return sq_throwerror(vm, "device is not initialised");
  // Only a request the dumper took in full has moved the bytes.
  const long long blocks = (static_cast<long long>(length) + per_block - 1) / per_block;
  if (write(address, job.buffer.data() + pos, length) != blocks * static_cast<long long>(kBlockSize))
    return refused(vm);
  pos += length;
  if (job.sink) job.sink->progress(pos, job.totalSize);
  return 0;
}

SQInteger list_write(HSQUIRRELVM vm, ListWriteEntry write) {
  if (refuse_if_aborted(vm)) return -1;
  if (!has_args(vm, 3)) return sq_throwerror(vm, "argument number error");
  int32_t addresses[kMaxPairs] = {};
  int32_t values[kMaxPairs] = {};
  int count = 0;
  for (int arg = 2; count < kMaxPairs && has_args(vm, arg + 1); arg += 2, ++count) {
    if (!is_int(vm, arg) || !is_int(vm, arg + 1)) return sq_throwerror(vm, "argument type error");
    addresses[count] = static_cast<int32_t>(int_arg(vm, arg));
    values[count] = static_cast<int32_t>(int_arg(vm, arg + 1));
  }
  if (!write) return sq_throwerror(vm, "device is not initialised");
  return write(addresses, values, count) == count * static_cast<int>(kBlockSize) ? 0 : refused(vm);
}

SQInteger native_cpu_read(HSQUIRRELVM vm) { return read_into(vm, DeviceOps.read_cpu, 0xFFFF, Region::Prg); }
SQInteger native_ppu_read(HSQUIRRELVM vm) { return read_into(vm, DeviceOps.read_ppu, 0x3FFF, Region::Chr); }

SQInteger native_prg_flash(HSQUIRRELVM vm) {
  TransferJob* job = transfer_args(vm);
  if (!job) return -1;
  return write_from(vm, DeviceOps.flash_prg, static_cast<int32_t>(int_arg(vm, 2)) & 0xFFFF,
                    static_cast<int32_t>(int_arg(vm, 3)) & 0xFFFF, Region::Prg, static_cast<int32_t>(kBlockPayloadSize), *job);
}

SQInteger native_chr_flash(HSQUIRRELVM vm) {
  TransferJob* job = transfer_args(vm);
  if (!job) return -1;
  // The CHR address keeps 16 bits here: flash boards may decode above 0x3FFF.
  return write_from(vm, DeviceOps.flash_chr, static_cast<int32_t>(int_arg(vm, 2)) & 0xFFFF,
                    static_cast<int32_t>(int_arg(vm, 3)) & 0xFFFF, Region::Chr, static_cast<int32_t>(kBlockPayloadSize), *job);
}

SQInteger native_ram_write(HSQUIRRELVM vm) {
  TransferJob* job = transfer_args(vm);
  if (!job) return -1;
  return write_from(vm, DeviceOps.write_cpu_bytes, static_cast<int32_t>(int_arg(vm, 2)),
                    static_cast<int32_t>(int_arg(vm, 3)), Region::Prg, 1, *job);
}

SQInteger native_cpu_write(HSQUIRRELVM vm) { return list_write(vm, DeviceOps.write_cpu); }
SQInteger native_ppu_write(HSQUIRRELVM vm) { return list_write(vm, DeviceOps.write_ppu); }
SQInteger native_cpu_write_flash(HSQUIRRELVM vm) { return list_write(vm, DeviceOps.write_cpu_flash); }

// Reads an array argument of address, value pairs (at most kMaxPairs) into
// `addresses` and `values`; false, with the script error raised, otherwise.
bool pairs_arg(HSQUIRRELVM vm, int arg, int32_t* addresses, int32_t* values, int& count) {
  const SQInteger length = sq_getsize(vm, arg + 1);
  if (length < 2 || length % 2 != 0 || length > 2 * kMaxPairs) {
    sq_throwerror(vm, "the sequence must hold 1 to 8 address, value pairs");
    return false;
  }
  count = static_cast<int>(length / 2);
  for (SQInteger i = 0; i < length; ++i) {
    sq_pushinteger(vm, i);
    SQInteger item = 0;
    bool ok = SQ_SUCCEEDED(sq_get(vm, arg + 1));  // replaces the index by the element
    if (ok) {
      ok = sq_gettype(vm, -1) == OT_INTEGER && SQ_SUCCEEDED(sq_getinteger(vm, -1, &item));
      sq_pop(vm, 1);
    }
    if (!ok) {
      sq_throwerror(vm, "argument type error");
      return false;
    }
    // Two plain stores: GCC 12's sanitizer build wrote the one-line form
    // (picking the array with ?:) to a wild address.
    if (i % 2 == 0)
      addresses[i / 2] = static_cast<int32_t>(item);
    else
      values[i / 2] = static_cast<int32_t>(item);
  }
  return true;
}

// Asks a flash chip for its identity with the JEDEC software ID sequence
// (0xAA at unlock1, 0x55 at unlock2, 0x90 at unlock1), reads the maker and
// device codes at `address` and `address` + 1, and puts the chip back into read
// mode (0xF0). The chip answered only when those two bytes changed in ID mode
// and came back afterwards: mask ROM ignores the writes, so its bytes stay.
// A board that reaches its flash through its own registers (the command
// addresses need a bank switch between the cycles) passes the whole entry
// sequence instead of the unlock addresses, as an array of address, value
// pairs: these and the 0xF0 go out as plain CPU writes, which the board routes.
SQInteger flash_identify(HSQUIRRELVM vm, ListWriteEntry write, ReadEntry read, int32_t read_mask, bool chr) {
  if (refuse_if_aborted(vm)) return -1;
  const bool own_sequence = !chr && has_args(vm, 3) && sq_gettype(vm, 3) == OT_ARRAY;
  const int address_arg = own_sequence ? 3 : 4;
  if (!has_args(vm, address_arg)) return sq_throwerror(vm, "argument number error");
  for (int arg = own_sequence ? 3 : 2; arg <= address_arg; ++arg)
    if (!is_int(vm, arg)) return sq_throwerror(vm, "argument type error");
  TransferJob* job = job_from_handle(vm);
  if (!job) return -1;
  int32_t enter_at[kMaxPairs] = {};
  int32_t enter_values[kMaxPairs] = {0xAA, 0x55, 0x90};
  int entry_count = 3;
  if (own_sequence) {
    if (!pairs_arg(vm, 2, enter_at, enter_values, entry_count)) return -1;
    write = DeviceOps.write_cpu;
  } else {
    enter_at[0] = enter_at[2] = static_cast<int32_t>(int_arg(vm, 2));
    enter_at[1] = static_cast<int32_t>(int_arg(vm, 3));
  }
  if (!write || !read) return sq_throwerror(vm, "device is not initialised");
  const int32_t address = static_cast<int32_t>(int_arg(vm, address_arg)) & read_mask;
  const int32_t reset_value = 0xF0;
  uint8_t stored[2] = {}, id[2] = {}, after[2] = {};

  int got = read(address, stored, 2);
  if (got != 2) return failed_read(vm, got, 2);
  if (write(enter_at, enter_values, entry_count) != entry_count * static_cast<int>(kBlockSize)) return refused(vm);
  got = read(address, id, 2);
  // Back to read mode whatever the ID read gave, so the chip is never left answering IDs.
  if (write(&address, &reset_value, 1) != static_cast<int>(kBlockSize)) return refused(vm);
  if (got != 2) return failed_read(vm, got, 2);
  got = read(address, after, 2);
  if (got != 2) return failed_read(vm, got, 2);

  FlashIdentity& answer = chr ? job->chrChip : job->prgChip;
  answer.asked = true;
  answer.answered = std::memcmp(id, stored, 2) != 0 && std::memcmp(after, stored, 2) == 0;
  answer.maker = id[0];
  answer.device = id[1];
  sq_pushinteger(vm, answer.answered ? (id[0] << 8 | id[1]) : -1);
  return 1;
}

SQInteger native_prg_flash_identify(HSQUIRRELVM vm) {
  return flash_identify(vm, DeviceOps.write_cpu_flash, DeviceOps.read_cpu, 0xFFFF, false);
}
SQInteger native_chr_flash_identify(HSQUIRRELVM vm) {
  return flash_identify(vm, DeviceOps.write_ppu, DeviceOps.read_ppu, 0x3FFF, true);
}

SQInteger native_flash_configure(HSQUIRRELVM vm) {
  if (refuse_if_aborted(vm)) return -1;
  if (!has_args(vm, 5)) return sq_throwerror(vm, "argument number error");
  int32_t values[4];
  for (int i = 0; i < 4; ++i) {
    if (!is_int(vm, 2 + i)) return sq_throwerror(vm, "argument type error");
    values[i] = static_cast<int32_t>(int_arg(vm, 2 + i));
  }
  return send_flash_config(values) == static_cast<int>(kBlockSize) ? 0 : refused(vm);
}

// Natives for boards that need more than block transfers: one byte back to the
// script (status bits, a serial EEPROM's data line), register writes that
// survive a bus conflict, and the image one byte at a time at the PRG position
// (the save's position in the save jobs).

SQInteger read_byte(HSQUIRRELVM vm, ReadEntry read, int32_t address_mask) {
  if (refuse_if_aborted(vm)) return -1;
  if (!has_args(vm, 2)) return sq_throwerror(vm, "argument number error");
  if (!is_int(vm, 2)) return sq_throwerror(vm, "argument type error");
  if (!job_from_handle(vm)) return -1;
  if (!read) return sq_throwerror(vm, "device is not initialised");
  uint8_t byte = 0;
  const int got = read(static_cast<int32_t>(int_arg(vm, 2)) & address_mask, &byte, 1);
  if (got != 1) return failed_read(vm, got, 1);
  sq_pushinteger(vm, byte);
  return 1;
}

SQInteger native_cpu_read_byte(HSQUIRRELVM vm) { return read_byte(vm, DeviceOps.read_cpu, 0xFFFF); }
SQInteger native_ppu_read_byte(HSQUIRRELVM vm) { return read_byte(vm, DeviceOps.read_ppu, 0x3FFF); }

// Where a discrete latch shares the data bus with the ROM, the latch takes the
// written value AND the ROM's byte. The write goes to the first address of the
// range whose byte equals the value, as the boards' own programs do with a
// table of bank numbers; failing that, to one whose byte has every bit of the
// value set. The range is read in steps of the channel's smallest read.
SQInteger native_bus_conflict_write(HSQUIRRELVM vm) {
  if (refuse_if_aborted(vm)) return -1;
  if (!has_args(vm, 4)) return sq_throwerror(vm, "argument number error");
  for (int arg = 2; arg <= 4; ++arg)
    if (!is_int(vm, arg)) return sq_throwerror(vm, "argument type error");
  if (!job_from_handle(vm)) return -1;
  const int32_t first = static_cast<int32_t>(int_arg(vm, 2)) & 0xFFFF;
  const int32_t last = static_cast<int32_t>(int_arg(vm, 3)) & 0xFFFF;
  const int32_t value = static_cast<int32_t>(int_arg(vm, 4)) & 0xFF;
  if (last < first) return sq_throwerror(vm, "the address range is empty");
  if (!DeviceOps.read_cpu || !DeviceOps.write_cpu) return sq_throwerror(vm, "device is not initialised");
  constexpr int32_t kStep = static_cast<int32_t>(kMinUncachedRead);
  uint8_t bytes[kStep];
  int32_t exact = -1, covering = -1;
  for (int32_t at = first; at <= last && exact < 0; at += kStep) {
    const int32_t length = std::min(kStep, last - at + 1);
    const int got = DeviceOps.read_cpu(at, bytes, length);
    if (got != length) return failed_read(vm, got, length);
    for (int32_t i = 0; i < length && exact < 0; ++i) {
      if (bytes[i] == value) exact = at + i;
      else if (covering < 0 && (bytes[i] & value) == value) covering = at + i;
    }
  }
  const int32_t address = exact >= 0 ? exact : covering;
  if (address < 0) {
    char message[96];
    std::snprintf(message, sizeof message, "no byte at 0x%04X-0x%04X lets 0x%02X through a bus conflict",
                  static_cast<unsigned>(first), static_cast<unsigned>(last), static_cast<unsigned>(value));
    return sq_throwerror(vm, message);
  }
  return DeviceOps.write_cpu(&address, &value, 1) == static_cast<int>(kBlockSize) ? 0 : refused(vm);
}

SQInteger native_image_put_byte(HSQUIRRELVM vm) {
  if (refuse_if_aborted(vm)) return -1;
  if (!has_args(vm, 2)) return sq_throwerror(vm, "argument number error");
  if (!is_int(vm, 2)) return sq_throwerror(vm, "argument type error");
  TransferJob* job = job_from_handle(vm);
  if (!job) return -1;
  if (!fits(*job, job->prgPos, 1)) return sq_throwerror(vm, "read would pass the end of the image buffer");
  job->buffer[job->prgPos++] = static_cast<uint8_t>(int_arg(vm, 2));
  if (job->sink) job->sink->progress(job->prgPos, job->totalSize);
  return 0;
}

SQInteger native_image_take_byte(HSQUIRRELVM vm) {
  if (refuse_if_aborted(vm)) return -1;
  if (!has_args(vm, 1)) return sq_throwerror(vm, "argument number error");
  TransferJob* job = job_from_handle(vm);
  if (!job) return -1;
  if (!fits(*job, job->prgPos, 1)) return sq_throwerror(vm, "write would pass the end of the image buffer");
  sq_pushinteger(vm, job->buffer[job->prgPos++]);
  if (job->sink) job->sink->progress(job->prgPos, job->totalSize);
  return 1;
}

}  // namespace

void register_natives(HSQUIRRELVM vm, int operation) {
  register_native(vm, "cpu_write", native_cpu_write);
  register_native(vm, "cpu_read_byte", native_cpu_read_byte);
  register_native(vm, "ppu_read_byte", native_ppu_read_byte);
  register_native(vm, "bus_conflict_write", native_bus_conflict_write);
  if (operation == DumpRom || operation == ReadSram) register_native(vm, "image_put_byte", native_image_put_byte);
  if (operation == FlashRom || operation == WriteSram) register_native(vm, "image_take_byte", native_image_take_byte);
  switch (operation) {
    case DumpRom:
      register_native(vm, "cpu_read", native_cpu_read);
      register_native(vm, "ppu_read", native_ppu_read);
      break;
    case FlashRom:
      register_native(vm, "ppu_write", native_ppu_write);
      register_native(vm, "flash_configure", native_flash_configure);
      register_native(vm, "prg_flash_identify", native_prg_flash_identify);
      register_native(vm, "chr_flash_identify", native_chr_flash_identify);
      register_native(vm, "cpu_write_flash", native_cpu_write_flash);
      register_native(vm, "prg_flash", native_prg_flash);
      register_native(vm, "chr_flash", native_chr_flash);
      break;
    case ReadSram:
      register_native(vm, "ram_read_write", native_cpu_read);
      break;
    case WriteSram:
      register_native(vm, "ram_read_write", native_ram_write);
      break;
    default:
      break;
  }
}
