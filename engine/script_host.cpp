#include "engine/script_host.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <thread>

#include "device/channel.h"
#include "engine/flash_identity.h"
#include "engine/natives.h"
#include "engine/transfer_job.h"
#include "engine/translatable.h"
#include "sqstdaux.h"
#include "sqstdio.h"

namespace {

constexpr SQInteger kInitialStack = 1024;
constexpr int32_t kPrgStatusAddress = 0xE000;
constexpr int32_t kChrStatusAddress = 0x0000;
constexpr uint8_t kErasedByte = 0xFF;
// Instructions between two looks at Cancel and quitting: a few milliseconds of
// script, so that even a loop that calls no native stops at once.
constexpr SQUnsignedInteger kBudgetPeriod = SQUnsignedInteger{1} << 16;

// The budget of the script code now running on this thread (the VM of a job
// lives on its worker thread only).
struct ScriptBudget {
  uint64_t periods_left = 0;
  bool ran_out = false;
};
thread_local ScriptBudget budget;

// Lines of script output (print and the error handlers) one job shows at most:
// a script printing in an endless loop, or the call stack of a recursion that
// overflowed (hundreds of thousands of levels), must not bury the window.
constexpr int kMaxScriptLines = 1000;
struct ScriptOutput {
  int lines = 0;
  bool quiet = false;  // the host stopped the script: its stack dump tells nothing
};
thread_local ScriptOutput output;

// Asked by the VM after every budget period: the script goes on unless the job
// is to stop (quitting, or Cancel in a flash job) or it has run too long. Even
// a try/catch in the script cannot hold it then.
SQBool keep_running(HSQUIRRELVM vm) {
  const auto* job = static_cast<const TransferJob*>(sq_getforeignptr(vm));
  if (!job || job->aborted() || job->cancelled()) {
    output.quiet = true;
    return SQFalse;
  }
  if (budget.periods_left == 0) {
    budget.ran_out = true;
    return SQFalse;
  }
  --budget.periods_left;
  return SQTrue;
}

// Gives the next piece of script code (the top level, or one entry) its own
// budget.
void start_budget(HSQUIRRELVM vm, const TransferJob& job) {
  budget.periods_left = job.entryInstructionLimit / kBudgetPeriod;
  budget.ran_out = false;
  output.quiet = false;
  sq_setinstructionbudget(vm, kBudgetPeriod);
}

// After a script call failed: says so when it was stopped for running too long.
void report_runaway(TransferJob& job, const char* what) {
  if (!budget.ran_out || !job.sink) return;
  job.sink->log_args(kHostContext, QT_TRANSLATE_NOOP("QObject", "%1 was stopped after %2 instructions: it does not come to an end."),
                     {what, std::to_string(job.entryInstructionLimit)});
}

void host_log(TransferJob& job, const char* text) {
  if (job.sink) job.sink->log(kHostContext, text, "");
}

// Waits for a flash erase to finish. False when the user cancelled (or the tool
// is quitting) while waiting. There is no time limit: a slow chip still
// finishes. Once the erase runs longer than the chip `chip` should need, the
// log says so, once, and points at Cancel.
bool erase_poll(TransferJob& job, ReadEntry read, int32_t address, const char* region, const FlashIdentity& chip) {
  const KnownFlashChip* known = chip.answered ? find_flash_chip(chip.maker, chip.device) : nullptr;
  const uint64_t expected_ms = known && known->erase_max_ms ? known->erase_max_ms : job.unknownEraseMaxMs;
  uint64_t waited_ms = 0;
  for (;;) {
    busy_wait(static_cast<int>(job.erasePollMs));
    waited_ms += job.erasePollMs;
    uint8_t status = 0;
    const bool got = read && read(address, &status, 1) == 1;
    if (got && status == kErasedByte) return true;
    if (waited_ms > expected_ms && waited_ms - job.erasePollMs <= expected_ms && job.sink)
      job.sink->log_args(kHostContext,
                         QT_TRANSLATE_NOOP("QObject", "The %1 erase has run for %2 s, longer than the chip should need. "
                                                      "If it never ends, press Cancel."),
                         {region, std::to_string(waited_ms / 1000)});
    // A failed status read tells nothing about the erase, unless the dumper
    // itself has gone: then no answer will ever come.
    if (!got && !dumper_present()) return false;
    if (job.cancelFlag.load() == 1 || job.aborted()) return false;
  }
}

// What an entry must have moved completely when it returns: the image region
// that its natives fill (a dump, a save read) or drain (a flash, a save write).
enum class Region { None, Prg, Chr, Save };

// What a flash job has done to the cartridge so far: the line that ends a
// cancelled flash says it, so the user knows what is left to repair.
enum class Cartridge { Unchanged, PrgErasing, PrgErased, ChrErasing, BothErased, PrgWriting, PrgWritten, ChrWriting };

struct Entry {
  const char* before;
  const char* name;
  const char* after;
  Region moves;
  bool needs_chr;
  enum Poll { None, PrgErase, ChrErase } poll;
  bool size_twice;  // (d, size, size) rather than (d, size, prgCRC)
  // The cartridge before this entry starts, and while it runs (flash jobs only).
  Cartridge ahead = Cartridge::Unchanged;
  Cartridge during = Cartridge::Unchanged;
};

const Entry kDumpEntries[] = {
    {QT_TRANSLATE_NOOP("QObject", "Start dump PRG..."), "cpu_dump",
     QT_TRANSLATE_NOOP("QObject", "Dump PRG finish."), Region::Prg, false, Entry::None, false},
    {QT_TRANSLATE_NOOP("QObject", "Start dump CHR..."), "ppu_dump",
     QT_TRANSLATE_NOOP("QObject", "Dump CHR finish."), Region::Chr, true, Entry::None, false},
};
const Entry kFlashEntries[] = {
    {QT_TRANSLATE_NOOP("QObject", "Start erase PRG..."), "cpu_erase",
     QT_TRANSLATE_NOOP("QObject", "Erase PRG finish."), Region::None, false, Entry::PrgErase, true,
     Cartridge::Unchanged, Cartridge::PrgErasing},
    {QT_TRANSLATE_NOOP("QObject", "Start erase CHR..."), "ppu_erase",
     QT_TRANSLATE_NOOP("QObject", "Erase CHR finish."), Region::None, true, Entry::ChrErase, true,
     Cartridge::PrgErased, Cartridge::ChrErasing},
    {QT_TRANSLATE_NOOP("QObject", "Start flash PRG..."), "cpu_flash",
     QT_TRANSLATE_NOOP("QObject", "Flash PRG finish."), Region::Prg, false, Entry::None, true,
     Cartridge::BothErased, Cartridge::PrgWriting},
    {QT_TRANSLATE_NOOP("QObject", "Start flash CHR..."), "ppu_flash",
     QT_TRANSLATE_NOOP("QObject", "Flash CHR finish."), Region::Chr, true, Entry::None, true,
     Cartridge::PrgWritten, Cartridge::ChrWriting},
};

// The line that ends a cancelled flash, for a cartridge with and without CHR.
struct CartridgeText {
  const char* with_chr;
  const char* without_chr;
};
CartridgeText cartridge_text(Cartridge state) {
  switch (state) {
    case Cartridge::Unchanged:
      return {QT_TRANSLATE_NOOP("QObject", "Cancelled before anything was erased: the cartridge is unchanged."),
              QT_TRANSLATE_NOOP("QObject", "Cancelled before anything was erased: the cartridge is unchanged.")};
    case Cartridge::PrgErasing:
      return {QT_TRANSLATE_NOOP("QObject", "Cancelled during the PRG erase: PRG may be erased (a chip finishes an erase it has begun), CHR untouched."),
              QT_TRANSLATE_NOOP("QObject", "Cancelled during the PRG erase: PRG may be erased (a chip finishes an erase it has begun).")};
    case Cartridge::PrgErased:
      return {QT_TRANSLATE_NOOP("QObject", "Cancelled: PRG erased, CHR untouched."),
              QT_TRANSLATE_NOOP("QObject", "Cancelled: PRG erased, nothing written.")};
    case Cartridge::ChrErasing:
      return {QT_TRANSLATE_NOOP("QObject", "Cancelled during the CHR erase: PRG erased, CHR may be erased (a chip finishes an erase it has begun)."),
              nullptr};
    case Cartridge::BothErased:
      return {QT_TRANSLATE_NOOP("QObject", "Cancelled: PRG and CHR erased, nothing written."),
              QT_TRANSLATE_NOOP("QObject", "Cancelled: PRG erased, nothing written.")};
    case Cartridge::PrgWriting:
      return {QT_TRANSLATE_NOOP("QObject", "Cancelled: PRG partly written, CHR erased."),
              QT_TRANSLATE_NOOP("QObject", "Cancelled: PRG partly written.")};
    case Cartridge::PrgWritten:
      return {QT_TRANSLATE_NOOP("QObject", "Cancelled: PRG written, CHR erased."), nullptr};
    case Cartridge::ChrWriting:
      return {QT_TRANSLATE_NOOP("QObject", "Cancelled: PRG written, CHR partly written."), nullptr};
  }
  return {nullptr, nullptr};
}

// Ends a flash job that the user cancelled; false, for the job's result.
bool report_cancel(TransferJob& job, Cartridge state) {
  // A write stopped before its first byte left the region as it was.
  if (state == Cartridge::PrgWriting && job.prgPos == kInesHeaderSize) state = Cartridge::BothErased;
  if (state == Cartridge::ChrWriting && job.chrPos == kInesHeaderSize + job.prgSize) state = Cartridge::PrgWritten;
  const CartridgeText text = cartridge_text(state);
  const char* line = job.chrSize > 0 ? text.with_chr : text.without_chr;
  if (line) host_log(job, line);
  return false;
}
const Entry kReadSramEntries[] = {
    {QT_TRANSLATE_NOOP("QObject", "Start read SRAM..."), "ram_dump",
     QT_TRANSLATE_NOOP("QObject", "SRAM read finish."), Region::Save, false, Entry::None, true},
};
const Entry kWriteSramEntries[] = {
    {QT_TRANSLATE_NOOP("QObject", "Start write SRAM..."), "ram_dump",
     QT_TRANSLATE_NOOP("QObject", "SRAM write finish."), Region::Save, false, Entry::None, true},
};

bool has_entry(HSQUIRRELVM vm, const char* name) {
  const SQInteger top = sq_gettop(vm);
  sq_pushroottable(vm);
  sq_pushstring(vm, name, -1);
  const bool found = SQ_SUCCEEDED(sq_get(vm, -2));
  sq_settop(vm, top);
  return found;
}

// A region is done when its position stands exactly at its end: every byte
// was read (or written), none twice, none left out. Logs how far it got when not.
bool region_complete(TransferJob& job, Region region) {
  int start = 0;
  int size = 0;
  int at = 0;
  const char* text = nullptr;
  switch (region) {
    case Region::None:
      return true;
    case Region::Prg:
      start = kInesHeaderSize;
      size = job.prgSize;
      at = job.prgPos;
      text = QT_TRANSLATE_NOOP("QObject", "PRG: the script moved %1 of %2 bytes.");
      break;
    case Region::Chr:
      start = kInesHeaderSize + job.prgSize;
      size = job.chrSize;
      at = job.chrPos;
      text = QT_TRANSLATE_NOOP("QObject", "CHR: the script moved %1 of %2 bytes.");
      break;
    case Region::Save:
      size = job.ramSize;
      at = job.prgPos;
      text = QT_TRANSLATE_NOOP("QObject", "Save memory: the script moved %1 of %2 bytes.");
      break;
  }
  if (at - start == size) return true;
  if (job.sink) job.sink->log_args(kHostContext, text, {std::to_string(at - start), std::to_string(size)});
  return false;
}

std::string hex_byte(uint8_t value) {
  char digits[3];
  std::snprintf(digits, sizeof digits, "%02X", value);
  return digits;
}

// Before anything is erased, each flash chip the job will write is asked for
// its identity through the script's cpu_identify / ppu_identify: a cartridge
// whose chip does not answer (mask ROM, a board without flash) is refused
// untouched. A script without these entries cannot ask; the job goes on, as
// before such entries existed.
bool identify_flash_chips(HSQUIRRELVM vm, TransferJob& job) {
  struct Chip {
    const char* entry;
    const char* region;
    int size;
    const FlashIdentity& id;
  };
  const Chip chips[] = {{"cpu_identify", "PRG", job.prgSize, job.prgChip},
                        {"ppu_identify", "CHR", job.chrSize, job.chrChip}};
  for (const Chip& chip : chips) {
    if (chip.size == 0) continue;
    if (job.aborted()) return false;
    if (job.cancelled()) return report_cancel(job, Cartridge::Unchanged);
    if (!has_entry(vm, chip.entry)) {
      if (job.sink)
        job.sink->log_args(kHostContext,
                           QT_TRANSLATE_NOOP("QObject", "The script does not ask the %1 flash chip for its identity; it is not checked."),
                           {chip.region});
      continue;
    }
    start_budget(vm, job);
    if (SQ_FAILED(call_entry(vm, chip.entry, job, {chip.size, chip.size}))) {
      if (job.cancelled() && !job.aborted()) return report_cancel(job, Cartridge::Unchanged);
      report_runaway(job, chip.entry);
      return false;
    }
    if (!chip.id.answered) {
      if (job.sink)
        job.sink->log_args(kHostContext,
                           QT_TRANSLATE_NOOP("QObject", "No flash chip answers on %1: this cartridge cannot be written. Nothing was erased."),
                           {chip.region});
      return false;
    }
    if (!job.sink) continue;
    const std::string maker = hex_byte(chip.id.maker), device = hex_byte(chip.id.device);
    if (const KnownFlashChip* known = find_flash_chip(chip.id.maker, chip.id.device))
      job.sink->log_args(kHostContext, QT_TRANSLATE_NOOP("QObject", "%1 flash chip: %2, %3 KB (maker 0x%4, device 0x%5)."),
                         {chip.region, known->name, std::to_string(known->size_kb), maker, device});
    else
      job.sink->log_args(kHostContext,
                         QT_TRANSLATE_NOOP("QObject", "%1 flash chip: maker 0x%2, device 0x%3, a chip this tool does not know."),
                         {chip.region, maker, device});
  }
  return true;
}

// Runs the entries in order. The job stops at the first entry that fails, or
// that leaves its region short: a later step never builds on one that did
// not happen.
template <size_t N>
bool run_entries(HSQUIRRELVM vm, TransferJob& job, const Entry (&entries)[N]) {
  for (const Entry& e : entries) {
    if (e.needs_chr && job.chrSize == 0) continue;
    if (job.aborted()) return false;
    // A cancel pending now (pressed during an earlier step, or seen by a poll
    // whose erase had just completed) stops the job before this step starts:
    // no erase or write begins after the user asked to stop.
    if (job.cancelled()) return report_cancel(job, e.ahead);
    // ReadSram/WriteSram pass ramSize; the ROM jobs pass their PRG or CHR size.
    SQInteger size = (job.operation == ReadSram || job.operation == WriteSram) ? job.ramSize
                     : e.needs_chr                                             ? job.chrSize
                                                                               : job.prgSize;
    SQInteger second = e.size_twice ? size : static_cast<SQInteger>(job.prgCRC);
    host_log(job, e.before);
    if (!has_entry(vm, e.name)) {
      // An erase entry may be left out: its poll still finds out whether the
      // chip is blank. Any other entry is the job's work itself.
      if (e.poll == Entry::None) {
        if (job.sink) job.sink->log_args(kHostContext, QT_TRANSLATE_NOOP("QObject", "The script has no %1 function."),
                                         {e.name});
        return false;
      }
    } else {
      start_budget(vm, job);
      if (SQ_FAILED(call_entry(vm, e.name, job, {size, second}))) {
        if (job.cancelled() && !job.aborted()) return report_cancel(job, e.during);
        report_runaway(job, e.name);
        return false;
      }
    }
    const bool erased =
        e.poll == Entry::PrgErase   ? erase_poll(job, DeviceOps.read_cpu, kPrgStatusAddress, "PRG", job.prgChip)
        : e.poll == Entry::ChrErase ? erase_poll(job, DeviceOps.read_ppu, kChrStatusAddress, "CHR", job.chrChip)
                                    : true;
    if (!erased) return job.cancelled() && !job.aborted() ? report_cancel(job, e.during) : false;
    if (!region_complete(job, e.moves)) return false;
    host_log(job, e.after);
  }
  return !job.aborted();
}

}  // namespace

