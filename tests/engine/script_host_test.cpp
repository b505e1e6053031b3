// The script host's contract with mapper scripts: which entries run, which
// result counts, and how each native treats its arguments.
#include <algorithm>
#include "job_fixture.h"

namespace {

struct ScriptCase {
  const char* name;
  int operation;
  bool chr;
  const char* source;  // nullptr: the script file does not exist
  int result;
  const char* expect_in_log;  // nullptr: nothing in particular
  std::vector<std::string> host_lines;
};

const std::vector<std::string> kDumpPrgLines = {"Start dump PRG...", "Dump PRG finish."};
const std::vector<std::string> kDumpPrgFailed = {"Start dump PRG..."};
const std::vector<std::string> kLoadFailed = {"dump core script error\n"};
const std::vector<std::string> kFlashPrgLines = {"Start erase PRG...", "Erase PRG finish.", "Start flash PRG...",
                                                 "Flash PRG finish."};
const std::vector<std::string> kFlashPrgFailed = {"Start erase PRG...", "Erase PRG finish.", "Start flash PRG..."};

#define DUMP(body) "function cpu_dump(d, s, c) { " body " }\n"
#define FLASH(body) "function cpu_flash(d, s, u) { " body " }\n"

// A job stops at the first entry that fails or leaves its part of the image
// short, without that entry's "finish" line.
const ScriptCase kCases[] = {
    {"missing script", DumpRom, false, nullptr, 0, nullptr, kLoadFailed},
    {"compile error", DumpRom, false, "function cpu_dump(d, s, c) { cpu_read(d, \n", 0, nullptr, kLoadFailed},
    {"top level raises", DumpRom, false, "throw \"top level trouble\";\n", 0, "top level trouble", kLoadFailed},
    {"no entry functions", DumpRom, true, "local unused = 1;\n", 0, nullptr,
     {"Start dump PRG...", "The script has no cpu_dump function."}},
    {"read with too few arguments", DumpRom, false, DUMP("cpu_read(d, 0x8000);"), 0, "argument number error",
     kDumpPrgFailed},
    {"read with a float length", DumpRom, false, DUMP("cpu_read(d, 0x8000, 16.0);"), 0, "argument type error",
     kDumpPrgFailed},
    {"read without d", DumpRom, false, DUMP("cpu_read(0, 0x8000, 16);"), 0,
     "1st argument must be d (userpointer)", kDumpPrgFailed},
    {"types are checked before d", DumpRom, false, DUMP("cpu_read(0, 0x8000, 1.5);"), 0, "argument type error",
     kDumpPrgFailed},
    {"list write with a float value", DumpRom, false, DUMP("cpu_write(d, 0x8000, 1.5);"), 0,
     "argument type error", kDumpPrgFailed},
    {"list write with too few arguments", DumpRom, false, DUMP("cpu_write(d, 0x8000);"), 0,
     "argument number error", kDumpPrgFailed},
    {"list write does not look at d", DumpRom, false, DUMP("cpu_write(0, 0x8000, 0); cpu_read(d, 0x8000, s);"), 1,
     nullptr, kDumpPrgLines},
    {"read past the image buffer", DumpRom, false, DUMP("cpu_read(d, 0x8000, s + 1);"), 0, "end of the image buffer",
     kDumpPrgFailed},
    {"ppu read past the image buffer", DumpRom, false, DUMP("cpu_read(d, 0x8000, s); ppu_read(d, 0, 1);"), 0,
     "end of the image buffer", kDumpPrgFailed},
    {"a dump that reads nothing", DumpRom, false, DUMP(""), 0, nullptr,
     {"Start dump PRG...", "PRG: the script moved 0 of 32768 bytes."}},
    {"a dump that reads half", DumpRom, false, DUMP("cpu_read(d, 0x8000, 0x4000);"), 0, nullptr,
     {"Start dump PRG...", "PRG: the script moved 16384 of 32768 bytes."}},
    {"failing cpu_dump stops the job before ppu_dump", DumpRom, true,
     DUMP("throw \"prg trouble\";") "function ppu_dump(d, s, c) { print(\"ppu_dump ran\"); }\n", 0,
     "prg trouble", kDumpPrgFailed},
    {"good cpu_dump, failing ppu_dump", DumpRom, true,
     DUMP("cpu_read(d, 0x8000, s);") "function ppu_dump(d, s, c) { throw \"chr trouble\"; }\n", 0, "chr trouble",
     {"Start dump PRG...", "Dump PRG finish.", "Start dump CHR..."}},
    {"good cpu_dump, short ppu_dump", DumpRom, true,
     DUMP("cpu_read(d, 0x8000, s);") "function ppu_dump(d, s, c) { ppu_read(d, 0, 0x1000); }\n", 0, nullptr,
     {"Start dump PRG...", "Dump PRG finish.", "Start dump CHR...", "CHR: the script moved 4096 of 8192 bytes."}},
    {"flash script reading", FlashRom, false, FLASH("cpu_read(d, 0x8000, 16);"), 0, "cpu_read", kFlashPrgFailed},
    {"flash configuration with three values", FlashRom, false, FLASH("flash_configure(d, 1, 2, 3);"), 0,
     "argument number error", kFlashPrgFailed},
    {"flash past the image buffer", FlashRom, false, FLASH("prg_flash(d, 0x8000, s + 16);"), 0,
     "end of the image buffer", kFlashPrgFailed},
    {"a flash that programs half", FlashRom, false, FLASH("prg_flash(d, 0x8000, 0x4000);"), 0, nullptr,
     {"Start erase PRG...", "Erase PRG finish.", "Start flash PRG...", "PRG: the script moved 16384 of 32768 bytes."}},
    {"flash without cpu_erase still polls", FlashRom, false, FLASH("prg_flash(d, 0x8000, s);"), 1, nullptr,
     kFlashPrgLines},
    {"save write with a float length", WriteSram, false,
     "function ram_dump(d, s, u) { ram_read_write(d, 0x6000, 1.0); }\n", 0, "argument type error",
     {"Start write SRAM..."}},
    {"a save read that reads a part", ReadSram, false, "function ram_dump(d, s, u) { ram_read_write(d, 0x6000, 16); }\n",
     0, nullptr, {"Start read SRAM...", "Save memory: the script moved 16 of 8192 bytes."}},
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class ScriptContract : public JobTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptContract, ResultAndLog) {
  const ScriptCase& c = GetParam();
  const bool save = c.operation == WriteSram || c.operation == ReadSram;
  sim::TestRomSpec shape{save ? 1 : 0, 32, c.chr ? 8u : 0u};
  shape.battery = save;
  insert(shape, {c.operation == FlashRom, 0, c.operation == FlashRom});
  job.prgSize = 32768;
  job.chrSize = c.chr ? 8192 : 0;
  job.ramSize = 8192;
  std::string file = (dir / "job.bin").string();
  if (c.operation == FlashRom) write_file(file, sim::make_test_rom(shape));
  if (c.operation == WriteSram) write_file(file, std::vector<uint8_t>(8192, 0x42));
  const std::string path = c.source ? script(c.source) : (dir / "missing.nut").string();

  EXPECT_EQ(run(c.operation, path, file), c.result);
  // These scripts do not ask their flash chips for an identity; the line that
  // says so is tested with the identity check.
  std::vector<std::string> host = sink.texts("QObject");
  host.erase(std::remove_if(host.begin(), host.end(),
                            [](const std::string& line) { return line.rfind("The script does not ask the ", 0) == 0; }),
             host.end());
  EXPECT_EQ(host, c.host_lines);
  if (c.expect_in_log) {
    EXPECT_TRUE(sink.logged_containing(c.expect_in_log)) << c.expect_in_log;
  }
  EXPECT_FALSE(sink.logged("ppu_dump ran"));
  if (c.host_lines == kLoadFailed) {
    // Nothing may follow the loader's line but the end of the job.
    EXPECT_EQ(sink.lines.back().full(), "dump core script error\n");
    EXPECT_EQ(sink.lines.size() > 1, c.source != nullptr) << "the handlers print compile and top-level errors";
  }
  EXPECT_EQ(sink.events[sink.events.size() - 2], "progress 1/1");
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptContract, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST_F(JobTest, ListWritesSendAtMostEightPairsAndNothingOnBadTypes) {
  struct Case {
    const char* args;
    size_t blocks;
    int result;
  };
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += (i ? ", " : "") + std::to_string(0x8000 + i) + ", " + std::to_string(i);
  const Case cases[] = {
      {"0x8000, 0x12", 1, 1},
      {"0x8000, 0x12, 0x8001", 1, 1},
      {twenty.c_str(), 8, 1},
      {"0x8000, 1, 0x8001, 2.0", 0, 0},
  };
  insert({0, 32, 0});
  job.prgSize = 32768;
  job.chrSize = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    sink = RecordingSink{};
    dumper.clear_blocks();
    const std::string s = script(std::string("function cpu_dump(d, s, c) { cpu_write(d, ") + c.args +
                                 "); cpu_read(d, 0x8000, s); }\n");
    EXPECT_EQ(run(DumpRom, s, (dir / "w.nes").string()), c.result);
    EXPECT_EQ(blocks_with(OP_CPU_WRITE), c.blocks);
    if (c.blocks) {
      for (const auto& b : dumper.blocks()) {
        if (b.opcode != OP_CPU_WRITE) continue;
        EXPECT_EQ(b.address, 0x8000u);
        EXPECT_EQ(b.payload[0], 0x12 * (c.blocks == 1));
        break;
      }
    }
  }
}

TEST_F(JobTest, ReadNativesCutAddressesAndLengths) {
  struct Case {
    const char* call;
    uint64_t offset;
  };
  const Case cases[] = {
      {"ppu_read(d, 0x2000, 16)", 0x2000},
      {"ppu_read(d, 0x6000, 16)", 0x2000},
      {"cpu_read(d, 0x18000, 16)", 0x8000},
  };
  insert({0, 32, 8});
  ReadRecordingVolume recorder(dumper);
  set_volume_platform(&recorder);
  job.prgSize = 32768;
  job.chrSize = 8192;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    sink = RecordingSink{};
    recorder.offsets.clear();
    // The PRG is read first in full, so that the job goes on to ppu_dump.
    const std::string s = c.call[0] == 'p' ? script("function cpu_dump(d, s, c) { cpu_read(d, 0x8000, s); }\n"
                                                    "function ppu_dump(d, s, c) { " + std::string(c.call) + "; }\n")
                                           : script("function cpu_dump(d, s, c) { " + std::string(c.call) + "; }\n");
    run(DumpRom, s, (dir / "r.nes").string());
    ASSERT_FALSE(recorder.offsets.empty());
    EXPECT_EQ(recorder.offsets.back(), c.offset);
  }
}

