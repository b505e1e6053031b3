// Every shipped mapper script against its board model, through the real job
// path and the in-process virtual dumper: one row per board (or variant of a
// board). Each row dumps a synthetic image of every size it lists byte-exact,
// round-trips the save where the board keeps one, and flashes an image where a
// flash variant exists.
#include <algorithm>
#include <set>

#include <sim/board.h>

#include "board_rows.h"
#include "job_fixture.h"

namespace {

sim::TestRomSpec mapper(int number) {
  sim::TestRomSpec shape;
  shape.mapper = number;
  return shape;
}

sim::TestRomSpec submapper(int number, int sub) {
  sim::TestRomSpec shape = mapper(number);
  shape.submapper = sub;
  return shape;
}

sim::TestRomSpec with_battery(sim::TestRomSpec shape) {
  shape.battery = true;
  return shape;
}

// An NES 2.0 variant: submapper, PRG-RAM without and with battery.
sim::TestRomSpec nes2(int number, int sub, size_t prg_ram, size_t prg_nvram, bool battery = false) {
  sim::TestRomSpec shape = submapper(number, sub);
  shape.nes2 = true;
  shape.prg_ram = prg_ram;
  shape.prg_nvram = prg_nvram;
  shape.battery = battery || prg_nvram != 0;
  return shape;
}

// An NES 2.0 variant with CHR-RAM of `chr_ram` bytes and no CHR-ROM.
sim::TestRomSpec nes2_chr_ram(int number, int sub, size_t chr_ram) {
  sim::TestRomSpec shape = nes2(number, sub, 0, 0);
  shape.chr_ram = chr_ram;
  return shape;
}

// Byte 6 bit 3 alone: four-screen on most boards, one-screen chosen by a
// register on UNROM 512.
sim::TestRomSpec one_screen(sim::TestRomSpec shape) {
  shape.mirroring = sim::Mirroring::FourScreen;
  return shape;
}

SaveLayout prg_ram_save(int bytes) { return {bytes, static_cast<size_t>(bytes), 0, 0}; }

// A serial EEPROM of `bytes` at the start of an 8 KB save file.
SaveLayout eeprom_save(size_t bytes) { return {0x2000, 0, 0, bytes}; }

const std::vector<BoardRow>& rows() {
  static const std::vector<BoardRow> table = {
      {"nrom", mapper(0), {{16, 8}, {32, 8}}, {}, true},
      {"mmc1", with_battery(mapper(1)), {{32, 8}, {128, 128}, {256, 0}, {512, 0}}, prg_ram_save(8192), true},
      {"uxrom", mapper(2), {{64, 0}, {128, 0}, {256, 0}, {4096, 0}}, {}, true},
      {"uxrom_without_bus_conflicts", submapper(2, 1), {{128, 0}}, {}, false},
      {"cnrom", mapper(3), {{16, 8}, {32, 16}, {32, 32}}, {}, true},
      {"mmc3", with_battery(mapper(4)), {{32, 8}, {128, 128}, {512, 256}}, prg_ram_save(8192), true},
      {"axrom", mapper(7), {{32, 0}, {128, 0}, {256, 0}}, {}, true},
      {"axrom_without_bus_conflicts", submapper(7, 1), {{256, 0}}, {}, false},
      {"mmc5_ekrom", nes2(5, 0, 0, 0x2000), {{128, 128}, {256, 128}, {512, 256}, {1024, 1024}}, prg_ram_save(0x2000)},
      {"mmc5_etrom", nes2(5, 0, 0x2000, 0x2000), {{256, 128}}, prg_ram_save(0x4000)},
      {"mmc5_ewrom", nes2(5, 0, 0, 0x8000), {{512, 256}}, prg_ram_save(0x8000)},
      {"mmc2", mapper(9), {{64, 64}, {128, 128}}, {}},
      {"mmc4", with_battery(mapper(10)), {{128, 64}, {256, 128}}, prg_ram_save(0x2000)},
      {"namco163_prg_ram", nes2(19, 0, 0, 0x2000), {{128, 128}, {256, 256}}, prg_ram_save(0x2000)},
      {"namco163_chip_ram", nes2(19, 0, 0, 0, true), {{128, 128}}, {0x4000, 0, 0x2000, 128}},
      {"namco175", nes2(210, 1, 0, 0x800), {{128, 128}, {256, 256}}, {0x2000, 0x800, 0, 0}},
      {"namco340", submapper(210, 2), {{128, 128}, {512, 256}}, {}},
      {"cprom", mapper(13), {{32, 0}}, {}},
      {"vrc4a", nes2(21, 1, 0, 0x2000), {{128, 128}, {256, 256}}, prg_ram_save(0x2000)},
      {"vrc4c", nes2(21, 2, 0, 0x2000), {{256, 256}}, prg_ram_save(0x2000)},
      {"vrc4_21_wiring_unknown", with_battery(mapper(21)), {{256, 128}}, prg_ram_save(0x2000)},
      {"vrc2a", mapper(22), {{64, 64}, {128, 128}}, {}},
      {"vrc2b", submapper(23, 3), {{64, 64}, {128, 128}}, {}},
      {"vrc2b_with_prg_ram", nes2(23, 3, 0, 0x2000), {{128, 128}}, prg_ram_save(0x2000)},
      {"vrc4e", nes2(23, 2, 0, 0x2000), {{256, 256}}, prg_ram_save(0x2000)},
      {"vrc4f", nes2(23, 1, 0, 0x2000), {{128, 128}, {256, 512}}, prg_ram_save(0x2000)},
      {"vrc4_23_wiring_unknown", with_battery(mapper(23)), {{128, 128}, {256, 256}}, prg_ram_save(0x2000)},
      {"vrc2c", nes2(25, 3, 0, 0x2000), {{128, 128}}, prg_ram_save(0x2000)},
      {"vrc4b", nes2(25, 1, 0, 0x2000), {{128, 128}, {256, 256}}, prg_ram_save(0x2000)},
      {"vrc4d", nes2(25, 2, 0, 0x2000), {{128, 256}}, prg_ram_save(0x2000)},
      {"vrc4_25_wiring_unknown", with_battery(mapper(25)), {{256, 256}}, prg_ram_save(0x2000)},
      {"vrc1", mapper(75), {{128, 128}, {64, 64}, {32, 16}}, {}},
      {"vrc6a", with_battery(mapper(24)), {{256, 128}, {128, 128}}, prg_ram_save(0x2000)},
      {"vrc6b", with_battery(mapper(26)), {{256, 256}}, prg_ram_save(0x2000)},
      {"vrc7b", nes2(85, 1, 0, 0x2000), {{512, 128}}, prg_ram_save(0x2000)},
      {"vrc7a_chr_ram", nes2(85, 2, 0, 0x2000), {{512, 0}}, prg_ram_save(0x2000)},
      {"vrc7_wiring_unknown", with_battery(mapper(85)), {{128, 128}, {256, 256}}, prg_ram_save(0x2000)},
      {"vrc3", with_battery(mapper(73)), {{128, 0}}, prg_ram_save(0x2000)},
      {"jaleco_ss88006", with_battery(mapper(18)), {{16, 8}, {128, 128}, {256, 128}, {512, 256}},
       prg_ram_save(0x2000)},
      {"bnrom", mapper(34), {{128, 0}, {32, 0}, {128, 8}}, {}, true},
      {"nina001", mapper(34), {{32, 16}, {64, 64}}, {}},
      {"nina002", submapper(34, 1), {{128, 64}, {64, 8}}, {}},
      {"bandai_fcg12", submapper(16, 4), {{128, 128}, {256, 256}}, {}},
      {"bandai_lz93d50_24c02", nes2(16, 5, 0, 256), {{128, 128}, {256, 256}}, eeprom_save(256)},
      {"bandai_fcg_both_ranges_24c02", with_battery(mapper(16)), {{256, 128}}, eeprom_save(256)},
      {"bandai_lz93d50_x24c01", with_battery(mapper(159)), {{128, 128}, {256, 256}}, eeprom_save(128)},
      {"bandai_datach", with_battery(mapper(157)), {{256, 0}}, eeprom_save(256)},
      {"bandai_lz93d50_sram", with_battery(mapper(153)), {{256, 0}, {512, 0}}, prg_ram_save(0x2000)},
      {"gxrom", mapper(66), {{32, 8}, {64, 16}, {128, 32}}, {}},
      {"jaleco_jf17", mapper(72), {{128, 128}}, {}},
      {"jaleco_jf16", submapper(78, 1), {{128, 128}}, {}},
      {"irem_if12", submapper(78, 3), {{128, 128}}, {}},
      {"jaleco_jf13", mapper(86), {{128, 64}}, {}},
      {"jaleco_j87", mapper(87), {{16, 8}, {32, 16}, {32, 32}}, {}},
      {"jaleco_jf19", mapper(92), {{256, 128}}, {}},
      {"jaleco_jf11", mapper(140), {{32, 32}, {128, 128}}, {}},
      {"txsrom", with_battery(mapper(118)), {{128, 64}, {256, 128}}, prg_ram_save(0x2000)},
      {"tqrom", mapper(119), {{128, 64}}, {}},
      {"taito_tc0190", mapper(33), {{128, 128}, {128, 256}, {256, 256}}, {}},
      {"taito_tc0690", mapper(48), {{128, 256}, {256, 256}}, {}},
      {"taito_x1005", nes2(80, 0, 0, 0, true), {{128, 128}, {256, 256}}, {0x2000, 0, 0, 128}},
      {"taito_x1005_nametables_by_chr", nes2(207, 0, 0, 0, true), {{128, 128}}, {0x2000, 0, 0, 128}},
      {"taito_x1017", nes2(82, 0, 0, 0, true), {{128, 128}, {256, 256}}, {0x2000, 0, 0, 0x1400}},
      {"irem_g101", mapper(32), {{128, 128}, {256, 128}}, {}},
      {"irem_g101_major_league", submapper(32, 1), {{128, 128}}, {}},
      {"irem_h3001", mapper(65), {{128, 128}, {256, 256}}, {}},
      {"bandai_74161", mapper(70), {{64, 64}, {128, 128}}, {}},
      {"bandai_74161_one_screen", mapper(152), {{128, 128}}, {}},
      {"un1rom", mapper(94), {{128, 0}}, {}},
      {"unrom_first_bank_fixed", mapper(180), {{128, 0}}, {}},
      {"bandai_karaoke_studio_with_expansion", mapper(188), {{128, 0}, {256, 0}, {512, 0}, {64, 0}}, {}},
      {"sunsoft3", mapper(67), {{128, 128}, {64, 32}}, {}},
      {"irem_lrog017", mapper(77), {{128, 32}, {32, 8}}, {}},
      {"cnrom_chip_select_0", submapper(185, 4), {{32, 8}}, {}},
      {"cnrom_chip_select_1", submapper(185, 5), {{16, 8}}, {}},
      {"cnrom_chip_select_2", submapper(185, 6), {{32, 8}}, {}},
      {"cnrom_chip_select_3", submapper(185, 7), {{32, 8}}, {}},
      {"cnrom_chip_select_unknown", mapper(185), {{32, 8}}, {}},
      {"namco108", mapper(206), {{32, 16}, {32, 32}, {64, 64}, {128, 32}, {128, 64}}, {}},
      {"sunsoft4", with_battery(mapper(68)), {{128, 128}, {256, 256}, {32, 8}}, prg_ram_save(0x2000)},
      {"fme7", with_battery(mapper(69)), {{32, 8}, {128, 128}, {256, 256}}, prg_ram_save(0x2000)},
      {"sunsoft1", mapper(184), {{32, 32}, {32, 16}, {16, 8}}, {}},
      {"sunsoft2_on_3", mapper(89), {{128, 128}, {32, 16}}, {}},
      {"sunsoft3r", mapper(93), {{128, 0}, {64, 0}, {128, 32}}, {}},
      {"namcot3446", mapper(76), {{128, 128}, {64, 32}}, {}},
      {"namcot3443", mapper(88), {{128, 128}, {128, 64}, {64, 32}}, {}},
      {"namcot3425", mapper(95), {{128, 32}, {64, 16}}, {}},
      {"namcot3453", mapper(154), {{128, 128}, {128, 64}}, {}},
      {"nanjing_fc001", with_battery(mapper(163)), {{512, 0}, {1024, 0}, {2048, 0}}, prg_ram_save(0x2000)},
      {"waixing_fs305", with_battery(mapper(178)), {{512, 0}, {1024, 0}, {32, 0}}, prg_ram_save(0x2000)},
      {"waixing_fs305_32k_ram", nes2(178, 0, 0, 0x8000), {{128, 0}}, prg_ram_save(0x8000)},
      {"jncota_kt008", with_battery(mapper(224)), {{1024, 0}, {256, 256}, {512, 128}}, prg_ram_save(0x2000)},
      {"ga23c_multicart", mapper(45), {{1024, 1024}, {256, 0}, {4096, 0}, {1024, 2048}}, {}},
      {"address_latch_multicart_58", mapper(58), {{128, 64}, {32, 8}, {64, 32}}, {}},
      {"mmc3_with_32k_prg_register", mapper(189), {{128, 128}, {256, 256}}, {}},
      {"color_dreams", mapper(11), {{32, 8}, {64, 32}, {128, 128}}, {}},
      {"camerica_bf9093", mapper(71), {{64, 0}, {128, 0}, {256, 0}}, {}},
      {"camerica_bf9097_fire_hawk", submapper(71, 1), {{128, 0}}, {}},
      {"tengen_rambo1", mapper(64), {{64, 64}, {128, 64}, {128, 128}, {256, 256}}, {}},
      {"ave_nina03_06", mapper(79), {{32, 8}, {32, 32}, {64, 64}}, {}},
      {"sachen_sa008a", mapper(148), {{32, 8}, {64, 16}, {64, 64}}, {}},
      {"bxrom_with_wram", with_battery(mapper(241)), {{512, 0}, {1024, 0}, {64, 0}}, prg_ram_save(0x2000)},
      {"hengedianzi_mirroring_latch", with_battery(mapper(177)), {{1024, 0}, {512, 0}}, prg_ram_save(0x2000)},
      {"sachen_sa015", mapper(150), {{32, 16}, {32, 32}, {64, 64}, {128, 64}}, {}},
      {"sachen_sa020a", mapper(243), {{32, 128}, {64, 64}}, {}},
      {"agci_50282_death_race", mapper(144), {{64, 64}, {32, 16}}, {}},
      {"hes_ntd8", mapper(113), {{64, 32}, {128, 64}, {256, 128}}, {}},
      {"mmc1a", with_battery(mapper(155)), {{128, 128}, {128, 64}, {256, 0}}, prg_ram_save(0x2000)},
      {"unrom512_bus_conflicts", mapper(30), {{32, 0}, {64, 0}, {128, 0}, {256, 0}, {512, 0}}, {}},
      {"unrom512_self_flashable", with_battery(mapper(30)), {{32, 0}, {512, 0}}, {}, true},
      {"unrom512_no_conflicts_32k_chr_ram", nes2_chr_ram(30, 1, 0x8000), {{512, 0}}, {}},
      {"unrom512_conflicts_by_submapper", nes2_chr_ram(30, 2, 0x2000), {{256, 0}}, {}},
      {"unrom512_one_screen", one_screen(mapper(30)), {{128, 0}}, {}},
      {"unrom512_nametables_by_latch", nes2_chr_ram(30, 3, 0x8000), {{512, 0}}, {}},
      {"action53", mapper(28), {{32, 0}, {64, 0}, {512, 0}, {2048, 0}}, {}},
      {"action53_32k_chr_ram", nes2_chr_ram(28, 0, 0x8000), {{1024, 0}}, {}},
      {"mmc3_multicart_37", mapper(37), {{256, 256}, {128, 128}}, {}},
      {"nes_qj", mapper(47), {{256, 256}, {128, 128}}, {}},
  };
  return table;
}

template <typename Keep>
std::vector<BoardRow> rows_where(Keep keep) {
  std::vector<BoardRow> kept;
  for (const BoardRow& row : rows())
    if (keep(row)) kept.push_back(row);
  return kept;
}

class BoardScript : public JobTest, public ::testing::WithParamInterface<BoardRow> {
 protected:
  sim::TestRomSpec shape_of(const Size& size, uint8_t pattern) const {
    sim::TestRomSpec shape = GetParam().variant;
    shape.prg_kb = size.prg_kb;
    shape.chr_kb = size.chr_kb;
    shape.pattern = pattern;
    return shape;
  }
  void reset_job() {
    sink = RecordingSink{};
    job.sink = &sink;
  }
};

TEST_P(BoardScript, DumpsEverySizeByteExact) {
  const BoardRow& row = GetParam();
  for (const Size& size : row.sizes) {
    SCOPED_TRACE(std::to_string(size.prg_kb) + " KB PRG, " + std::to_string(size.chr_kb) + " KB CHR");
    const std::vector<uint8_t> rom = insert(shape_of(size, 5));
    reset_job();
    job.mmcType = row.variant.mapper;
    job.prgSize = static_cast<int>(size.prg_kb * 1024);
    job.chrSize = static_cast<int>(size.chr_kb * 1024);
    job.mirType = MirrorAuto;
    const auto out = dir / "dump.nes";
    ASSERT_EQ(run(DumpRom, shipped_script(row.variant.mapper), out.string()), 1);
    const std::vector<uint8_t> file = read_file(out);
    ASSERT_EQ(file.size(), rom.size());
    EXPECT_TRUE(std::equal(file.begin() + 16, file.end(), rom.begin() + 16)) << "the dump differs";
  }
}

class BoardSave : public BoardScript {};
class BoardFlash : public BoardScript {};

TEST_P(BoardSave, RoundTrips) {
  const BoardRow& row = GetParam();
  insert(shape_of(row.sizes.back(), 3));
  sim::Board& board = *dumper.board();
  ASSERT_EQ(board.prg_ram().size(), row.save.prg_ram);
  if (row.save.internal) {
    ASSERT_EQ(board.internal_ram().size(), row.save.internal);
  }
  std::vector<uint8_t> no_chip_ram;
  std::vector<uint8_t>& chip_ram = row.save.internal ? board.internal_ram() : no_chip_ram;
  auto fill = [](std::vector<uint8_t>& memory, int seed) {
    for (size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<uint8_t>(i * 7 + seed + (i >> 8));
  };
  fill(board.prg_ram(), 1);
  fill(chip_ram, 2);
  const std::vector<uint8_t> ram = board.prg_ram(), internal = chip_ram;

  job.ramSize = row.save.ram_size;
  const auto save = dir / "game.sav";
  ASSERT_EQ(run(ReadSram, shipped_script(row.variant.mapper), save.string()), 1);
  std::vector<uint8_t> file = read_file(save);
  ASSERT_EQ(file.size(), static_cast<size_t>(row.save.ram_size));
  EXPECT_TRUE(std::equal(ram.begin(), ram.end(), file.begin())) << "PRG-RAM";
  EXPECT_TRUE(std::equal(internal.begin(), internal.end(), file.begin() + row.save.internal_at)) << "chip RAM";

  for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(~file[i] + i / 3);
  write_file(save, file);
  reset_job();
  ASSERT_EQ(run(WriteSram, shipped_script(row.variant.mapper), save.string()), 1);
  EXPECT_TRUE(std::equal(board.prg_ram().begin(), board.prg_ram().end(), file.begin())) << "PRG-RAM";
  EXPECT_TRUE(std::equal(chip_ram.begin(), chip_ram.end(), file.begin() + row.save.internal_at)) << "chip RAM";
}

TEST_P(BoardFlash, ProgramsTheSmallestSize) {
  const BoardRow& row = GetParam();
  const Size size = row.sizes.front();
  insert(shape_of(size, 1), {true, 0, false});
  const std::vector<uint8_t> image = sim::make_test_rom(shape_of(size, 2));
  const auto file = dir / "image.nes";
  write_file(file, image);
  job.erasePollMs = 0;  // the model's erase ends at once
  ASSERT_EQ(run(FlashRom, shipped_script(row.variant.mapper), file.string()), 1);
  const size_t prg = size.prg_kb * 1024;
  EXPECT_TRUE(std::equal(image.begin() + 16, image.begin() + 16 + prg, dumper.prg().begin())) << "PRG";
  if (size.chr_kb) {
    EXPECT_TRUE(std::equal(image.begin() + 16 + prg, image.end(), dumper.chr().begin())) << "CHR";
  }
}

std::string row_name(const ::testing::TestParamInfo<BoardRow>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Boards, BoardScript, ::testing::ValuesIn(rows()), row_name);
INSTANTIATE_TEST_SUITE_P(Boards, BoardSave,
                         ::testing::ValuesIn(rows_where([](const BoardRow& r) { return r.save.ram_size != 0; })),
                         row_name);
INSTANTIATE_TEST_SUITE_P(Boards, BoardFlash, ::testing::ValuesIn(rows_where([](const BoardRow& r) { return r.flash; })),
                         row_name);

// The EEPROM saves: a board whose chip never answers (an FCG-1/2 has none)
// fails instead of saving a file of nothing.
class EepromSave : public JobTest {};

TEST_F(EepromSave, FailsWhereNoChipAnswers) {
  sim::TestRomSpec shape = submapper(16, 4);
  shape.prg_kb = 128;
  shape.chr_kb = 128;
  insert(shape);
  job.ramSize = 0x2000;
  EXPECT_EQ(run(ReadSram, shipped_script(16), (dir / "game.sav").string()), 0);
  EXPECT_TRUE(sink.logged_containing("no EEPROM answers on this board"));
  EXPECT_FALSE(std::filesystem::exists(dir / "game.sav"));
}

// Every script in mapper/ has a board model and a row here, and the other way round.
TEST(BoardScripts, EveryScriptHasAModelAndARow) {
  std::set<int> scripts;
  for (const auto& entry : std::filesystem::directory_iterator(VU3_MAPPER_DIR))
    if (entry.path().extension() == ".nut") scripts.insert(std::stoi(entry.path().stem().string()));
  std::set<int> models;
  for (int m : sim::supported_mappers()) models.insert(m);
  std::set<int> covered;
  for (const BoardRow& row : rows()) covered.insert(row.variant.mapper);
  EXPECT_EQ(scripts, models);
  EXPECT_EQ(scripts, covered);
}

}  // namespace

const std::vector<BoardRow>& board_rows() { return rows(); }