void busy_wait(int milliseconds) {
  using clock = std::chrono::steady_clock;
  const auto deadline = clock::now() + std::chrono::milliseconds(milliseconds);
  // sleep_until may wake early on some systems; the loop keeps the promise.
  while (clock::now() < deadline) std::this_thread::sleep_until(deadline);
}

void script_print(HSQUIRRELVM vm, const SQChar* format, ...) {
  char text[1024] = {};
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  auto* job = static_cast<TransferJob*>(sq_getforeignptr(vm));
  if (!job || !job->sink || output.quiet) return;
  if (++output.lines <= kMaxScriptLines)
    job->sink->log("", text, "");
  else if (output.lines == kMaxScriptLines + 1)
    job->sink->log(kHostContext, QT_TRANSLATE_NOOP("QObject", "Further script output is not shown."), "");
}

HSQUIRRELVM create_vm(TransferJob& job) {
  HSQUIRRELVM vm = sq_open(kInitialStack);
  if (!vm) return nullptr;
  sq_setforeignptr(vm, &job);
  sq_setprintfunc(vm, script_print, script_print);
  sq_pushroottable(vm);  // stays pushed until the VM is closed
  sqstd_seterrorhandlers(vm);
  sqstd_register_iolib(vm);
  return vm;
}

void register_native(HSQUIRRELVM vm, const char* name, SQFUNCTION native) {
  sq_pushroottable(vm);
  sq_pushstring(vm, name, -1);
  sq_newclosure(vm, native, 0);
  sq_newslot(vm, -3, SQFalse);
  sq_pop(vm, 1);
}

