// The script host's contract with mapper scripts: which entries run, which
// result counts, and how each native treats its arguments.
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
const std::vector<std::string> kDumpBothLines = {"Start dump PRG...", "Dump PRG finish.", "Start dump CHR...",
                                                 "Dump CHR finish."};
const std::vector<std::string> kLoadFailed = {"dump core script error\n"};
const std::vector<std::string> kFlashPrgLines = {"Start erase PRG...", "Erase PRG finish.", "Start flash PRG...",
                                                 "Flash PRG finish."};

#define DUMP(body) "function cpu_dump(d, s, c) { " body " }\n"
#define FLASH(body) "function cpu_flash(d, s, u) { " body " }\n"

const ScriptCase kCases[] = {
    {"missing script", DumpRom, false, nullptr, 0, nullptr, kLoadFailed},
    {"compile error", DumpRom, false, "function cpu_dump(d, s, c) { cpu_read(d, \n", 0, nullptr, kLoadFailed},
    {"top level raises", DumpRom, false, "throw \"top level trouble\";\n", 0, "top level trouble", kLoadFailed},
    {"no entry functions", DumpRom, true, "local unused = 1;\n", 0, nullptr, kDumpBothLines},
    {"read with too few arguments", DumpRom, false, DUMP("cpu_read(d, 0x8000);"), 0, "argument number error",
     kDumpPrgLines},
    {"read with a float length", DumpRom, false, DUMP("cpu_read(d, 0x8000, 16.0);"), 0, "argument type error",
     kDumpPrgLines},
    {"read without d", DumpRom, false, DUMP("cpu_read(0, 0x8000, 16);"), 0,
     "1st argument must be d (userpointer)", kDumpPrgLines},
    {"types are checked before d", DumpRom, false, DUMP("cpu_read(0, 0x8000, 1.5);"), 0, "argument type error",
     kDumpPrgLines},
    {"list write with a float value", DumpRom, false, DUMP("cpu_write(d, 0x8000, 1.5);"), 0,
     "argument type error", kDumpPrgLines},
    {"list write with too few arguments", DumpRom, false, DUMP("cpu_write(d, 0x8000);"), 0,
     "argument number error", kDumpPrgLines},
    {"list write does not look at d", DumpRom, false, DUMP("cpu_write(0, 0x8000, 0); cpu_read(d, 0x8000, s);"), 1,
     nullptr, kDumpPrgLines},
    {"read past the image buffer", DumpRom, false, DUMP("cpu_read(d, 0x8000, s + 1);"), 0, "end of the image buffer",
     kDumpPrgLines},
    {"ppu read past the image buffer", DumpRom, false, DUMP("cpu_read(d, 0x8000, s); ppu_read(d, 0, 1);"), 0,
     "end of the image buffer", kDumpPrgLines},
    {"failing cpu_dump, good ppu_dump", DumpRom, true,
     DUMP("throw \"prg trouble\";") "function ppu_dump(d, s, c) { ppu_read(d, 0, s); }\n", 1, "prg trouble",
     kDumpBothLines},
    {"good cpu_dump, failing ppu_dump", DumpRom, true,
     DUMP("cpu_read(d, 0x8000, s);") "function ppu_dump(d, s, c) { throw \"chr trouble\"; }\n", 0, "chr trouble",
     kDumpBothLines},
    {"flash script reading", FlashRom, false, FLASH("cpu_read(d, 0x8000, 16);"), 0, "cpu_read", kFlashPrgLines},
    {"flash configuration with three values", FlashRom, false, FLASH("flash_configure(d, 1, 2, 3);"), 0,
     "argument number error", kFlashPrgLines},
    {"flash past the image buffer", FlashRom, false, FLASH("prg_flash(d, 0x8000, s + 16);"), 0,
     "end of the image buffer", kFlashPrgLines},
    {"flash without cpu_erase still polls", FlashRom, false, FLASH("prg_flash(d, 0x8000, s);"), 1, nullptr,
     kFlashPrgLines},
    {"save write with a float length", WriteSram, false,
     "function ram_dump(d, s, u) { ram_read_write(d, 0x6000, 1.0); }\n", 0, "argument type error",
     {"Start write SRAM...", "SRAM write finish."}},
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class ScriptContract : public JobTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptContract, ResultAndLog) {
  const ScriptCase& c = GetParam();
  sim::TestRomSpec shape{c.operation == WriteSram ? 1 : 0, 32, c.chr ? 8u : 0u};
  shape.battery = c.operation == WriteSram;
  insert(shape, {c.operation == FlashRom, 0, c.operation == FlashRom});
  job.prgSize = 32768;
  job.chrSize = c.chr ? 8192 : 0;
  job.ramSize = 8192;
  std::string file = (dir / "job.bin").string();
  if (c.operation == FlashRom) write_file(file, sim::make_test_rom(shape));
  if (c.operation == WriteSram) write_file(file, std::vector<uint8_t>(8192, 0x42));
  const std::string path = c.source ? script(c.source) : (dir / "missing.nut").string();

  EXPECT_EQ(run(c.operation, path, file), c.result);
  EXPECT_EQ(sink.texts("QObject"), c.host_lines);
  if (c.expect_in_log) {
    EXPECT_TRUE(sink.logged_containing(c.expect_in_log)) << c.expect_in_log;
  }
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
    const std::string fn = c.call[0] == 'p' ? "ppu_dump" : "cpu_dump";
    const std::string s = script("function " + fn + "(d, s, c) { " + c.call + "; }\n");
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
  ASSERT_EQ(run(FlashRom, script("function ppu_flash(d, s, u) { chr_flash(d, 0x6000, 16); }\n"), file.string()),
            1);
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
