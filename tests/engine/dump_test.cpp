// Dumps through the shipped mapper scripts: the file is the cartridge's exact
// image behind the header built from the settings, and the log carries its CRCs.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <csignal>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <common/crc32.h>

#include "job_fixture.h"

namespace {

std::string hex(uint32_t v) {
  char s[9];
  std::snprintf(s, sizeof s, "%x", v);
  return s;
}

struct HeaderCase {
  int mmcType, prgSize, chrSize, mirType, ramSize;
  uint8_t byte4, byte5, byte6, byte7;
};

TEST(InesHeader, FieldsFollowTheSettings) {
  const HeaderCase cases[] = {
      {69, 262144, 131072, MirrorVertical, 8192, 16, 16, 0x53, 0x40},
      {4, 32768, 0, MirrorFourScreen, 0, 2, 0, 0x48, 0x00},
      {1, 32768, 8192, MirrorHorizontal, 0, 2, 1, 0x10, 0x00},
      {2, 16384, 8192, MirrorAuto, 0, 1, 1, 0x20, 0x00},
      {0x1FF, 16384, 8192, 2, 8192, 1, 1, 0xF2, 0xF0},  // only the low 8 mapper bits; code 2 sets nothing
  };
  for (const auto& c : cases) {
    uint8_t h[16];
    std::memset(h, 0xCC, sizeof h);
    write_ines_header(h, c.mmcType, c.prgSize, c.chrSize, c.mirType, c.ramSize);
    SCOPED_TRACE("mapper " + std::to_string(c.mmcType));
    EXPECT_EQ(0, std::memcmp(h, "NES\x1A", 4));
    EXPECT_EQ(h[4], c.byte4);
    EXPECT_EQ(h[5], c.byte5);
    EXPECT_EQ(h[6], c.byte6);
    EXPECT_EQ(h[7], c.byte7);
    for (int i = 8; i < 16; ++i) EXPECT_EQ(h[i], 0) << i;
  }
}

struct BoardCase {
  int mapper;
  size_t prg_kb, chr_kb;
  int mirType;
  int ramSize;
};

void PrintTo(const BoardCase& c, std::ostream* os) {
  *os << "mapper " << c.mapper << ", " << c.prg_kb << " KB PRG, " << c.chr_kb << " KB CHR";
}

class ShippedScriptDump : public JobTest, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(ShippedScriptDump, WritesTheCartridgeImageAndItsCrcs) {
  const BoardCase c = GetParam();
  sim::TestRomSpec shape;
  shape.mapper = c.mapper;
  shape.prg_kb = c.prg_kb;
  shape.chr_kb = c.chr_kb;
  shape.battery = c.ramSize != 0;
  shape.pattern = 7;
  const std::vector<uint8_t> rom = insert(shape);

  job.mmcType = c.mapper;
  job.prgSize = static_cast<int>(c.prg_kb * 1024);
  job.chrSize = static_cast<int>(c.chr_kb * 1024);
  job.mirType = c.mirType;
  job.ramSize = c.ramSize;
  const auto out = dir / "dump.nes";
  ASSERT_EQ(run(DumpRom, shipped_script(c.mapper), out.string()), 1);

  std::vector<uint8_t> expected(16);
  write_ines_header(expected.data(), c.mapper, job.prgSize, job.chrSize, c.mirType, c.ramSize);
  expected.insert(expected.end(), rom.begin() + 16, rom.end());
  EXPECT_TRUE(read_file(out) == expected);

  const uint32_t prg = crc32(rom.data() + 16, c.prg_kb * 1024);
  const uint32_t chr = crc32(rom.data() + 16 + c.prg_kb * 1024, c.chr_kb * 1024);
  const std::vector<std::string> job_lines = sink.texts("FamicomThread");
  ASSERT_EQ(job_lines.size(), 3u);
  EXPECT_EQ(job_lines[0], "PRG CRC: 0x" + hex(prg));
  EXPECT_EQ(job_lines[1], "CHR CRC: 0x" + hex(chr));
  EXPECT_EQ(job_lines[2], "No known cartridge has these checksums.");

  std::vector<std::string> host = {"Start dump PRG...", "Dump PRG finish."};
  if (c.chr_kb) host.insert(host.end(), {"Start dump CHR...", "Dump CHR finish."});
  EXPECT_EQ(sink.texts("QObject"), host);