// SCRIPT_FOLDER: where the running script was loaded from, so that scripts
// of related boards can share one file through dofile.
void set_script_folder(HSQUIRRELVM vm, const std::string& scriptPath) {
  const size_t slash = scriptPath.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? "." : scriptPath.substr(0, slash);
  sq_pushroottable(vm);
  sq_pushstring(vm, "SCRIPT_FOLDER", -1);
  sq_pushstring(vm, folder.c_str(), static_cast<SQInteger>(folder.size()));
  sq_newslot(vm, -3, SQFalse);
  sq_pop(vm, 1);
}

SQInteger call_entry(HSQUIRRELVM vm, const char* name, TransferJob& job,
                     std::initializer_list<SQInteger> args) {
  const SQInteger top = sq_gettop(vm);
  sq_pushroottable(vm);
  sq_pushstring(vm, name, -1);
  if (SQ_FAILED(sq_get(vm, -2))) {
    sq_settop(vm, top);
    return -1;
  }
  sq_pushroottable(vm);
  sq_pushuserpointer(vm, &job);
  for (SQInteger a : args) sq_pushinteger(vm, a);
  SQRESULT r = sq_call(vm, static_cast<SQInteger>(args.size()) + 2, SQFalse, SQTrue);
  sq_settop(vm, top);
  return SQ_FAILED(r) ? r : 0;
}

