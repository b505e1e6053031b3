#include "engine/transfer_job.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "common/crc32.h"
#include "device/channel.h"
#include "device/commands.h"
#include "device/flash_cipher.h"
#include "engine/dump_verification.h"
#include "engine/script_host.h"
#include "engine/translatable.h"

namespace {

constexpr const char* kJobContext = "FamicomThread";
constexpr int kKeyBufferSize = 16;

std::string hex(uint32_t value) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%x", value);
  return digits;
}

bool allocate(TransferJob& job, long long size) {
  if (size < 0 || size > 0x7FFFFFFF) return false;
  try {
    job.buffer.assign(static_cast<size_t>(size), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  job.totalSize = static_cast<int>(size);
  return true;
}

long long host_file_size(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

// Prepares the image buffer for the job's Operation. nullptr when ready, else
// the message that ends the job.
const char* prepare(TransferJob& job) {
  switch (job.operation) {
    case DumpRom:
      job.prgPos = kInesHeaderSize;
      job.chrPos = kInesHeaderSize + job.prgSize;
      if (job.prgSize < 0 || job.chrSize < 0 ||
          !allocate(job, static_cast<long long>(kInesHeaderSize) + job.prgSize + job.chrSize))
        return QT_TRANSLATE_NOOP("FamicomThread", "Alloc memory failed.");
      return nullptr;
    case FlashRom: {
      const long long size = host_file_size(job.filePath);
      if (size < 0) return QT_TRANSLATE_NOOP("FamicomThread", "Load file failed.");
      if (!allocate(job, size)) return QT_TRANSLATE_NOOP("FamicomThread", "Alloc memory failed.");
      if (read_host_file(job.filePath.c_str(), job.buffer.data(), job.totalSize, 0) != job.totalSize)
        return QT_TRANSLATE_NOOP("FamicomThread", "Load file failed.");
      // The natives only see what the header announces; an image shorter than
      // that is refused here rather than flashed with a hole.
      if (job.totalSize < kInesHeaderSize) return QT_TRANSLATE_NOOP("FamicomThread", "Load file failed.");
      const int prg = job.buffer[4] * kPrgUnit;
      const int chr = job.buffer[5] * kChrUnit;
      if (static_cast<long long>(kInesHeaderSize) + prg + chr > job.totalSize)
        return QT_TRANSLATE_NOOP("FamicomThread", "Load file failed.");
      uint8_t key[kKeyBufferSize] = {};
      request_key(key, kKeyBufferSize);  // a failed request leaves the cleared key
      set_flash_key(key);
      job.prgSize = prg;
      job.chrSize = chr;
      job.prgPos = kInesHeaderSize;
      job.chrPos = kInesHeaderSize + prg;
      return nullptr;
    }
    case ReadSram:
      job.prgPos = 0;
      if (!allocate(job, job.ramSize)) return QT_TRANSLATE_NOOP("FamicomThread", "Alloc memory failed.");
      return nullptr;
    case WriteSram:
      job.prgPos = 0;
      if (!allocate(job, job.ramSize)) return QT_TRANSLATE_NOOP("FamicomThread", "Alloc memory failed.");
      if (read_host_file(job.filePath.c_str(), job.buffer.data(), job.ramSize, 0) != job.ramSize)
        return QT_TRANSLATE_NOOP("FamicomThread", "Load file failed.");
      return nullptr;
    default:
      return QT_TRANSLATE_NOOP("FamicomThread", "Unknow operate.");
  }
}

}  // namespace

void write_ines_header(uint8_t header[16], int mmcType, int prgSize, int chrSize, int mirType, int ramSize) {
  std::memset(header, 0, kInesHeaderSize);
  header[0] = 'N';
  header[1] = 'E';
  header[2] = 'S';
  header[3] = 0x1A;
  header[4] = static_cast<uint8_t>(prgSize / kPrgUnit);
  header[5] = static_cast<uint8_t>(chrSize / kChrUnit);
  uint8_t flags6 = static_cast<uint8_t>((mmcType & 0x0F) << 4);
  if (mirType == MirrorVertical) flags6 |= 0x01;
  if (mirType == MirrorFourScreen) flags6 |= 0x08;
  if (ramSize != 0) flags6 |= 0x02;
  header[6] = flags6;
  header[7] = static_cast<uint8_t>(mmcType & 0xF0);
}

void TransferJob::run() {
  // cancelFlag is cleared by whoever hands the job over (see FamicomThread::start),
  // not here: a Cancel pressed between the start and this line must still count.
  prgPos = 0;
  chrPos = 0;
  totalSize = 0;
  buffer.clear();

  auto log = [this](const char* text, const std::string& suffix = std::string()) {
    if (sink) sink->log(kJobContext, text, suffix);
  };
  auto end = [this](int result) {
    buffer.clear();
    buffer.shrink_to_fit();
    if (sink) {
      sink->progress(1, 1);
      sink->finished(result);
    }
  };
  auto fail = [&](const char* message) {
    log(message);
    end(0);
  };

  if (!find_dumper()) return fail(QT_TRANSLATE_NOOP("FamicomThread", "Can not open RI Duduri."));
  if (init_device(checkType) == 0)
    return fail(QT_TRANSLATE_NOOP("FamicomThread", "Initialize device error."));
  if (const char* message = prepare(*this)) return fail(message);
  if (aborted()) return fail(QT_TRANSLATE_NOOP("FamicomThread", "Job aborted."));

  if (!run_mapper_script(*this)) {
    if (aborted()) log(QT_TRANSLATE_NOOP("FamicomThread", "Job aborted."));
    return end(0);
  }

  if (operation == DumpRom) {
    write_ines_header(buffer.data(), mmcType, prgSize, chrSize, mirType, ramSize);
    const DumpedImage dumped{crc32(buffer.data() + kInesHeaderSize, static_cast<size_t>(prgSize)),
                             static_cast<uint32_t>(prgSize),
                             crc32(buffer.data() + kInesHeaderSize + prgSize, static_cast<size_t>(chrSize)),
                             static_cast<uint32_t>(chrSize)};
    log(QT_TRANSLATE_NOOP("FamicomThread", "PRG CRC: 0x"), hex(dumped.prgCRC));
    log(QT_TRANSLATE_NOOP("FamicomThread", "CHR CRC: 0x"), hex(dumped.chrCRC));
    for (const VerificationLine& line : verify_dump(builtin_tables(), dumped, prgCRC)) log(line.text, line.suffix);
  }
  if (operation == DumpRom || operation == ReadSram) {
    if (write_result_file(filePath.c_str(), buffer.data(), totalSize) != totalSize)
      return fail(QT_TRANSLATE_NOOP("FamicomThread", "Save file error."));
  }
  end(1);
}
