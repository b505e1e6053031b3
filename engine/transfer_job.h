// One transfer job: dump a cartridge into a ROM image, flash a ROM image onto a
// writeable cartridge, read the save memory into a file or write a save file
// back. The job owns the image buffer, writes the iNES header and runs the
// job's mapper script; it reports only through its JobSink.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/flash_identity.h"
#include "engine/job_sink.h"

enum Operation : int {
  DumpRom = 0,
  FlashRom = 1,
  ReadSram = 2,
  WriteSram = 3,
};

// Mirroring codes of the settings and the iNES header.
enum MirroringCode : int {
  MirrorVertical = 0,
  MirrorHorizontal = 1,
  MirrorAuto = 3,
  MirrorFourScreen = 4,
};

inline constexpr int kInesHeaderSize = 16;
inline constexpr int kPrgUnit = 16384;
// A script entry that runs this many instructions is taken for a runaway and
// stopped: far beyond any board's needs (thousands), and a few seconds of work.
inline constexpr uint64_t kEntryInstructionLimit = 1000000000;
inline constexpr int kChrUnit = 8192;
// Time between two looks at a flash erase: a chip needs seconds, and one read a
// second tells when it is done without keeping the dumper busy.
inline constexpr uint32_t kErasePollMs = 1000;

struct TransferJob {
  // Raised by the Cancel button from the GUI thread. A flash job stops at the
  // next erase poll, native call or step, whichever comes first (see cancelled()).
  // Cleared before a job is handed to its thread, never by run() itself.
  std::atomic<int> cancelFlag{0};
  std::string filePath;    // UTF-8 on Windows (see common/system_strings.h)
  std::string scriptPath;  // UTF-8 on Windows (see common/system_strings.h)
  int operation = DumpRom;
  int mmcType = 0;
  int prgSize = 0;
  int chrSize = 0;
  int ramSize = 0;
  int mirType = 0;
  uint8_t checkType = 0;
  int totalSize = 0;
  int prgPos = 0;
  int chrPos = 0;
  uint32_t prgCRC = 0;
  // Dump and Read RAM run their script twice, from a fresh initialise each
  // time, and fail unless both reads give the same bytes.
  bool readTwice = false;
  std::vector<uint8_t> buffer;

  // See kEntryInstructionLimit; tests lower it.
  uint64_t entryInstructionLimit = kEntryInstructionLimit;

  // What the flash chips said when a flash job asked for their identity.
  FlashIdentity prgChip;
  FlashIdentity chrChip;
  // See kUnknownEraseMaxMs; tests lower it.
  uint32_t unknownEraseMaxMs = kUnknownEraseMaxMs;
  // See kErasePollMs. Only tests set it, to 0: the virtual dumper's erases end
  // at once, and hundreds of flash jobs need not wait a second each.
  uint32_t erasePollMs = kErasePollMs;

  // Set when the tool is quitting mid-job: every native call fails from then
  // on, the polls stop, and the job ends as a failure without a result file.
  // Unlike cancelFlag it is not cleared when a job starts, so a request that
  // arrives just before run() still counts.
  std::atomic<bool> abortFlag{false};

  JobSink* sink = nullptr;

  // Runs exactly one job and reports its end through the sink.
  void run();

  void canceled() { cancelFlag.store(1); }
  // Cancel applies to a flash job only: a dump or a save transfer runs to its end.
  bool cancelled() const { return operation == FlashRom && cancelFlag.load() == 1; }
  void requestAbort() { abortFlag.store(true); }
  bool aborted() const { return abortFlag.load(); }
};

// Fills the 16-byte iNES header of a dump from the job's mapper, sizes,
// mirroring and save memory.
void write_ines_header(uint8_t header[16], int mmcType, int prgSize, int chrSize, int mirType,
                       int ramSize);