TransferJob* job_from_handle(HSQUIRRELVM vm) {
  SQUserPointer p = nullptr;
  // Only the handle this VM was given names a job; any other pointer would let
  // a script aim the natives at arbitrary memory.
  if (sq_gettype(vm, 2) != OT_USERPOINTER || SQ_FAILED(sq_getuserpointer(vm, 2, &p)) ||
      p != sq_getforeignptr(vm) || p == nullptr) {
    sq_throwerror(vm, "1st argument must be d (userpointer)");
    return nullptr;
  }
  return static_cast<TransferJob*>(p);
}

bool run_mapper_script(TransferJob& job) {
  HSQUIRRELVM vm = create_vm(job);
  if (!vm) {
    host_log(job, QT_TRANSLATE_NOOP("QObject", "dump core script error\n"));
    return false;
  }
  register_natives(vm, job.operation);
  set_script_folder(vm, job.scriptPath);
  sq_setbudgethook(vm, keep_running);
  output = ScriptOutput{};

  bool ok = false;
  start_budget(vm, job);
  if (SQ_FAILED(sqstd_dofile(vm, job.scriptPath.c_str(), SQFalse, SQTrue))) {
    report_runaway(job, job.scriptPath.c_str());
    host_log(job, QT_TRANSLATE_NOOP("QObject", "dump core script error\n"));
  } else {
    switch (job.operation) {
      case DumpRom:
        ok = run_entries(vm, job, kDumpEntries);
        break;
      case FlashRom:
        ok = identify_flash_chips(vm, job) && run_entries(vm, job, kFlashEntries);
        break;
      case ReadSram:
        ok = run_entries(vm, job, kReadSramEntries);
        break;
      case WriteSram:
        ok = run_entries(vm, job, kWriteSramEntries);
        break;
      default:
        break;
    }
  }
  sq_pop(vm, 1);
  sq_close(vm);
  return ok;
}
