// Flashing: erase, wait for the erase, program; and when Cancel may end it.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "job_fixture.h"

namespace {

constexpr uint32_t kQuickErase = 5;        // ms the virtual chip stays busy
constexpr uint32_t kEndlessErase = 3600000;

struct FlashCase {
  int mapper;
  size_t prg_kb, chr_kb;
};

void PrintTo(const FlashCase& c, std::ostream* os) {
  *os << "mapper " << c.mapper << ", " << c.prg_kb << " KB PRG, " << c.chr_kb << " KB CHR";
}

class ShippedScriptFlash : public JobTest, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(ShippedScriptFlash, CartridgeEndsUpHoldingTheFile) {
  const FlashCase c = GetParam();
  sim::TestRomSpec shape{c.mapper, c.prg_kb, c.chr_kb};
  shape.pattern = 1;
  insert(shape, {true, kQuickErase, false});
  shape.pattern = 2;
  const std::vector<uint8_t> image = sim::make_test_rom(shape);
  const auto file = dir / "image.nes";
  write_file(file, image);
  job.prgSize = 1;  // replaced from the image's header
  job.chrSize = 1;

  ASSERT_EQ(run(FlashRom, shipped_script(c.mapper), file.string()), 1);
  EXPECT_EQ(job.prgSize, static_cast<int>(c.prg_kb * 1024));
  EXPECT_EQ(job.chrSize, static_cast<int>(c.chr_kb * 1024));
  const std::vector<uint8_t> prg(image.begin() + 16, image.begin() + 16 + c.prg_kb * 1024);
  const std::vector<uint8_t> chr(image.begin() + 16 + c.prg_kb * 1024, image.end());
  EXPECT_TRUE(dumper.prg() == prg);
  if (c.chr_kb) {
    EXPECT_TRUE(dumper.chr() == chr);
  }

