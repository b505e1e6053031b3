// The transfer commands' shared checks as the command line meets them: the
// window's own tests cover the same checks through its buttons.
#include <sys/stat.h>

#include "engine/placeholders.h"
#include "engine/transfer_command.h"

#include "job_fixture.h"

namespace {

std::vector<std::string> texts(const CommandReport& report) {
  std::vector<std::string> out;
  for (const CommandLine& line : report.lines)
    out.push_back(fill_placeholders(std::string(line.text ? line.text : ""), line.args) + line.detail);
  return out;
}

}  // namespace

TEST_F(JobTest, FlashImageHeaderGivesMapperAndSizes) {
  std::vector<uint8_t> header = {'N', 'E', 'S', 0x1A, 8, 16, 0x10, 0x40, 0, 0, 0, 0, 0, 0, 0, 0};
  write_file(dir / "a.nes", header);
  FlashImage image;
  CommandReport report;
  ASSERT_TRUE(read_flash_image((dir / "a.nes").string(), &image, &report));
  EXPECT_EQ(image.mapper, 65);
  EXPECT_EQ(image.prgSize, 131072);
  EXPECT_EQ(image.chrSize, 131072);
  EXPECT_TRUE(report.lines.empty());

  EXPECT_FALSE(read_flash_image((dir / "missing.nes").string(), &image, &report));
  EXPECT_EQ(texts(report), std::vector<std::string>{"ROM file length error."});
  EXPECT_FALSE(report.closeWithSeparator);

#ifndef _WIN32
  // A FIFO without a writer would block an ordinary open for ever (Windows has
  // no FIFOs among its files).
  ASSERT_EQ(mkfifo((dir / "fifo.nes").c_str(), 0600), 0);
  report = CommandReport{};
  EXPECT_FALSE(read_flash_image((dir / "fifo.nes").string(), &image, &report));
  EXPECT_EQ(texts(report), std::vector<std::string>{"ROM file length error."});
#endif
}

// Write RAM writes the whole save memory from the file: only a file of exactly
// RAM SIZE passes; one that cannot be looked at is left to the job to explain.
TEST_F(JobTest, SaveFileMustHaveTheRamSize) {
  TransferSettings settings;
  settings.ramSize = 8192;
  const struct {
    size_t size;
    bool passes;
  } cases[] = {{8192, true}, {8191, false}, {8193, false}, {32768, false}, {0, false}};
  for (const auto& c : cases) {
    const std::string path = (dir / ("s" + std::to_string(c.size) + ".sav")).string();
    write_file(path, std::vector<uint8_t>(c.size, 0x5A));
    CommandReport report;
    EXPECT_EQ(check_save_file(path, settings, &report), c.passes) << c.size;
    if (c.passes) {
      EXPECT_TRUE(report.lines.empty());
      continue;
    }
    EXPECT_EQ(texts(report), std::vector<std::string>{path + " holds " + std::to_string(c.size) +
                                                      " bytes, but RAM SIZE is 8192 bytes: choose a save file of "
                                                      "that size, or set RAM SIZE to the size of the file."});
    EXPECT_TRUE(report.closeWithSeparator);
  }
  CommandReport report;
  EXPECT_TRUE(check_save_file((dir / "missing.sav").string(), settings, &report));
  EXPECT_TRUE(check_save_file(dir.string(), settings, &report));
  EXPECT_TRUE(report.lines.empty());
}

TEST_F(JobTest, PreparedRequestRunsTheJobItDescribes) {
  const std::vector<uint8_t> rom = insert({0, 32, 8});
  TransferSettings settings;
  settings.mmcType = 0;
  settings.prgSize = 32768;
  settings.chrSize = 8192;
  settings.mirType = MirrorHorizontal;
  const std::string out = (dir / "out.nes").string();

  JobRequest request;
  CommandReport report;
  ASSERT_TRUE(prepare_job({VU3_MAPPER_DIR "/.."}, out, settings, &request, &report));
  EXPECT_EQ(request.scriptPath, (std::filesystem::path(VU3_MAPPER_DIR "/..") / "mapper" / "0.nut").string());
  load_job(job, request, DumpRom);
  job.run();
  EXPECT_EQ(sink.results, std::vector<int>{1});
  EXPECT_TRUE(read_file(out) == rom);
}
