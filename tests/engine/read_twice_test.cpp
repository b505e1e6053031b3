// Read twice and compare: a stable cartridge gives the file one read gives; reads
// that disagree fail the job, name the first differing offset, and write nothing.
#include <string>

#include "job_fixture.h"

namespace {

// Flips bit 0 of the byte at `address` in the `nth` read of the data window
// (counting from 1): one misread byte, placed where a test wants it.
class OneMisreadByte : public VolumePlatform {
 public:
  OneMisreadByte(VolumePlatform& inner, int nth, uint32_t address) : inner(inner), nth(nth), address(address) {}
  std::vector<VolumeInfo> volumes() override { return inner.volumes(); }
  std::string file_path(const std::string& root, const char* name) override { return inner.file_path(root, name); }
  long read_uncached(const std::string& path, void* dst, size_t length, uint64_t offset) override {
    const long got = inner.read_uncached(path, dst, length, offset);
    const bool window = path.find(kDataWindowFile) != std::string::npos;
    if (window && ++reads == nth && got > 0 && address >= offset && address < offset + static_cast<uint64_t>(got))
      static_cast<uint8_t*>(dst)[address - offset] ^= 0x01;
    return got;
  }
  long write_file(const std::string& path, const void* src, size_t length) override {
    return inner.write_file(path, src, length);
  }

 private:
  VolumePlatform& inner;
  int nth;
  uint32_t address;
  int reads = 0;
};

struct Shape {
  const char* name;
  int operation;
  sim::TestRomSpec rom;
  int prgSize, chrSize, ramSize;
};

const Shape kDumpMapper0{"dump, NROM", DumpRom, {0, 32, 8}, 32768, 8192, 0};
const Shape kDumpMmc1{"dump, MMC1", DumpRom, {1, 256, 128, true}, 262144, 131072, 8192};
const Shape kSaveMmc1{"save read, MMC1", ReadSram, {1, 128, 0, true}, 131072, 0, 8192};

class ReadTwice : public JobTest {
 protected:
  // Runs the job of `shape` into `file` and returns its result.
  int runShape(const Shape& shape, bool twice, const std::string& file) {
    sink = RecordingSink{};
    job.mmcType = shape.rom.mapper;
    job.prgSize = shape.prgSize;
    job.chrSize = shape.chrSize;
    job.ramSize = shape.ramSize;
    job.readTwice = twice;
    return run(shape.operation, shipped_script(shape.rom.mapper), (dir / file).string());
  }
};

TEST_F(ReadTwice, StableCartridgeGivesTheFileOfASingleRead) {
  for (const Shape& shape : {kDumpMapper0, kDumpMmc1, kSaveMmc1}) {
    SCOPED_TRACE(shape.name);
    insert(shape.rom);
    if (shape.operation == ReadSram) {
      std::vector<uint8_t> ram(8192);
      for (size_t i = 0; i < ram.size(); ++i) ram[i] = static_cast<uint8_t>(i * 7 + 3);
      dumper.board()->prg_ram() = ram;
    }
    ASSERT_EQ(runShape(shape, false, "once.bin"), 1);
    ASSERT_EQ(runShape(shape, true, "twice.bin"), 1);
    EXPECT_TRUE(sink.logged("Reading everything a second time to compare..."));
    EXPECT_TRUE(read_file(dir / "once.bin") == read_file(dir / "twice.bin"));
  }
}

TEST_F(ReadTwice, ReadsThatDisagreeFailAtTheFirstDifferingOffsetAndWriteNothing) {
  const struct {
    const char* name;
    Shape shape;
    int misreadRead;  // which window read of the job misreads, counting from 1
    uint32_t address;
    std::string where;
  } cases[] = {
      // NROM reads PRG then CHR once per pass: reads 1 and 2, then 3 and 4.
      {"PRG in the second pass", kDumpMapper0, 3, 0x9234, "The two reads differ at PRG offset 0x1234"},
      {"CHR in the first pass", kDumpMapper0, 2, 0x0567, "The two reads differ at CHR offset 0x567"},
      {"save RAM in the second pass", kSaveMmc1, 2, 0x6ABC, "The two reads differ at save RAM offset 0xabc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    insert(c.shape.rom);
    OneMisreadByte misread(volume, c.misreadRead, c.address);
    set_volume_platform(&misread);
    const int result = runShape(c.shape, true, "never.bin");
    set_volume_platform(&volume);
    EXPECT_EQ(result, 0);
    const std::vector<std::string> lines = sink.texts("FamicomThread");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], c.where);
    EXPECT_EQ(lines.back(), "Usually the contacts are dirty: clean them, re-seat the cartridge and try again.");
    EXPECT_FALSE(std::filesystem::exists(dir / "never.bin"));
  }
}

// The virtual dumper's unstable reads, whatever the number of reads per pass.
TEST_F(ReadTwice, UnstableDumperIsCaught) {
  for (const Shape& shape : {kDumpMapper0, kDumpMmc1, kSaveMmc1}) {
    SCOPED_TRACE(shape.name);
    insert(shape.rom);
    dumper.faults() = {};
    dumper.faults().unstable_reads = true;
    EXPECT_EQ(runShape(shape, true, "never.bin"), 0);
    EXPECT_TRUE(sink.logged_containing("The two reads differ at "));
    EXPECT_FALSE(std::filesystem::exists(dir / "never.bin"));
  }
}

}  // namespace
