#include "engine/transfer_job.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "common/crc32.h"
#include "device/channel.h"
#include "device/commands.h"
#include "device/flash_cipher.h"
#include "engine/dump_verification.h"
#include "engine/image_checks.h"
#include "engine/job_files.h"
#include "engine/read_twice.h"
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

void log_line(TransferJob& job, const char* text, const std::string& suffix = std::string()) {
  if (job.sink) job.sink->log(kJobContext, text, suffix);
}

void log_line_args(TransferJob& job, const char* text, const std::vector<std::string>& args) {
  if (job.sink) job.sink->log_args(kJobContext, text, args);
}

// The line after "Load file failed." or "Save file error.": which file, and why.
void log_file_problem(TransferJob& job, const char* failure, const FileProblem& problem, bool writing) {
  log_line(job, failure);
  log_line_args(job,
                writing ? QT_TRANSLATE_NOOP("FamicomThread", "Could not write %1: %2")
                        : QT_TRANSLATE_NOOP("FamicomThread", "Could not read %1: %2"),
                {problem.path, problem.reason});
}

bool load_failed(TransferJob& job, const FileProblem& problem) {
  log_file_problem(job, QT_TRANSLATE_NOOP("FamicomThread", "Load file failed."), problem, false);
  return false;
}

// A file that is not the size the job needs: both sizes, in bytes.
bool load_wrong_size(TransferJob& job, long long size, long long needed) {
  log_line(job, QT_TRANSLATE_NOOP("FamicomThread", "Load file failed."));
  log_line_args(job, QT_TRANSLATE_NOOP("FamicomThread", "%1 holds %2 bytes; %3 are needed."),
                {job.filePath, std::to_string(size), std::to_string(needed)});
  return false;
}

bool save_failed(TransferJob& job, const FileProblem& problem) {
  log_file_problem(job, QT_TRANSLATE_NOOP("FamicomThread", "Save file error."), problem, true);
  return false;
}

// A dump's PRG and CHR in the image buffer.
const uint8_t* prg_data(const TransferJob& job) { return job.buffer.data() + kInesHeaderSize; }
const uint8_t* chr_data(const TransferJob& job) { return prg_data(job) + job.prgSize; }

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

bool alloc_failed(TransferJob& job) {
  log_line(job, QT_TRANSLATE_NOOP("FamicomThread", "Alloc memory failed."));
  return false;
}

bool prepare_flash(TransferJob& job) {
  FileProblem problem;
  if (!read_job_file(job.filePath, job.buffer, &problem)) {
    return problem.error == ENOMEM ? alloc_failed(job) : load_failed(job, problem);
  }
  job.totalSize = static_cast<int>(job.buffer.size());
  // The natives only see what the header announces; an image shorter than
  // that is refused here rather than flashed with a hole.
  if (job.totalSize < kInesHeaderSize) return load_wrong_size(job, job.totalSize, kInesHeaderSize);
  const int prg = job.buffer[4] * kPrgUnit;
  const int chr = job.buffer[5] * kChrUnit;
  const long long needed = static_cast<long long>(kInesHeaderSize) + prg + chr;
  if (needed > job.totalSize) return load_wrong_size(job, job.totalSize, needed);
  // Nothing to program: the erase would be all the job did.
  if (prg == 0) {
    log_line(job, QT_TRANSLATE_NOOP("FamicomThread", "Load file failed."));
    log_line_args(job, QT_TRANSLATE_NOOP("FamicomThread", "The header of %1 announces no PRG data."), {job.filePath});
    return false;
  }
  uint8_t key[kKeyBufferSize] = {};
  request_key(key, kKeyBufferSize);  // a failed request leaves the cleared key
  set_flash_key(key);
  job.prgSize = prg;
  job.chrSize = chr;
  job.prgPos = kInesHeaderSize;
  job.chrPos = kInesHeaderSize + prg;
  return true;
}

bool prepare_save_write(TransferJob& job) {
  FileProblem problem;
  std::vector<uint8_t> save;
  if (!read_job_file(job.filePath, save, &problem)) {
    return problem.error == ENOMEM ? alloc_failed(job) : load_failed(job, problem);
  }
  // The commands refuse a save of another size before the job; this holds
  // for a file that changed since, as the whole save memory is written from it.
  if (save.size() != static_cast<size_t>(job.ramSize))
    return load_wrong_size(job, static_cast<long long>(save.size()), job.ramSize);
  job.buffer = std::move(save);
  job.totalSize = job.ramSize;
  return true;
}

// A dump or save read starts with an empty image, the positions at the start of
// their regions; the second read of Read twice starts over the same way.
void start_reading(TransferJob& job) {
  std::fill(job.buffer.begin(), job.buffer.end(), 0);
  job.prgPos = job.operation == DumpRom ? kInesHeaderSize : 0;
  job.chrPos = kInesHeaderSize + job.prgSize;
}