TEST_F(JobTest, ReadOfLength0x10000MovesNothing) {
  const std::vector<uint8_t> rom = insert({0, 32, 0});
  job.prgSize = 32768;
  job.chrSize = 0;
  const auto out = dir / "cut.nes";
  ASSERT_EQ(run(DumpRom,
                script("function cpu_dump(d, s, c) { cpu_read(d, 0x8000, 0x10000); cpu_read(d, 0x8000, s); }\n"),
                out.string()),
            1);
  const auto file = read_file(out);
  EXPECT_TRUE(std::equal(rom.begin() + 16, rom.end(), file.begin() + 16));
  std::vector<std::string> progress;
  for (const auto& e : sink.events)
    if (e.rfind("progress", 0) == 0) progress.push_back(e);
  EXPECT_EQ(progress, (std::vector<std::string>{"progress 16/32784", "progress 32784/32784", "progress 1/1"}));
}

TEST_F(JobTest, FailedCartridgeReadFailsTheCallAndKeepsThePosition) {
  insert({0, 32, 0});
  job.prgSize = 32768;
  job.chrSize = 0;
  dumper.faults().failing_reads = true;
  EXPECT_EQ(run(DumpRom, shipped_script(0), (dir / "f.nes").string()), 0);
  EXPECT_TRUE(sink.logged_containing("cartridge read failed"));
  EXPECT_EQ(job.prgPos, 16);
}