  // The virtual chips of these sizes answer as 1 Mbit AMD parts.
  const std::string chip = " flash chip: AMD Am29F010, 128 KB (maker 0x01, device 0x20).";
  std::vector<std::string> host = {"PRG" + chip};
  if (c.chr_kb) host.push_back("CHR" + chip);
  host.insert(host.end(), {"Start erase PRG...", "Erase PRG finish."});
  if (c.chr_kb) host.insert(host.end(), {"Start erase CHR...", "Erase CHR finish."});
  host.insert(host.end(), {"Start flash PRG...", "Flash PRG finish."});
  if (c.chr_kb) host.insert(host.end(), {"Start flash CHR...", "Flash CHR finish."});
  EXPECT_EQ(sink.texts("QObject"), host);
  EXPECT_TRUE(sink.texts("FamicomThread").empty());
  EXPECT_EQ(sink.events.back(), "end 1");
}

INSTANTIATE_TEST_SUITE_P(Boards, ShippedScriptFlash,
                         ::testing::Values(FlashCase{0, 32, 8}, FlashCase{1, 128, 32}, FlashCase{2, 64, 0},
                                           FlashCase{3, 32, 16}, FlashCase{4, 128, 64}, FlashCase{7, 64, 0}));

TEST_F(JobTest, ImageShorterThanItsHeaderIsRefusedBeforeAnyScriptRuns) {
  insert({0, 32, 8}, {true, kQuickErase, false});
  std::vector<uint8_t> image = sim::make_test_rom({0, 32, 8});
  image.resize(image.size() - 1);
  const auto file = dir / "short.nes";
  write_file(file, image);
  dumper.clear_blocks();
  EXPECT_EQ(run(FlashRom, script("function cpu_erase(d, a, b) { print(\"ran\"); }\n"), file.string()), 0);
  EXPECT_EQ(sink.texts("FamicomThread"),
            (std::vector<std::string>{"Load file failed.", file.string() + " holds " +
                                                               std::to_string(image.size()) + " bytes; " +
                                                               std::to_string(image.size() + 1) + " are needed."}));
  EXPECT_FALSE(sink.logged("ran"));
  EXPECT_EQ(blocks_with(OP_CPU_WRITE_FLASH) + blocks_with(OP_PRG_FLASH) + blocks_with(OP_CHR_FLASH), 0u);
}

TEST_F(JobTest, MissingImageFileFailsToLoad) {
  const std::string absent = (dir / "absent.nes").string();
  EXPECT_EQ(run(FlashRom, shipped_script(0), absent), 0);
  EXPECT_EQ(sink.texts("FamicomThread"),
            (std::vector<std::string>{"Load file failed.", "Could not read " + absent + ": " + file_reason(ENOENT, 2 /* ERROR_FILE_NOT_FOUND */)}));
}

// Cancel ends a flash before its next destructive step, and says what the
// cartridge holds.
class CancelTest : public JobTest {
 protected:
  std::string flash_file() {
    const auto file = dir / "image.nes";
    write_file(file, sim::make_test_rom({0, 32, 8}));
    return file.string();
  }
};

TEST_F(CancelTest, CancelDuringEraseEndsTheJobBeforeFlashing) {
  insert({0, 32, 8}, {true, kEndlessErase, false});
  sink.on_log = [this](const std::string& text) {
    if (text == "Start erase PRG...") job.canceled();
  };
  ASSERT_EQ(run(FlashRom, shipped_script(0), flash_file()), 0);
  const std::vector<std::string> host = sink.texts("QObject");
  EXPECT_EQ(std::vector<std::string>(std::find(host.begin(), host.end(), "Start erase PRG..."), host.end()),
            (std::vector<std::string>{"Start erase PRG...",
                                      "Cancelled during the PRG erase: PRG may be erased (a chip finishes an erase "
                                      "it has begun), CHR untouched."}));
  EXPECT_EQ(blocks_with(OP_PRG_FLASH), 0u);
  EXPECT_EQ(sink.events.back(), "end 0");
}

// Where a cancel arrives during a flash of an MMC1 board (64 KB PRG, 16 KB CHR,
// each written a bank at a time), and what the cartridge must hold then.
enum class Held { Old, Erased, Partly, New };
struct CancelPoint {
  const char* name;
  const char* log_line;   // cancel when this line is logged ("" for none)
  int at_progress;        // or when the image position passes this byte (0 for never)
  bool at_first_status;   // or at the first cartridge read after "Start erase PRG..."
  bool before_start;      // or before the job starts
  Held prg, chr;
  const char* last_line;
};

void PrintTo(const CancelPoint& p, std::ostream* os) { *os << p.name; }

const CancelPoint kCancelPoints[] = {
    {"BeforeTheJob", "", 0, false, true, Held::Old, Held::Old,
     "Cancelled before anything was erased: the cartridge is unchanged."},
    {"InThePollAsTheEraseEnds", "", 0, true, false, Held::Erased, Held::Old, "Cancelled: PRG erased, CHR untouched."},
    {"BetweenTheErases", "Erase PRG finish.", 0, false, false, Held::Erased, Held::Old,
     "Cancelled: PRG erased, CHR untouched."},
    {"AfterTheErases", "Erase CHR finish.", 0, false, false, Held::Erased, Held::Erased,
     "Cancelled: PRG and CHR erased, nothing written."},
    {"AsPrgProgrammingStarts", "Start flash PRG...", 0, false, false, Held::Erased, Held::Erased,
     "Cancelled: PRG and CHR erased, nothing written."},
    {"DuringPrgProgramming", "", 16 + 16384, false, false, Held::Partly, Held::Erased,
     "Cancelled: PRG partly written, CHR erased."},
    {"BetweenPrgAndChr", "Flash PRG finish.", 0, false, false, Held::New, Held::Erased,
     "Cancelled: PRG written, CHR erased."},
    {"DuringChrProgramming", "", 16 + 65536 + 4096, false, false, Held::New, Held::Partly,
     "Cancelled: PRG written, CHR partly written."},
};

// Cancels at the first read of the data window once armed: the erase poll's
// first status read, with an erase that has already completed.
class CancellingVolume : public sim::InProcessVolume {
 public:
  CancellingVolume(sim::VirtualDumper& dumper, TransferJob& job) : sim::InProcessVolume(dumper), job(job) {}
  long read_uncached(const std::string& path, void* dst, size_t length, uint64_t offset) override {
    if (armed && path.find(kDataWindowFile) != std::string::npos) {
      armed = false;
      job.canceled();
    }
    return sim::InProcessVolume::read_uncached(path, dst, length, offset);
  }
  bool armed = false;

