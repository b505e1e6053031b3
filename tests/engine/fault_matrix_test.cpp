// The fault matrix: every fault a real dumper can show (it vanishes, a read
// comes back short or fails or differs from the last, the command file cannot
// be written) against every board in the board table, in every job the board
// has (dump; save read and save write with a save; flash with a flash
// variant), striking at the first, a middle and the last access of each phase
// of the job. The phases and their accesses come from a fault-free run of the
// same case, so "last" is the very last read or command of the phase.
//
// Whatever happens, a job may report success only when its result is
// byte-exact, and a job that fails leaves the file of its name as it was, with
// nothing beside it. One ctest entry per job and fault, so that `ctest -j`
// spreads the matrix; each prints a line with its figures, and a run of
// several pieces in one process ends with their total.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <optional>
#include <set>

#include <sim/board.h>

#include "board_rows.h"
#include "job_fixture.h"

namespace {

namespace fs = std::filesystem;

enum class Job { Dump, SaveRead, SaveWrite, Flash };
enum class Fault { Vanished, ShortReads, FailingReads, UnwritableCommandFile, UnstableReads };
// What a fault's countdown counts: reads of the data window or command writes.
enum class Unit { Reads, Commands };

const char* job_name(Job job) {
  switch (job) {
    case Job::Dump: return "dump";
    case Job::SaveRead: return "save_read";
    case Job::SaveWrite: return "save_write";
    case Job::Flash: return "flash";
  }
  return "";
}

const char* fault_name(Fault fault) {
  switch (fault) {
    case Fault::Vanished: return "vanished";
    case Fault::ShortReads: return "short_reads";
    case Fault::FailingReads: return "failing_reads";
    case Fault::UnwritableCommandFile: return "unwritable_command_file";
    case Fault::UnstableReads: return "unstable_reads";
  }
  return "";
}

// A vanishing dumper takes reads and commands alike; the others strike one kind.
std::vector<Unit> units_of(Fault fault) {
  switch (fault) {
    case Fault::Vanished: return {Unit::Reads, Unit::Commands};
    case Fault::UnwritableCommandFile: return {Unit::Commands};
    default: return {Unit::Reads};
  }
}

void switch_on(sim::DumperFaults& faults, Fault fault) {
  switch (fault) {
    case Fault::Vanished: faults.vanished = true; break;
    case Fault::ShortReads: faults.short_reads = true; break;
    case Fault::FailingReads: faults.failing_reads = true; break;
    case Fault::UnwritableCommandFile: faults.unwritable_command_file = true; break;
    case Fault::UnstableReads: faults.unstable_reads = true; break;
  }
}

bool board_has(const BoardRow& row, Job job) {
  switch (job) {
    case Job::Dump: return true;
    case Job::SaveRead:
    case Job::SaveWrite: return row.save.ram_size != 0;
    case Job::Flash: return row.flash;
  }
  return false;
}

// Counts the reads of the data window and the command writes the job makes.
// Once the fault acts, a job that goes on and on (an erase poll whose status
// reads all fail waits for the user) is cancelled, as its log asks the user
// to do, and if that does not end it, stopped as when the tool quits.
class CountingVolume : public sim::InProcessVolume {
 public:
  CountingVolume(sim::VirtualDumper& dumper, TransferJob& job) : InProcessVolume(dumper), dumper_(dumper), job_(job) {}
  uint64_t reads = 0, commands = 0;
  bool gave_up = false;

  long read_uncached(const std::string& path, void* dst, size_t length, uint64_t offset) override {
    if (path.find(kDataWindowFile) != std::string::npos) {
      ++reads;
      watch();
    }
    return InProcessVolume::read_uncached(path, dst, length, offset);
  }
  long write_file(const std::string& path, const void* src, size_t length) override {
    if (path.find(kCommandFile) != std::string::npos) {
      ++commands;
      watch();
    }
    return InProcessVolume::write_file(path, src, length);
  }

