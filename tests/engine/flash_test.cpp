// Flashing: erase, wait for the erase, program; and when Cancel may end it.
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

  std::vector<std::string> host = {"Start erase PRG...", "Erase PRG finish."};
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

// Cancel is only looked at by the erase polls.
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
  EXPECT_EQ(sink.texts("QObject"), std::vector<std::string>{"Start erase PRG..."});
  EXPECT_EQ(blocks_with(OP_PRG_FLASH), 0u);
  EXPECT_EQ(sink.events.back(), "end 0");
}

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

}  // namespace
