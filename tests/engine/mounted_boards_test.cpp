// One board of each family through the mounted virtual dumper: the shipped
// script dumps the cartridge byte-exact (and reads the save where the family's
// save sits behind a register with side effects) through FUSE, the kernel and
// the tool's uncached reads. Skipped, with the reason, where FUSE cannot mount.
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include <device/channel.h>
#include <device/platform.h>

#include "job_fixture.h"
#include "mounted_dumper.h"

namespace {

struct FamilyRow {
  const char* name;
  sim::TestRomSpec shape;
  int ram_size = 0;  // also read the save, filled beforehand
  size_t chip_ram_at = 0x2000;  // where the file holds a save that is not PRG-RAM
};

void PrintTo(const FamilyRow& row, std::ostream* os) { *os << row.name; }

sim::TestRomSpec shape(int mapper, size_t prg_kb, size_t chr_kb) {
  sim::TestRomSpec s;
  s.mapper = mapper;
  s.prg_kb = prg_kb;
  s.chr_kb = chr_kb;
  s.pattern = 9;
  return s;
}

sim::TestRomSpec battery(sim::TestRomSpec s) {
  s.battery = true;
  return s;
}

sim::TestRomSpec chip_ram_save(sim::TestRomSpec s) {
  s.nes2 = true;
  s.battery = true;
  return s;
}

sim::TestRomSpec chip_select(sim::TestRomSpec s, int submapper) {
  s.submapper = submapper;
  return s;
}

const FamilyRow kFamilies[] = {
    {"discrete_latch_with_bus_conflicts", shape(2, 128, 0)},
    {"mmc1", battery(shape(1, 256, 128)), 0x2000},
    {"mmc3", shape(4, 256, 256)},
    {"mmc2_latches", shape(9, 128, 128)},
    {"mmc5", shape(5, 256, 256)},
    {"namco163_chip_ram", chip_ram_save(shape(19, 128, 128)), 0x4000},
    {"taito_tc0190", shape(33, 128, 256)},
    {"cnrom_chip_selects_probed", chip_select(shape(185, 32, 8), 6)},
    {"namco108", shape(206, 128, 64)},
    {"sunsoft_fme7", battery(shape(69, 256, 256)), 0x2000},
    {"vrc2_vrc4_wirings_together", battery(shape(25, 256, 256)), 0x2000},
    {"vrc1_chr_high_bits", shape(75, 128, 128)},
    {"vrc6_swapped_lines", battery(shape(26, 256, 256)), 0x2000},
    {"vrc7_either_line", battery(shape(85, 256, 128)), 0x2000},
    {"vrc3_chr_ram", battery(shape(73, 128, 0)), 0x2000},
    {"jaleco_ss88006_nibble_registers", battery(shape(18, 256, 128)), 0x2000},
    {"jaleco_latch_at_0x6000", shape(140, 128, 128)},
    {"bandai_x24c01_bit_by_bit", battery(shape(159, 128, 128)), 0x2000, 0},
    {"nanjing_fc001_registers_below_0x6000", battery(shape(163, 256, 0)), 0x2000},
    {"waixing_fs305_banked_prg_ram", battery(shape(178, 256, 0)), 0x2000},
    {"jncota_kt008_outer_half", battery(shape(224, 1024, 0)), 0x2000},
    {"color_dreams_latch_prg_and_chr", shape(11, 128, 128)},
    {"tengen_rambo1_1k_chr_mode", shape(64, 128, 128)},
    {"nina03_latch_at_0x4100", shape(79, 64, 64)},
    {"sachen_index_and_data_registers", shape(150, 64, 64)},
    {"bxrom_with_wram_no_bus_conflict", battery(shape(241, 256, 0)), 0x2000},
    {"ga23c_outer_registers_in_turn", shape(45, 1024, 512)},
    {"unrom512_latch_in_fixed_bank", shape(30, 512, 0)},
    {"action53_outer_bank", shape(28, 256, 0)},
    {"address_latch_58", shape(58, 128, 64)},
};

class MountedBoard : public ::testing::TestWithParam<FamilyRow> {
 protected:
  void SetUp() override {
    std::string reason;
    if (!sim::fuse_mounting_possible(&reason)) GTEST_SKIP() << "FUSE cannot be mounted here: " << reason;
    std::string pattern = (std::filesystem::temp_directory_path() / "vu3-boards-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    mountpoint = dir / "dumper";
    std::filesystem::create_directory(mountpoint);
    rom = sim::make_test_rom(GetParam().shape);
    ASSERT_TRUE(dumper.insert(rom));
    if (!mounted.mount(mountpoint.string(), &reason)) GTEST_SKIP() << "FUSE cannot be mounted here: " << reason;
    is_mounted = true;
    mounted.serve_in_background();
    setenv(kDumperOverrideEnv, mountpoint.c_str(), 1);
    set_volume_platform(nullptr);
    job.sink = &sink;
  }

  void TearDown() override {
    unsetenv(kDumperOverrideEnv);
    if (is_mounted) mounted.unmount();
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }

  int run(int operation, const std::filesystem::path& file) {
    sink = RecordingSink{};
    job.operation = operation;
    job.scriptPath = std::string(VU3_MAPPER_DIR) + "/" + std::to_string(GetParam().shape.mapper) + ".nut";
    job.filePath = file.string();
    job.run();
    return sink.results.size() == 1 ? sink.results.back() : -1;
  }

  sim::VirtualDumper dumper;
  sim::MountedDumper mounted{dumper};
  bool is_mounted = false;
  std::filesystem::path dir, mountpoint;
  std::vector<uint8_t> rom;
  RecordingSink sink;
  TransferJob job;
};

TEST_P(MountedBoard, ShippedScriptDumpsThroughTheMount) {
  const FamilyRow& row = GetParam();
  job.mmcType = row.shape.mapper;
  job.prgSize = static_cast<int>(row.shape.prg_kb * 1024);
  job.chrSize = static_cast<int>(row.shape.chr_kb * 1024);
  job.mirType = MirrorAuto;
  ASSERT_EQ(run(DumpRom, dir / "dump.nes"), 1);
  const std::vector<uint8_t> file = read_file(dir / "dump.nes");
  ASSERT_EQ(file.size(), rom.size());
  EXPECT_TRUE(std::equal(file.begin() + 16, file.end(), rom.begin() + 16));

  if (row.ram_size == 0) return;
  std::vector<uint8_t> expected;
  {
    std::lock_guard<std::mutex> hold(mounted.lock());
    sim::Board& board = *dumper.board();
    for (size_t i = 0; i < board.prg_ram().size(); ++i) board.prg_ram()[i] = static_cast<uint8_t>(i * 3 + 1);
    for (size_t i = 0; i < board.internal_ram().size(); ++i) board.internal_ram()[i] = static_cast<uint8_t>(i ^ 0xA5);
    expected = board.prg_ram().empty() ? board.internal_ram() : board.prg_ram();
  }
  job.ramSize = row.ram_size;
  ASSERT_EQ(run(ReadSram, dir / "game.sav"), 1);
  const std::vector<uint8_t> save = read_file(dir / "game.sav");
  ASSERT_EQ(save.size(), static_cast<size_t>(row.ram_size));
  // PRG-RAM from the start of the file; a chip's own RAM where the row says.
  const size_t at = dumper.board()->prg_ram().empty() ? row.chip_ram_at : 0;
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), save.begin() + at));
}

INSTANTIATE_TEST_SUITE_P(Families, MountedBoard, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