 private:
  TransferJob& job;
};

class CancelAt : public CancelTest, public ::testing::WithParamInterface<CancelPoint> {};

void expect_held(const std::vector<uint8_t>& memory, const std::vector<uint8_t>& old_bytes,
                 const std::vector<uint8_t>& new_bytes, Held held, const char* what) {
  const bool blank = std::all_of(memory.begin(), memory.end(), [](uint8_t b) { return b == 0xFF; });
  switch (held) {
    case Held::Old:
      EXPECT_TRUE(memory == old_bytes) << what << " must be untouched";
      break;
    case Held::Erased:
      EXPECT_TRUE(blank) << what << " must be erased and nothing more";
      break;
    case Held::New:
      EXPECT_TRUE(memory == new_bytes) << what << " must be written";
      break;
    case Held::Partly:
      EXPECT_FALSE(blank);
      EXPECT_FALSE(memory == new_bytes);
      EXPECT_EQ(memory.back(), 0xFF) << what << " must be written only in part";
      break;
  }
}

TEST_P(CancelAt, NoStepStartsAfterTheRequestAndTheLogSaysWhatIsLeft) {
  const CancelPoint p = GetParam();
  constexpr size_t kPrg = 65536, kChr = 16384;
  sim::TestRomSpec shape{1, kPrg / 1024, kChr / 1024};
  shape.pattern = 1;
  const std::vector<uint8_t> old_rom = insert(shape, {true, kQuickErase, false});
  shape.pattern = 2;
  const std::vector<uint8_t> new_rom = sim::make_test_rom(shape);
  const auto file = dir / "image.nes";
  write_file(file, new_rom);

  CancellingVolume cancelling(dumper, job);
  set_volume_platform(&cancelling);
  sink.on_log = [&](const std::string& text) {
    if (*p.log_line && text == p.log_line) job.canceled();
    if (p.at_first_status && text == "Start erase PRG...") cancelling.armed = true;
  };
  sink.on_progress = [&](int done) {
    if (p.at_progress && done >= p.at_progress) job.canceled();
  };
  if (p.before_start) job.canceled();

  EXPECT_EQ(run(FlashRom, shipped_script(1), file.string()), 0);
  EXPECT_EQ(sink.texts("QObject").back(), p.last_line);
  auto part = [](const std::vector<uint8_t>& rom, size_t from, size_t size) {
    return std::vector<uint8_t>(rom.begin() + from, rom.begin() + from + size);
  };
  expect_held(dumper.prg(), part(old_rom, 16, kPrg), part(new_rom, 16, kPrg), p.prg, "PRG");
  expect_held(dumper.chr(), part(old_rom, 16 + kPrg, kChr), part(new_rom, 16 + kPrg, kChr), p.chr, "CHR");
}

INSTANTIATE_TEST_SUITE_P(Points, CancelAt, ::testing::ValuesIn(kCancelPoints),
                         [](const auto& info) { return std::string(info.param.name); });

// Cancel belongs to flashing: a dump (or a save transfer) runs to its end.
TEST_F(CancelTest, CancelDuringADumpChangesNothing) {
  insert({0, 32, 8});
  sink.on_log = [this](const std::string& text) {
    if (text == "Start dump PRG...") job.canceled();
  };
  job.prgSize = 32768;
  job.chrSize = 8192;
  EXPECT_EQ(run(DumpRom, shipped_script(0), (dir / "d.nes").string()), 1);
}

TEST_F(CancelTest, UnreadableStatusDuringEraseMeansNotFinishedYet) {
  // The erase itself is quick, but every status read fails: the poll must not
  // take that for 0xFF, so only the cancel raised during the erase ends it.
  insert({0, 32, 8}, {true, kQuickErase, false});
  sink.on_log = [this](const std::string& text) {
    if (text == "Start erase PRG...") {
      dumper.faults().failing_reads = true;
      job.canceled();
    }
  };
  EXPECT_EQ(run(FlashRom, shipped_script(0), flash_file()), 0);
  EXPECT_FALSE(sink.logged("Erase PRG finish."));
  EXPECT_EQ(blocks_with(OP_PRG_FLASH), 0u);
}

TEST_F(JobTest, AbortStopsTheJobAtTheNextNativeAndWritesNothing) {
  insert({0, 32, 8});
  job.prgSize = 32768;
  job.chrSize = 8192;
  sink.on_log = [this](const std::string& text) {
    if (text == "Start dump PRG...") job.requestAbort();
  };
  const auto out = dir / "aborted.nes";
  EXPECT_EQ(run(DumpRom, shipped_script(0), out.string()), 0);
  EXPECT_TRUE(sink.logged_containing("job aborted"));
  EXPECT_TRUE(sink.logged("Job aborted."));
  EXPECT_FALSE(sink.logged("Start dump CHR..."));
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_EQ(sink.events.back(), "end 0");
}

// Before any erase the chips are asked who they are: a cartridge whose chip
// does not answer (mask ROM) is refused untouched.
TEST_F(JobTest, FlashOnAMaskRomCartridgeIsRefusedBeforeAnyErase) {
  const std::vector<uint8_t> old_rom = insert({0, 32, 8}, {false, kQuickErase, false});
  sim::TestRomSpec shape{0, 32, 8};
  shape.pattern = 2;
  const auto file = dir / "image.nes";
  write_file(file, sim::make_test_rom(shape));

  EXPECT_EQ(run(FlashRom, shipped_script(0), file.string()), 0);
  EXPECT_EQ(sink.texts("QObject"),
            std::vector<std::string>{"No flash chip answers on PRG: this cartridge cannot be written. Nothing was erased."});
  EXPECT_TRUE(dumper.prg() == std::vector<uint8_t>(old_rom.begin() + 16, old_rom.begin() + 16 + 32768));
  EXPECT_TRUE(dumper.chr() == std::vector<uint8_t>(old_rom.begin() + 16 + 32768, old_rom.end()));
}

// A board that reaches its flash chip through its own registers (UNROM 512's
// latch picks the chip's A14) names the whole ID entry sequence; the host
// sends it as plain CPU writes and checks the answer as for any chip.
TEST_F(JobTest, FlashIdentityThroughTheBoardsOwnSequence) {
  sim::TestRomSpec shape{30, 32, 0};
  shape.battery = true;  // the self-flashable wiring
  const struct {
    const char* name;
    const char* sequence;
    const char* logged;
  } cases[] = {
      {"bank_switched_unlock", "[0xC000, 1, 0x9555, 0xAA, 0xC000, 0, 0xAAAA, 0x55, 0xC000, 1, 0x9555, 0x90]",
       "answer 49077"},  // 0xBFB5: SST 39SF010A
      {"unlock_in_one_bank", "[0xC000, 1, 0x9555, 0xAA, 0xAAAA, 0x55, 0x9555, 0x90]", "answer -1"},
      {"odd_length", "[0xC000, 1, 0x9555]", "the sequence must hold 1 to 8 address, value pairs"},
      {"not_integers", "[0xC000, \"1\"]", "argument type error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    insert(shape, {true, kQuickErase, true});
    sink = RecordingSink{};
    const auto file = dir / "image.nes";
    write_file(file, sim::make_test_rom(shape));
    run(FlashRom,
        script(std::string("function cpu_identify(d, s, u) { cpu_write(d, 0xC000, 1); print(\"answer \" + "
                           "prg_flash_identify(d, ") +
               c.sequence + ", 0x8000)); }\n"),
        file.string());
    EXPECT_TRUE(sink.logged_containing(c.logged));
    EXPECT_FALSE(dumper.board()->prg_chip().identifying()) << "the chip is back in read mode";
  }
}

// A script that cannot ask (no cpu_identify) still flashes, and the log says
// the chip was not checked.
TEST_F(JobTest, AScriptWithoutIdentityEntriesSaysTheChipIsNotChecked) {
  insert({0, 32, 0}, {true, kQuickErase, true});
  const auto file = dir / "image.nes";
  write_file(file, sim::make_test_rom({0, 32, 0}));
  const std::string source = "function cpu_flash(d, s, u) { flash_configure(d, 0x8555, 0x82AA, 0x0555, 0x02AA);"
                             " prg_flash(d, 0x8000, 0x8000); }\n";
  EXPECT_EQ(run(FlashRom, script(source), file.string()), 1);
  EXPECT_EQ(sink.texts("QObject").front(),
            "The script does not ask the PRG flash chip for its identity; it is not checked.");
}

// An erase that outlasts what the chip should need is pointed out once, with
// Cancel as the way out; the poll itself waits on.
TEST_F(JobTest, AnEraseLongerThanTheChipNeedsIsPointedOutOnce) {
  insert({0, 32, 0}, {true, 2500, false});
  const auto file = dir / "image.nes";
  write_file(file, sim::make_test_rom({0, 32, 0}));
  job.unknownEraseMaxMs = 500;  // the AMD chip's own longest erase is not known

  EXPECT_EQ(run(FlashRom, shipped_script(0), file.string()), 1);
  size_t hints = 0;
  for (const std::string& line : sink.texts("QObject"))
    if (line.find("erase has run for") != std::string::npos) {
      ++hints;
      EXPECT_EQ(line, "The PRG erase has run for 1 s, longer than the chip should need. If it never ends, press Cancel.");
    }
  EXPECT_EQ(hints, 1u);
}

}  // namespace