 private:
  // Far more accesses than any case makes in all (a few thousand).
  static constexpr uint64_t kPatience = 200000;
  void watch() {
    if (!dumper_.faults_act()) return;
    if (++after_fault_ == kPatience) {
      gave_up = true;
      job_.canceled();
    } else if (after_fault_ == 2 * kPatience) {
      job_.requestAbort();
    }
  }
  sim::VirtualDumper& dumper_;
  TransferJob& job_;
  uint64_t after_fault_ = 0;
};

// Where a job's phase starts: its "Start ..." line, and the accesses made before it.
struct Phase {
  std::string name;
  uint64_t reads, commands;
};

// Where a fault strikes: it acts after `before` accesses of `unit`.
struct Strike {
  Fault fault;
  Unit unit;
  uint64_t before;
};

struct Outcome {
  int result = -1;
  bool exact = false;           // the result (file or cartridge memory) is the fault-free one
  bool file_kept = true;        // the file of the job's name holds what it held before
  bool nothing_beside = true;   // no other file appeared in the folder
  bool gave_up = false;         // the job needed Cancel to end
  std::vector<uint8_t> bytes;   // the job's file afterwards
  std::vector<Phase> phases;    // from the job's start ("setup") to its end ("end")
  std::string log_tail;
};

const std::vector<uint8_t> kOldBytes = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e', 0, 1, 2, 0xFF};

void fill(std::vector<uint8_t>& memory, int seed) {
  for (size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<uint8_t>(i * 7 + seed + (i >> 8));
}

std::vector<fs::path> folder_listing(const fs::path& dir) {
  std::vector<fs::path> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// One job on one board, with a fresh dumper and cartridge, and a fault or none.
Outcome run_case(const BoardRow& row, Job kind, bool read_twice, const fs::path& dir,
                 const std::optional<Strike>& strike) {
  Outcome outcome;
  sim::VirtualDumper dumper;
  // Time moves one millisecond each time the cartridge looks at it, so that a
  // case makes the same accesses on every run, however busy the machine is.
  uint64_t now = 0;
  dumper.set_clock([&now] { return now++; });
  TransferJob job;
  CountingVolume volume(dumper, job);
  set_volume_platform(&volume);
  RecordingSink sink;
  sink.on_log = [&](const std::string& text) {
    if (text.rfind("Start ", 0) == 0) outcome.phases.push_back({text, volume.reads, volume.commands});
  };
  outcome.phases.push_back({"setup", 0, 0});

  const Size size = row.sizes.front();
  sim::TestRomSpec shape = row.variant;
  shape.prg_kb = size.prg_kb;
  shape.chr_kb = size.chr_kb;
  shape.pattern = 5;
  std::string error;
  const std::vector<uint8_t> rom = sim::make_test_rom(shape);
  const bool writeable = kind == Job::Flash;
  if (!dumper.insert(rom, {writeable, 0, false}, &error)) {
    ADD_FAILURE() << row.name << ": " << error;
    return outcome;
  }
  sim::Board& board = *dumper.board();
  std::vector<uint8_t> no_chip_ram;
  std::vector<uint8_t>& chip_ram = row.save.internal ? board.internal_ram() : no_chip_ram;
  fill(board.prg_ram(), 1);
  fill(chip_ram, 2);
  const std::vector<uint8_t> ram_before = board.prg_ram(), internal_before = chip_ram;

  // The file the job writes (and that must survive a failure), or reads.
  fs::path file;
  std::vector<uint8_t> input;
  switch (kind) {
    case Job::Dump:
      file = dir / "dump.nes";
      write_file(file, kOldBytes);
      break;
    case Job::SaveRead:
      file = dir / "game.sav";
      write_file(file, kOldBytes);
      break;
    case Job::SaveWrite:
      file = dir / "game.sav";
      input.resize(static_cast<size_t>(row.save.ram_size));
      fill(input, 9);
      write_file(file, input);
      break;
    case Job::Flash:
      file = dir / "image.nes";
      shape.pattern = 2;
      input = sim::make_test_rom(shape);
      write_file(file, input);
      break;
  }
  const std::vector<uint8_t> file_before = read_file(file);
  const std::vector<fs::path> listing_before = folder_listing(dir);

  job.sink = &sink;
  job.mmcType = row.variant.mapper;
  job.prgSize = static_cast<int>(size.prg_kb * 1024);
  job.chrSize = static_cast<int>(size.chr_kb * 1024);
  job.ramSize = row.save.ram_size;
  job.mirType = MirrorAuto;
  job.readTwice = read_twice;
  job.erasePollMs = 0;
  job.operation = kind == Job::Dump       ? DumpRom
                  : kind == Job::SaveRead ? ReadSram
                  : kind == Job::SaveWrite ? WriteSram
                                           : FlashRom;
  job.scriptPath = std::string(VU3_MAPPER_DIR) + "/" + std::to_string(row.variant.mapper) + ".nut";
  job.filePath = file.string();
  if (strike) {
    switch_on(dumper.faults(), strike->fault);
    (strike->unit == Unit::Reads ? dumper.faults().reads_before : dumper.faults().commands_before) = strike->before;
  }
  job.run();
  set_volume_platform(nullptr);

  outcome.phases.push_back({"end", volume.reads, volume.commands});
  outcome.gave_up = volume.gave_up;
  if (sink.results.size() == 1) outcome.result = sink.results.front();
  for (size_t i = sink.lines.size() > 3 ? sink.lines.size() - 3 : 0; i < sink.lines.size(); ++i)
    outcome.log_tail += " | " + sink.lines[i].full();

  const std::vector<uint8_t> file_after = read_file(file);
  outcome.file_kept = file_after == file_before;
  outcome.bytes = file_after;
  outcome.nothing_beside = folder_listing(dir) == listing_before;
  auto region_is = [](const std::vector<uint8_t>& memory, const std::vector<uint8_t>& bytes, size_t at) {
    return at + memory.size() <= bytes.size() && std::equal(memory.begin(), memory.end(), bytes.begin() + at);
  };
  switch (kind) {
    case Job::Dump:
      outcome.exact = file_after.size() == rom.size() && std::equal(rom.begin() + kInesHeaderSize, rom.end(),
                                                                    file_after.begin() + kInesHeaderSize);
      break;
    case Job::SaveRead:
      outcome.exact = file_after.size() == static_cast<size_t>(row.save.ram_size) &&
                      region_is(ram_before, file_after, 0) && region_is(internal_before, file_after, row.save.internal_at);
      break;
    case Job::SaveWrite:
      outcome.exact = region_is(board.prg_ram(), input, 0) && region_is(chip_ram, input, row.save.internal_at);
      break;
    case Job::Flash: {
      const size_t prg = size.prg_kb * 1024;
      const std::vector<uint8_t> image_prg(input.begin() + kInesHeaderSize, input.begin() + kInesHeaderSize + prg);
      const std::vector<uint8_t> image_chr(input.begin() + kInesHeaderSize + prg, input.end());
      outcome.exact = dumper.prg() == image_prg && (image_chr.empty() || dumper.chr() == image_chr);
      break;
    }
  }
  return outcome;
}

// Where in [begin, end) a fault strikes: the first, a middle and the last access.
std::vector<uint64_t> strike_points(uint64_t begin, uint64_t end) {
  if (begin >= end) return {};
  std::set<uint64_t> points = {begin, begin + (end - begin) / 2, end - 1};
  return {points.begin(), points.end()};
}

struct Figures {
  uint64_t cases = 0, false_successes = 0, replaced_files = 0, stray_files = 0, no_result = 0, cancelled = 0;
  void add(const Figures& o) {
    cases += o.cases;
    false_successes += o.false_successes;
    replaced_files += o.replaced_files;
    stray_files += o.stray_files;
    no_result += o.no_result;
    cancelled += o.cancelled;
  }
  void print(const std::string& what) const {
    std::printf("fault matrix, %s: %" PRIu64 " cases, %" PRIu64 " false successes, %" PRIu64
                " replaced files, %" PRIu64 " stray files, %" PRIu64 " jobs without a result (%" PRIu64
                " cancelled after waiting)\n",
                what.c_str(), cases, false_successes, replaced_files, stray_files, no_result, cancelled);
    std::fflush(stdout);
  }
};

Figures& all_pieces() {
  static Figures figures;
  return figures;
}

struct Piece {
  Job job;
  Fault fault;
};

void PrintTo(const Piece& piece, std::ostream* os) { *os << job_name(piece.job) << " x " << fault_name(piece.fault); }

class FaultMatrix : public ::testing::TestWithParam<Piece> {
 protected:
  void SetUp() override {
    set_test_environment(kDumperOverrideEnv, nullptr);
    dir = make_scratch_folder("vu3-matrix");
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override {
    set_volume_platform(nullptr);
    fs::remove_all(dir);
  }
  // Leaves the folder empty for the next case.
  void clear_folder() {
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
  }
  fs::path dir;
};

TEST_P(FaultMatrix, NeverAFalseSuccessNorAReplacedFile) {
  const Piece piece = GetParam();
  // A dump that reads twice and compares is the only defence against reads
  // that differ from one time to the next; without it they cannot be told.
  const bool read_twice = piece.fault == Fault::UnstableReads && (piece.job == Job::Dump || piece.job == Job::SaveRead);
  Figures figures;
  for (const BoardRow& row : board_rows()) {
    if (!board_has(row, piece.job)) continue;
    clear_folder();
    const Outcome reference = run_case(row, piece.job, read_twice, dir, std::nullopt);
    if (reference.result != 1 || !reference.exact) {
      ADD_FAILURE() << row.name << ": the fault-free " << job_name(piece.job) << " fails" << reference.log_tail;
      continue;
    }
    for (Unit unit : units_of(piece.fault)) {
      for (size_t p = 0; p + 1 < reference.phases.size(); ++p) {
        const Phase& phase = reference.phases[p];
        const Phase& next = reference.phases[p + 1];
        const uint64_t begin = unit == Unit::Reads ? phase.reads : phase.commands;
        const uint64_t end = unit == Unit::Reads ? next.reads : next.commands;
        for (uint64_t before : strike_points(begin, end)) {
          clear_folder();
          const Outcome o = run_case(row, piece.job, read_twice, dir, Strike{piece.fault, unit, before});
          ++figures.cases;
          const std::string where = std::string(row.name) + ", " + phase.name + ", after " + std::to_string(before) +
                                    (unit == Unit::Reads ? " reads" : " commands");
          // A file written must also be the fault-free run's, byte for byte.
          const bool writes_file = piece.job == Job::Dump || piece.job == Job::SaveRead;
          const bool exact = o.exact && (!writes_file || o.bytes == reference.bytes);
          const bool false_success = o.result == 1 && !exact;
          // A job that writes a file may replace it only with the exact result.
          const bool replaced = writes_file ? !(o.file_kept || (o.result == 1 && exact)) : !o.file_kept;
          figures.false_successes += false_success;
          figures.replaced_files += replaced;
          figures.stray_files += !o.nothing_beside;
          figures.no_result += o.result == -1;
          figures.cancelled += o.gave_up;
          EXPECT_FALSE(false_success) << where << ": success with a wrong result" << o.log_tail;
          EXPECT_FALSE(replaced) << where << ": the file was changed by a job that failed" << o.log_tail;
          EXPECT_TRUE(o.nothing_beside) << where << ": a file was left beside the result" << o.log_tail;
          EXPECT_NE(o.result, -1) << where << ": the job ended without a result" << o.log_tail;
        }
      }
    }
  }
  EXPECT_GT(figures.cases, 0u);
  figures.print(std::string(job_name(piece.job)) + " x " + fault_name(piece.fault));
  all_pieces().add(figures);
}

std::vector<Piece> pieces() {
  std::vector<Piece> all;
  for (Job job : {Job::Dump, Job::SaveRead, Job::SaveWrite, Job::Flash})
    for (Fault fault :
         {Fault::Vanished, Fault::ShortReads, Fault::FailingReads, Fault::UnwritableCommandFile, Fault::UnstableReads})
      all.push_back({job, fault});
  return all;
}

std::string piece_name(const ::testing::TestParamInfo<Piece>& info) {
  return std::string(job_name(info.param.job)) + "_" + fault_name(info.param.fault);
}

INSTANTIATE_TEST_SUITE_P(Matrix, FaultMatrix, ::testing::ValuesIn(pieces()), piece_name);

// The total over the pieces this process ran, when it ran more than one.
class MatrixTotal : public ::testing::Environment {
 public:
  void TearDown() override {
    if (all_pieces().cases) all_pieces().print("all pieces run");
  }
};
const auto* const total = ::testing::AddGlobalTestEnvironment(new MatrixTotal);

}  // namespace
