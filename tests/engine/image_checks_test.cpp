// The checks a collector makes by eye, on synthetic images (copies of a half
// or a quarter, blank 8 KB units, random contents), and on dumps from the
// virtual dumper whose PRG SIZE is right or twice the chip.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/image_checks.h"
#include "engine/placeholders.h"
#include "job_fixture.h"

namespace {

std::vector<uint8_t> random_bytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

// `copies` copies of `size` / `copies` random bytes.
std::vector<uint8_t> repeated(size_t size, size_t copies, unsigned seed) {
  const std::vector<uint8_t> part = random_bytes(size / copies, seed);
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < copies; ++i) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

std::vector<uint8_t> with_fill(std::vector<uint8_t> bytes, size_t from, size_t length, uint8_t value) {
  std::fill(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(from + length), value);
  return bytes;
}

std::vector<std::string> lines(const std::vector<uint8_t>& prg, const std::vector<uint8_t>& chr) {
  std::vector<std::string> out;
  for (const ImageWarning& w : check_image(prg.data(), prg.size(), chr.data(), chr.size()))
    out.push_back(fill_placeholders(std::string(w.text), w.args));
  return out;
}

const std::string kContacts = ": no data: check the cartridge's contacts";

}  // namespace

TEST(ImageChecks, WarningsForEachMark) {
  const std::vector<uint8_t> none;
  const struct {
    const char* name;
    std::vector<uint8_t> prg, chr;
    std::vector<std::string> warnings;
  } cases[] = {
      {"random contents", random_bytes(262144, 1), random_bytes(131072, 2), {}},
      {"PRG halves",
       repeated(262144, 2, 3),
       random_bytes(8192, 4),
       {"Warning: PRG's second half repeats its first: the cartridge may have 128 KB, not 256 KB"}},
      {"CHR quarters",
       random_bytes(32768, 5),
       repeated(32768, 4, 6),
       {"Warning: CHR's four quarters are the same: the cartridge may have 8 KB, not 32 KB"}},
      {"eight copies", repeated(262144, 8, 7), none,
       {"Warning: PRG is 8 copies of its first 32 KB: the cartridge may have 32 KB, not 256 KB"}},
      // Smaller than a setting can name: the game's own repeat.
      {"PRG halves of 8 KB", repeated(16384, 2, 8), repeated(8192, 2, 9), {}},
      {"blank unit", with_fill(random_bytes(32768, 10), 0x2000, 0x2000, 0xFF), none,
       {"Warning: PRG from 0x2000 to 0x3FFF is all 0xFF" + kContacts}},
      {"units of one value are one line, of two values two",
       random_bytes(65536, 11),
       with_fill(with_fill(random_bytes(65536, 12), 0x4000, 0x4000, 0x00), 0x8000, 0x2000, 0xFF),
       {"Warning: CHR from 0x4000 to 0x7FFF is all 0x00" + kContacts,
        "Warning: CHR from 0x8000 to 0x9FFF is all 0xFF" + kContacts}},
      // A chip that never answered repeats trivially; only the blank is said.
      {"all blank", std::vector<uint8_t>(262144, 0xFF), std::vector<uint8_t>(8192, 0x00),
       {"Warning: PRG from 0x00000 to 0x3FFFF is all 0xFF" + kContacts,
        "Warning: CHR from 0x0000 to 0x1FFF is all 0x00" + kContacts}},
      {"halves with a blank unit in each",
       with_fill(with_fill(repeated(65536, 2, 13), 0, 0x2000, 0), 0x8000, 0x2000, 0),
       none,
       {"Warning: PRG from 0x0000 to 0x1FFF is all 0x00" + kContacts,
        "Warning: PRG from 0x8000 to 0x9FFF is all 0x00" + kContacts,
        "Warning: PRG's second half repeats its first: the cartridge may have 32 KB, not 64 KB"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lines(c.prg, c.chr), c.warnings);
  }
}

// The virtual dumper's MMC1 board wraps bank numbers beyond its chips, as the
// hardware does: reading twice the chip gives it twice.
TEST_F(JobTest, ASizeTwiceTheChipGivesTheHalvesWarning) {
  const struct {
    const char* name;
    int prgSize, chrSize;
    std::vector<std::string> warnings;
  } cases[] = {
      {"right sizes", 131072, 8192, {}},
      {"PRG twice the chip",
       262144,
       8192,
       {"Warning: PRG's second half repeats its first: the cartridge may have 128 KB, not 256 KB"}},
      {"CHR twice the chip",
       131072,
       16384,
       {"Warning: CHR's second half repeats its first: the cartridge may have 8 KB, not 16 KB"}},
  };
  sim::TestRomSpec shape;
  shape.mapper = 1;
  shape.prg_kb = 128;
  shape.chr_kb = 8;
  const std::vector<uint8_t> rom = insert(shape);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sink = RecordingSink();
    job.mmcType = 1;
    job.prgSize = c.prgSize;
    job.chrSize = c.chrSize;
    job.mirType = MirrorAuto;
    job.ramSize = 0;
    ASSERT_EQ(run(DumpRom, shipped_script(1), (dir / "dump.nes").string()), 1);
    std::vector<std::string> warnings;
    for (const std::string& line : sink.texts("FamicomThread"))
      if (line.rfind("Warning: ", 0) == 0) warnings.push_back(line);
    EXPECT_EQ(warnings, c.warnings);

    // The window gets the CHR it read, just before the end.
    ASSERT_EQ(sink.dumpedChr.size(), 1u);
    const std::vector<uint8_t> file = read_file(dir / "dump.nes");
    EXPECT_TRUE(sink.dumpedChr[0] == std::vector<uint8_t>(file.begin() + 16 + c.prgSize, file.end()));
    ASSERT_GE(sink.events.size(), 3u);
    EXPECT_EQ(sink.events[sink.events.size() - 3], "chr " + std::to_string(c.chrSize));
  }
}

TEST_F(JobTest, AFailedDumpHandsOverNoChr) {
  insert(sim::TestRomSpec{});
  job.prgSize = 32768;
  job.chrSize = 8192;
  ASSERT_EQ(run(DumpRom, script("function cpu_dump(d, size, crc) { return 1 / 0; }"), (dir / "x.nes").string()), 0);
  EXPECT_TRUE(sink.dumpedChr.empty());
}