TEST_F(JobTest, ChrFlashKeepsSixteenAddressBits) {
  insert({0, 32, 8}, {true, 0, true});
  const auto file = dir / "image.nes";
  write_file(file, sim::make_test_rom({0, 32, 8}));
  dumper.clear_blocks();
  run(FlashRom,
      script("function cpu_flash(d, s, u) { prg_flash(d, 0x8000, s); }\n"
             "function ppu_flash(d, s, u) { chr_flash(d, 0x6000, 16); }\n"),
      file.string());
  ASSERT_EQ(blocks_with(OP_CHR_FLASH), 1u);
  for (const auto& b : dumper.blocks()) {
    if (b.opcode == OP_CHR_FLASH) {
      EXPECT_EQ(b.address, 0x6000u);
    }
  }
}

TEST_F(JobTest, PrintedLinesAreCutAt1023Characters) {
  insert({0, 32, 0});
  job.prgSize = 32768;
  job.chrSize = 0;
  run(DumpRom,
      script("function cpu_dump(d, s, c) {\n"
             "  local t = \"\"; for (local i = 0; i < 1100; i++) t += \"x\";\n"
             "  print(t); print(\"a\\nb\");\n"
             "}\n"),
      (dir / "p.nes").string());
  EXPECT_TRUE(sink.logged(std::string(1023, 'x')));
  EXPECT_TRUE(sink.logged("a\nb"));
}

}  // namespace

