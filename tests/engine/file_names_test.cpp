// Paths reach the job as UTF-8 on every platform: a mapper script, a ROM image
// and a save file in folders and names that no single local code page spells
// (Japanese and accented Latin together) load and write like any other.
#include "job_fixture.h"

namespace fs = std::filesystem;

namespace {

TEST_F(JobTest, ScriptImageAndSaveNamedInJapanese) {
  sim::TestRomSpec shape{1, 128, 32};
  shape.battery = true;
  const std::vector<uint8_t> rom = insert(shape);
  const fs::path folder = dir / fs::u8path(u8"カセット Café");
  ASSERT_TRUE(fs::create_directory(folder));
  const fs::path script_path = folder / fs::u8path(u8"マッパー1.nut");
  fs::copy_file(fs::u8path(shipped_script(1)), script_path);

  job.prgSize = 128 * 1024;
  job.chrSize = 32 * 1024;
  const fs::path image = folder / fs::u8path(u8"ゼルダの伝説.nes");
  ASSERT_EQ(run(DumpRom, script_path.u8string(), image.u8string()), 1);
  const std::vector<uint8_t> dumped = read_file(image);
  ASSERT_EQ(dumped.size(), rom.size());
  EXPECT_TRUE(std::equal(dumped.begin() + 16, dumped.end(), rom.begin() + 16));

  std::vector<uint8_t>& ram = dumper.board()->prg_ram();
  for (size_t i = 0; i < ram.size(); ++i) ram[i] = static_cast<uint8_t>(i * 5);
  const std::vector<uint8_t> original = ram;
  job.ramSize = 8192;
  const fs::path save = folder / fs::u8path(u8"セーブ.sav");
  sink = RecordingSink{};
  ASSERT_EQ(run(ReadSram, script_path.u8string(), save.u8string()), 1);
  EXPECT_TRUE(read_file(save) == original);
  std::fill(ram.begin(), ram.end(), 0);
  sink = RecordingSink{};
  ASSERT_EQ(run(WriteSram, script_path.u8string(), save.u8string()), 1);
  EXPECT_TRUE(ram == original);
}

}  // namespace