// Prepares the image buffer (and for a dump or save read, the result file) for
// the job's Operation. False when the job cannot go on; the reason is logged.
bool prepare(TransferJob& job, ResultFile& result) {
  auto start_result_file = [&] {
    FileProblem problem;
    return result.create(job.filePath, &problem) || save_failed(job, problem);
  };
  switch (job.operation) {
    case DumpRom:
      if (job.prgSize < 0 || job.chrSize < 0 ||
          !allocate(job, static_cast<long long>(kInesHeaderSize) + job.prgSize + job.chrSize))
        return alloc_failed(job);
      start_reading(job);
      return start_result_file();
    case FlashRom:
      return prepare_flash(job);
    case ReadSram:
      if (!allocate(job, job.ramSize)) return alloc_failed(job);
      start_reading(job);
      return start_result_file();
    case WriteSram:
      job.prgPos = 0;
      return prepare_save_write(job);
    default:
      log_line(job, QT_TRANSLATE_NOOP("FamicomThread", "Unknow operate."));
      return false;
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
  prgChip = FlashIdentity{};
  chrChip = FlashIdentity{};
  buffer.clear();
  ResultFile result;

  auto end = [this, &result](int outcome) {
    result.discard();
    buffer.clear();
    buffer.shrink_to_fit();
    if (sink) {
      sink->progress(1, 1);
      sink->finished(outcome);
    }
  };
  auto fail = [&](const char* message) {
    log_line(*this, message);
    end(0);
  };

  if (!find_dumper()) return fail(QT_TRANSLATE_NOOP("FamicomThread", "Can not open RI Duduri."));
  if (init_device(checkType) == 0)
    return fail(QT_TRANSLATE_NOOP("FamicomThread", "Initialize device error."));
  if (!prepare(*this, result)) return end(0);
  if (aborted()) return fail(QT_TRANSLATE_NOOP("FamicomThread", "Job aborted."));

  auto script_failed = [&]() {
    if (aborted())
      log_line(*this, QT_TRANSLATE_NOOP("FamicomThread", "Job aborted."));
    else if (!dumper_present())
      log_line(*this, QT_TRANSLATE_NOOP("FamicomThread",
                                        "The dumper is gone: it was unplugged, or its drive was removed, during the job."));
    end(0);
  };
  if (!run_mapper_script(*this)) return script_failed();

  if (readTwice && (operation == DumpRom || operation == ReadSram)) {
    // The second read starts over as the first did, so a bank switch that went
    // wrong once shows up as well as a byte that was misread.
    const std::vector<uint8_t> first = buffer;
    log_line(*this, QT_TRANSLATE_NOOP("FamicomThread", "Reading everything a second time to compare..."));
    if (init_device(checkType) == 0) return fail(QT_TRANSLATE_NOOP("FamicomThread", "Initialize device error."));
    start_reading(*this);
    if (aborted()) return fail(QT_TRANSLATE_NOOP("FamicomThread", "Job aborted."));
    if (!run_mapper_script(*this)) return script_failed();
    const ReadDifference difference = first_difference(*this, first);
    if (difference.text != nullptr) {
      log_line(*this, difference.text, hex(difference.offset));
      return fail(QT_TRANSLATE_NOOP("FamicomThread",
                                    "Usually the contacts are dirty: clean them, re-seat the cartridge and try again."));
    }
  }

  if (operation == DumpRom) {
    write_ines_header(buffer.data(), mmcType, prgSize, chrSize, mirType, ramSize);
    const DumpedImage dumped{crc32(buffer.data() + kInesHeaderSize, static_cast<size_t>(prgSize)),
                             static_cast<uint32_t>(prgSize),
                             crc32(buffer.data() + kInesHeaderSize + prgSize, static_cast<size_t>(chrSize)),
                             static_cast<uint32_t>(chrSize)};
    log_line(*this, QT_TRANSLATE_NOOP("FamicomThread", "PRG CRC: 0x"), hex(dumped.prgCRC));
    log_line(*this, QT_TRANSLATE_NOOP("FamicomThread", "CHR CRC: 0x"), hex(dumped.chrCRC));
    for (const VerificationLine& line : verify_dump(builtin_tables(), dumped, prgCRC))
      log_line(*this, line.text, line.suffix);
    for (const ImageWarning& warning : check_image(prg_data(*this), static_cast<size_t>(prgSize), chr_data(*this),
                                                   static_cast<size_t>(chrSize)))
      log_line_args(*this, warning.text, warning.args);
  }
  if (operation == DumpRom || operation == ReadSram) {
    // A tool that is quitting writes nothing, even when the script got to its end.
    if (aborted()) return fail(QT_TRANSLATE_NOOP("FamicomThread", "Job aborted."));
    FileProblem problem;
    if (!result.commit(buffer.data(), static_cast<size_t>(totalSize), &problem)) {
      save_failed(*this, problem);
      return end(0);
    }
  }
  if (operation == DumpRom && sink) sink->chr_dumped(chr_data(*this), static_cast<size_t>(chrSize));
  end(1);
}
