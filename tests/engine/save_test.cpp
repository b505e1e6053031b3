// Save memory: read into a file, write back from a file.
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cerrno>
#include <cstring>

#include "job_fixture.h"

namespace {

class SaveRoundTrip : public JobTest, public ::testing::WithParamInterface<int> {};

TEST_P(SaveRoundTrip, ReadThenWriteBack) {
  const int mapper = GetParam();
  sim::TestRomSpec shape{mapper, 128, 32};
  shape.battery = true;
  insert(shape);
  std::vector<uint8_t>& ram = dumper.board()->prg_ram();
  ASSERT_EQ(ram.size(), 8192u);
  for (size_t i = 0; i < ram.size(); ++i) ram[i] = static_cast<uint8_t>(i * 7 + 3);
  const std::vector<uint8_t> original = ram;

  job.ramSize = 8192;
  const auto save = dir / "game.sav";
  ASSERT_EQ(run(ReadSram, shipped_script(mapper), save.string()), 1);
  EXPECT_TRUE(read_file(save) == original);
  EXPECT_EQ(sink.texts("QObject"), (std::vector<std::string>{"Start read SRAM...", "SRAM read finish."}));

  std::vector<uint8_t> changed(8192);
  for (size_t i = 0; i < changed.size(); ++i) changed[i] = static_cast<uint8_t>(255 - i);
  write_file(save, changed);
  sink = RecordingSink{};
  ASSERT_EQ(run(WriteSram, shipped_script(mapper), save.string()), 1);
  EXPECT_TRUE(ram == changed);
  EXPECT_EQ(sink.texts("QObject"), (std::vector<std::string>{"Start write SRAM...", "SRAM write finish."}));
}

INSTANTIATE_TEST_SUITE_P(BatteryBoards, SaveRoundTrip, ::testing::Values(1, 4));

// A save file shorter or longer than the save memory would leave part of it
// as it was, or lose the file's tail without a word.
TEST_F(JobTest, SaveFileOfAnotherSizeSendsNothingToTheCartridge) {
  sim::TestRomSpec shape{1, 128, 32};
  shape.battery = true;
  insert(shape);
  job.ramSize = 8192;
  for (const size_t size : {8191, 8193, 32768}) {
    const auto save = dir / "other.sav";
    write_file(save, std::vector<uint8_t>(size, 1));
    sink = RecordingSink{};
    dumper.clear_blocks();
    EXPECT_EQ(run(WriteSram, shipped_script(1), save.string()), 0);
    EXPECT_EQ(sink.texts("FamicomThread"),
              (std::vector<std::string>{"Load file failed.",
                                        save.string() + " holds " + std::to_string(size) + " bytes; 8192 are needed."}));
    for (const auto& b : dumper.blocks()) EXPECT_EQ(b.opcode, OP_INIT);
  }
}

// A FIFO or a device picked by mistake is refused at once, as FLASH refuses
// it, instead of the job waiting for data that never comes.
TEST_F(JobTest, SaveWriteRefusesWhatIsNotARegularFile) {
  sim::TestRomSpec shape{1, 128, 32};
  shape.battery = true;
  insert(shape);
#ifdef _WIN32
  const std::string fifo = "NUL";  // a device
#else
  const std::string fifo = (dir / "pipe.sav").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
#endif
  job.ramSize = 8192;
  for (const int operation : {WriteSram, FlashRom}) {
    sink = RecordingSink{};
    dumper.clear_blocks();
    EXPECT_EQ(run(operation, shipped_script(1), fifo), 0);
    EXPECT_EQ(sink.texts("FamicomThread"),
              (std::vector<std::string>{"Load file failed.",
                                        "Could not read " + fifo + ": " + std::strerror(EINVAL)}));
    for (const auto& b : dumper.blocks()) EXPECT_EQ(b.opcode, OP_INIT);
  }
}

}  // namespace