namespace {

// Every native that fails says why in words of its own, never with a text
// left over from an earlier error; a dumper that went away is named as such.
TEST_F(JobTest, EachFailingNativeSaysWhy) {
  struct Case {
    const char* name;
    int operation;
    const char* strike_at;  // the log line from which the fault acts
    bool sim::DumperFaults::*fault;
    const char* native_says;
  };
  const Case cases[] = {
      {"refused register write", DumpRom, "Start dump PRG...", &sim::DumperFaults::unwritable_command_file,
       "the dumper did not accept the command"},
      {"short read", DumpRom, "Start dump PRG...", &sim::DumperFaults::short_reads,
       "the cartridge read returned 8192 of 16384 bytes"},
      {"failing read", DumpRom, "Start dump CHR...", &sim::DumperFaults::failing_reads, "cartridge read failed"},
      {"dumper gone while dumping", DumpRom, "Start dump PRG...", &sim::DumperFaults::vanished,
       "the dumper is gone: its drive was removed"},
      {"refused chunk", FlashRom, "Start flash PRG...", &sim::DumperFaults::unwritable_command_file,
       "the dumper did not accept the command"},
      {"dumper gone while flashing", FlashRom, "Start flash CHR...", &sim::DumperFaults::vanished,
       "the dumper is gone: its drive was removed"},
      {"refused byte write", WriteSram, "Start write SRAM...", &sim::DumperFaults::unwritable_command_file,
       "the dumper did not accept the command"},
  };
  sim::TestRomSpec shape{1, 128, 32};
  shape.battery = true;
  const auto image = dir / "image.nes";
  write_file(image, sim::make_test_rom(shape));
  const auto save = dir / "game.sav";
  write_file(save, std::vector<uint8_t>(8192, 0x5A));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    insert(shape, {true, 0, false});
    dumper.faults() = {};
    sink = RecordingSink{};
    sink.on_log = [&](const std::string& line) {
      if (line == c.strike_at) dumper.faults().*c.fault = true;
    };
    job.prgSize = 128 * 1024;
    job.chrSize = 32 * 1024;
    job.ramSize = 8192;
    const std::string file =
        c.operation == FlashRom ? image.string() : c.operation == WriteSram ? save.string() : (dir / "d.nes").string();
    EXPECT_EQ(run(c.operation, shipped_script(1), file), 0);
    EXPECT_TRUE(sink.logged_containing(c.native_says));
    EXPECT_FALSE(sink.logged_containing("the index doesn't exist"));
    const bool gone = c.fault == &sim::DumperFaults::vanished;
    EXPECT_EQ(sink.logged("The dumper is gone: it was unplugged, or its drive was removed, during the job."), gone);
    EXPECT_FALSE(std::filesystem::exists(dir / "d.nes"));
  }
}

}  // namespace

namespace {

// Script output is one log line per print, but a job shows at most a thousand:
// a print in a loop, or the call stack of a recursion that overflowed, must
// not bury the window under hundreds of thousands of lines.
TEST_F(JobTest, ScriptOutputEndsAfterAThousandLines) {
  struct Case {
    const char* name;
    const char* source;
    int result;
  };
  const Case cases[] = {
      {"prints in a loop", DUMP("for (local i = 0; i < 5000; i++) print(i); cpu_read(d, 0x8000, s);"), 1},
      {"overflows the stack",
       DUMP("local f = null; f = function(n) { return f(n + 1) + 1; }; f(0);"), 0},
  };
  insert({0, 32, 0});
  job.prgSize = 32768;
  job.chrSize = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink = RecordingSink{};
    EXPECT_EQ(run(DumpRom, script(c.source), (dir / "p.nes").string()), c.result);
    EXPECT_EQ(sink.texts("").size(), 1000u);
    EXPECT_TRUE(sink.logged("Further script output is not shown."));
  }
}

}  // namespace