  ASSERT_GE(sink.events.size(), 2u);
  EXPECT_EQ(sink.events[sink.events.size() - 2], "progress 1/1");
  EXPECT_EQ(sink.events.back(), "end 1");
}

INSTANTIATE_TEST_SUITE_P(Boards, ShippedScriptDump,
                         ::testing::Values(BoardCase{0, 32, 8, MirrorVertical, 0},
                                           BoardCase{0, 16, 8, MirrorHorizontal, 0},
                                           BoardCase{1, 256, 128, MirrorAuto, 8192},
                                           BoardCase{1, 512, 0, MirrorAuto, 8192},
                                           BoardCase{2, 128, 0, MirrorVertical, 0},
                                           BoardCase{3, 32, 32, MirrorHorizontal, 0},
                                           BoardCase{4, 512, 256, MirrorFourScreen, 8192},
                                           BoardCase{7, 256, 0, MirrorAuto, 0}));

// A synthetic cartridge that carries the checksums of Donkey Kong (Japan) in the
// built-in database, then the same with one byte of PRG or CHR changed. The dump
// is written every time; only the log tells them apart.
TEST_F(JobTest, EveryDumpIsCheckedAgainstTheDatabase) {
  constexpr uint32_t kPrgCRC = 0x06D1A012, kChrCRC = 0xA21D7C2E;
  const std::string causes = "Likely causes: a wrong MMC TYPE, PRG SIZE or CHR SIZE, or dirty contacts.";
  const struct {
    const char* name;
    long changed;  // offset in the image of the byte changed after forging, -1 none
    uint32_t identified;
    std::vector<std::string> lines;
  } cases[] = {
      {"good dump", -1, kPrgCRC, {"Verified: Donkey Kong (Japan)"}},
      {"good dump, Info not run", -1, 0, {"Verified: Donkey Kong (Japan)"}},
      {"PRG byte", 16 + 0x3FFF, kPrgCRC,
       {"No known cartridge has these checksums.",
        "Warning: the PRG differs from the cartridge Info identified, which has 16KB, CRC 0x6d1a012", causes}},
      {"CHR byte", 16 + 0x4000 + 0x1234, kPrgCRC,
       {"No known cartridge has these checksums.",
        "Warning: the CHR differs from the cartridge Info identified, which has 8KB, CRC 0xa21d7c2e", causes}},
      {"CHR byte, Info not run", 16 + 0x4000, 0, {"No known cartridge has these checksums."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sink = RecordingSink{};
    std::vector<uint8_t> rom = sim::make_test_rom({0, 16, 8});
    sim::forge_crc(rom.data() + 16, 0x4000, 0x100, kPrgCRC);
    sim::forge_crc(rom.data() + 16 + 0x4000, 0x2000, 0x100, kChrCRC);
    if (c.changed >= 0) rom[c.changed] ^= 0x40;
    std::string error;
    ASSERT_TRUE(dumper.insert(rom, {}, &error)) << error;

    job.prgSize = 0x4000;
    job.chrSize = 0x2000;
    job.prgCRC = c.identified;
    const auto out = dir / "checked.nes";
    std::filesystem::remove(out);
    ASSERT_EQ(run(DumpRom, shipped_script(0), out.string()), 1);
    EXPECT_EQ(read_file(out).size(), rom.size());

    std::vector<std::string> lines = sink.texts("FamicomThread");
    ASSERT_GE(lines.size(), 2u);
    lines.erase(lines.begin(), lines.begin() + 2);  // the CRC lines
    EXPECT_EQ(lines, c.lines);
  }
}

TEST_F(JobTest, DumpWithoutChrSkipsTheChrEntryAndLogsCrcZero) {
  insert({0, 32, 8});
  job.prgSize = 32768;
  job.chrSize = 0;
  const auto out = dir / "nochr.nes";
  ASSERT_EQ(run(DumpRom, script("function cpu_dump(d, s, c) { cpu_read(d, 0x8000, s); }\n"
                                "function ppu_dump(d, s, c) { print(\"ppu_dump ran\"); }\n"),
                out.string()),
            1);
  const auto file = read_file(out);
  EXPECT_EQ(file.size(), 16u + 32768u);
  EXPECT_EQ(file[5], 0);
  EXPECT_FALSE(sink.logged("ppu_dump ran"));
  EXPECT_TRUE(sink.logged("CHR CRC: 0x0"));
}

TEST_F(JobTest, SuccessfulDumpReplacesAnExistingFileAndLeavesNoTemporaryBehind) {
  insert({0, 32, 8});
  job.prgSize = 32768;
  job.chrSize = 8192;
  const auto out = dir / "game.nes";
  write_file(out, std::vector<uint8_t>(5, 0xAB));
  ASSERT_EQ(run(DumpRom, shipped_script(0), out.string()), 1);
  EXPECT_EQ(read_file(out).size(), 16u + 32768u + 8192u);
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() != ".nut") ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(JobTest, FailedDumpLeavesAnExistingFileUntouched) {
  insert({0, 32, 8});
  job.prgSize = 32768;
  job.chrSize = 8192;
  const auto out = dir / "keep.nes";
  const std::vector<uint8_t> old(100, 0x5A);
  write_file(out, old);
  ASSERT_EQ(run(DumpRom, script("function cpu_dump(d, s, c) { throw \"bad board\"; }\n"), out.string()), 0);
  EXPECT_TRUE(read_file(out) == old);
}

#ifndef _WIN32  // file-size limits are a POSIX facility
// A disk that fills up part way: the file-size limit makes the write stop short.
TEST_F(JobTest, WriteThatStopsShortKeepsTheExistingFile) {
  insert({0, 32, 8});
  job.prgSize = 32768;
  job.chrSize = 8192;
  const auto out = dir / "full-disk.nes";
  const std::vector<uint8_t> old(3000, 0x77);
  write_file(out, old);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int result = run(DumpRom, shipped_script(0), out.string());
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(result, 0);
  ASSERT_GE(sink.lines.size(), 2u);
  EXPECT_EQ(sink.lines[sink.lines.size() - 2].full(), "Save file error.");
  EXPECT_EQ(sink.lines.back().full(), "Could not write " + out.string() + ": " + std::strerror(EFBIG));
  EXPECT_TRUE(read_file(out) == old);
  for (const auto& e : std::filesystem::directory_iterator(dir))
    EXPECT_TRUE(e.path() == out || e.path().extension() == ".nut") << e.path();
}
#endif

// A folder that cannot take the file is found out before the cartridge is
// read: the user does not wait for a dump that cannot be saved.
TEST_F(JobTest, AnUnwritableTargetFailsBeforeTheFirstCartridgeRead) {
  struct Case {
    std::string target;
    int error;
    unsigned long windows_error;
  };
  const Case cases[] = {
      {(dir / "no-such-folder" / "x.nes").string(), ENOENT, 3 /* ERROR_PATH_NOT_FOUND */},
#ifdef __linux__
      {"/sys/vu3-dump.nes", EACCES, 0},
#endif
  };
  ReadRecordingVolume reads(dumper);
  set_volume_platform(&reads);
  sim::TestRomSpec shape{1, 128, 32};
  shape.battery = true;
  insert(shape);
  job.prgSize = 128 * 1024;
  job.chrSize = 32 * 1024;
  job.ramSize = 8192;
  for (const int operation : {DumpRom, ReadSram}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.target + (operation == DumpRom ? " dump" : " save read"));
      sink = RecordingSink{};
      reads.offsets.clear();
      EXPECT_EQ(run(operation, shipped_script(1), c.target), 0);
      EXPECT_TRUE(reads.offsets.empty()) << reads.offsets.size() << " cartridge reads";
      EXPECT_EQ(sink.texts("FamicomThread"),
                (std::vector<std::string>{"Save file error.",
                                          "Could not write " + c.target + ": " + file_reason(c.error, c.windows_error)}));
      EXPECT_TRUE(sink.texts("QObject").empty()) << "no script entry ran";
    }
  }
}

TEST_F(JobTest, JobEndsWithAMessageWhenItCannotStart) {
  struct Case {
    const char* name;
    std::function<void(JobTest&)> arrange;
    const char* message;
  };
  const Case cases[] = {
      {"no dumper", [](JobTest& t) { t.dumper.faults().identity_missing = true; }, "Can not open RI Duduri."},
      {"command file unwritable", [](JobTest& t) { t.dumper.faults().unwritable_command_file = true; },
       "Initialize device error."},
      {"unknown operation", [](JobTest& t) { t.job.operation = 9; }, "Unknow operate."},
      {"negative size", [](JobTest& t) { t.job.prgSize = -16; }, "Alloc memory failed."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sink = RecordingSink{};
    dumper.faults() = sim::DumperFaults{};
    set_volume_platform(&volume);
    job.operation = DumpRom;
    job.prgSize = 32768;
    job.chrSize = 0;
    job.scriptPath = shipped_script(0);
    job.filePath = (dir / "never.nes").string();
    c.arrange(*this);
    job.run();
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(sink.lines[0].context, "FamicomThread");
    EXPECT_EQ(sink.lines[0].text, c.message);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"log", "progress 1/1", "end 0"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "never.nes"));
  }
}

}  // namespace
