// Bandai FCG boards (mapper 16, pages "INES Mapper 016" and "Bandai FCG
// board"; 153, 157 and 159 from their "INES Mapper" pages): where each chip
// takes its registers, the banks, mirroring and the serial EEPROM behind
// 0x800D and 0x6000. The EEPROM itself (24C02 and X24C01)
// against the two-wire protocol, driven line by line as a master would.
#include "board_cases.h"
#include "sim/serial_eeprom.h"

namespace {

using namespace boardtest;

sim::TestRomSpec fcg(int submapper, size_t prg_nvram = 0) {
  sim::TestRomSpec shape = rom(16, 256, 256);
  shape.nes2 = true;
  shape.submapper = submapper;
  shape.prg_nvram = prg_nvram;
  shape.battery = prg_nvram != 0;
  return shape;
}

const std::vector<Write> kChr = {{0x8000, 0x10}, {0x8001, 0x21}, {0x8002, 0x32}, {0x8003, 0x43},
                                 {0x8004, 0x54}, {0x8005, 0x65}, {0x8006, 0x76}, {0x8007, 0xF8}};
const std::vector<int> kChrBanks = {0x10, 0x21, 0x32, 0x43, 0x54, 0x65, 0x76, 0xF8};

std::vector<Write> low(std::vector<Write> writes) {
  for (Write& w : writes) w.address = static_cast<uint16_t>(w.address - 0x2000);
  return writes;
}

INSTANTIATE_TEST_SUITE_P(
    BandaiFcg, Banking,
    testing::Values(
        BankingCase{"lz93d50_power_on", fcg(5), {}, {0, 1, 30, 31}, {0, 0, 0, 0, 0, 0, 0, 0}, Mirroring::Vertical},
        BankingCase{"lz93d50_prg_16k_last_fixed", fcg(5), {{0x8008, 0x07}}, {14, 15, 30, 31}, {}},
        BankingCase{"lz93d50_prg_takes_four_bits", fcg(5), {{0x8008, 0xF3}}, {6, 7, 30, 31}, {}},
        BankingCase{"lz93d50_chr_1k_banks", fcg(5), kChr, {}, kChrBanks},
        BankingCase{"lz93d50_registers_repeat_every_16", fcg(5), {{0xFFF8, 2}, {0xC010, 9}, {0xA9F7, 0x33}},
                    {4, 5, 30, 31}, {9, 0, 0, 0, 0, 0, 0, 0x33}},
        BankingCase{"lz93d50_ignores_0x6000", fcg(5), low(kChr) + low({{0x8008, 3}}), {0, 1, 30, 31},
                    {0, 0, 0, 0, 0, 0, 0, 0}},
        BankingCase{"fcg12_registers_at_0x6000", fcg(4), low(kChr) + low({{0x8008, 3}}), {6, 7, 30, 31},
                    kChrBanks},
        BankingCase{"fcg12_ignores_0x8000", fcg(4), kChr + std::vector<Write>{{0x8008, 3}}, {0, 1, 30, 31},
                    {0, 0, 0, 0, 0, 0, 0, 0}},
        BankingCase{"unspecified_takes_both_ranges", fcg(0), {{0x6008, 3}, {0x8000, 5}, {0x7FF1, 6}},
                    {6, 7, 30, 31}, {5, 6, 0, 0, 0, 0, 0, 0}},
        BankingCase{"mirroring_horizontal", fcg(5), {{0x8009, 1}}, {}, {}, Mirroring::Horizontal},
        BankingCase{"mirroring_one_screen_lower", fcg(5), {{0x8009, 2}}, {}, {}, Mirroring::OneScreenLower},
        BankingCase{"mirroring_one_screen_upper", fcg(4), {{0x6009, 3}}, {}, {}, Mirroring::OneScreenUpper}),
    case_name);

// A two-wire master on top of a function that sets both lines.
class Master {
 public:
  explicit Master(std::function<void(bool, bool)> lines, std::function<bool()> sda)
      : lines_(std::move(lines)), sda_(std::move(sda)) {}
  void start() { set(false, true), set(true, true), set(true, false), set(false, false); }
  void stop() { set(false, false), set(true, false), set(true, true); }
  bool send(uint8_t value) {
    for (int bit = 7; bit >= 0; --bit) {
      const bool level = (value >> bit) & 1;
      set(false, level), set(true, level), set(false, level);
    }
    set(false, true), set(true, true);
    const bool ack = !sda_();
    set(false, true);
    return ack;
  }
  uint8_t receive(bool more) {
    uint8_t value = 0;
    for (int bit = 0; bit < 8; ++bit) {
      set(false, true), set(true, true);
      value = static_cast<uint8_t>(value << 1 | (sda_() ? 1 : 0));
    }
    set(false, !more), set(true, !more), set(false, !more);
    return value;
  }

 private:
  void set(bool scl, bool sda) { lines_(scl, sda); }
  std::function<void(bool, bool)> lines_;
  std::function<bool()> sda_;
};

class Eeprom : public testing::Test {
 protected:
  void use(sim::SerialEeprom::Kind kind) {
    chip = std::make_unique<sim::SerialEeprom>(kind, &clock);
    master = std::make_unique<Master>([this](bool scl, bool sda) { chip->drive(scl, sda); },
                                      [this] { return chip->sda(); });
  }
  // 24C02: a page write of `bytes` from `address`, then the stop.
  void write_24c02(uint8_t address, const std::vector<uint8_t>& bytes) {
    master->start();
    ASSERT_TRUE(master->send(0xA0));
    ASSERT_TRUE(master->send(address));
    for (uint8_t b : bytes) ASSERT_TRUE(master->send(b));
    master->stop();
  }
  std::vector<uint8_t> read_24c02(uint8_t address, size_t count) {
    master->start();
    EXPECT_TRUE(master->send(0xA0));
    EXPECT_TRUE(master->send(address));
    master->start();
    EXPECT_TRUE(master->send(0xA1));
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < count; ++i) bytes.push_back(master->receive(i + 1 < count));
    master->stop();
    return bytes;
  }

  uint64_t now = 1000;
  sim::Clock clock = [this] { return now; };
  std::unique_ptr<sim::SerialEeprom> chip;
  std::unique_ptr<Master> master;
};

TEST_F(Eeprom, PageWriteThenSequentialReadAcrossTheEnd) {
  use(sim::SerialEeprom::Kind::C24C02);
  write_24c02(0xF8, {1, 2, 3, 4, 5, 6, 7, 8});
  now += sim::SerialEeprom::kWriteCycleMs;
  write_24c02(0x00, {9, 10});
  now += sim::SerialEeprom::kWriteCycleMs;
  EXPECT_EQ(read_24c02(0xFE, 5), (std::vector<uint8_t>{7, 8, 9, 10, 0xFF}));
}

TEST_F(Eeprom, PageWriteWrapsWithinItsPage) {
  use(sim::SerialEeprom::Kind::C24C02);
  write_24c02(0x16, {1, 2, 3, 4});
  now += sim::SerialEeprom::kWriteCycleMs;
  EXPECT_EQ(read_24c02(0x10, 8), (std::vector<uint8_t>{3, 4, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2}));
}

TEST_F(Eeprom, OtherDeviceAddressIsNotAcknowledgedAndChangesNothing) {
  use(sim::SerialEeprom::Kind::C24C02);
  master->start();
  EXPECT_FALSE(master->send(0xA2)) << "device address 1";
  EXPECT_FALSE(master->send(0x00));
  EXPECT_FALSE(master->send(0x55));
  master->stop();
  EXPECT_EQ(chip->memory()[0], 0xFF);
  EXPECT_FALSE(chip->busy());
}

TEST_F(Eeprom, WriteCycleAcknowledgesNothingAndIgnoresWrites) {
  use(sim::SerialEeprom::Kind::C24C02);
  write_24c02(0x20, {0x11});
  ASSERT_TRUE(chip->busy());
  master->start();
  EXPECT_FALSE(master->send(0xA0)) << "busy: no ACK";
  EXPECT_FALSE(master->send(0x21));
  EXPECT_FALSE(master->send(0x22));
  master->stop();
  now += sim::SerialEeprom::kWriteCycleMs - 1;
  EXPECT_TRUE(chip->busy());
  now += 1;
  EXPECT_FALSE(chip->busy());
  EXPECT_EQ(read_24c02(0x20, 2), (std::vector<uint8_t>{0x11, 0xFF}));
}

TEST_F(Eeprom, WriteWithoutStopIsDropped) {
  use(sim::SerialEeprom::Kind::C24C02);
  master->start();
  ASSERT_TRUE(master->send(0xA0));
  ASSERT_TRUE(master->send(0x30));
  ASSERT_TRUE(master->send(0x42));
  master->start();  // a restart instead of the stop
  master->stop();
  EXPECT_EQ(chip->memory()[0x30], 0xFF);
  EXPECT_FALSE(chip->busy());
}

TEST_F(Eeprom, X24C01TakesTheAddressInTheFirstByteAndFourBytePages) {
  use(sim::SerialEeprom::Kind::X24C01);
  ASSERT_EQ(chip->memory().size(), 128u);
  master->start();
  ASSERT_TRUE(master->send(0x7E << 1)) << "address 0x7E, write";
  for (uint8_t b : {1, 2, 3}) ASSERT_TRUE(master->send(b));
  master->stop();
  now += sim::SerialEeprom::kWriteCycleMs;
  EXPECT_EQ(chip->memory()[0x7E], 1);
  EXPECT_EQ(chip->memory()[0x7F], 2);
  EXPECT_EQ(chip->memory()[0x7C], 3) << "wrapped within the page 0x7C-0x7F";
  master->start();
  ASSERT_TRUE(master->send(0x7F << 1 | 1)) << "address 0x7F, read";
  EXPECT_EQ(master->receive(true), 2);
  EXPECT_EQ(master->receive(false), 0xFF) << "the read wraps to address 0";
  master->stop();
}

// On the board: 0x800D bit 5 is SCL, bit 6 SDA, and SDA reads back as bit 4 at
// 0x6000-0x7FFF only while bit 7 is set (open bus otherwise).
TEST(BandaiFcgEeprom, LinesThroughTheRegisterAndTheReadPort) {
  auto board = indexed_board(fcg(5, 256));
  ASSERT_EQ(board->internal_ram().size(), 256u);
  EXPECT_TRUE(board->prg_ram().empty());
  board->internal_ram()[0x40] = 0x5A;
  uint8_t control = 0x80;
  Master master([&](bool scl, bool sda) { board->cpu_write(0x800D, control = 0x80 | scl << 5 | sda << 6); },
                [&] { return (board->cpu_read(0x7123) & 0x10) != 0; });
  master.start();
  ASSERT_TRUE(master.send(0xA0));
  ASSERT_TRUE(master.send(0x40));
  master.start();
  ASSERT_TRUE(master.send(0xA1));
  EXPECT_EQ(master.receive(false), 0x5A);
  master.stop();
  board->cpu_write(0x800D, 0x60);
  EXPECT_EQ(board->cpu_read(0x6000), 0x60) << "bit 7 clear: open bus";
  board->cpu_write(0x800D, 0xE0);
  EXPECT_EQ(board->cpu_read(0x6000), 0x70) << "SDA released: bit 4 set, the rest open bus";
}

TEST(BandaiFcgEeprom, WhichBoardsCarryOne) {
  const struct {
    const char* name;
    sim::TestRomSpec shape;
    size_t eeprom;
  } cases[] = {
      {"lz93d50_24c02", fcg(5, 256), 256},
      {"lz93d50_without", fcg(5), 0},
      {"fcg12", fcg(4), 0},
      {"ines_battery", [] { auto s = rom(16, 256, 128); s.battery = true; return s; }(), 256},
      {"x24c01_on_159", rom(159, 128, 128), 128},
      {"datach_24c02", rom(157, 256, 0), 256},
  };
  for (const auto& c : cases) {
    auto board = indexed_board(c.shape);
    EXPECT_EQ(board->internal_ram().size(), c.eeprom) << c.name;
    EXPECT_TRUE(board->prg_ram().empty()) << c.name;
  }
}

// Mapper 153: bit 0 of the CHR registers x0-x3 picks the 256 KB half (the
// last one written counts); 0x800D bit 5 switches the 8 KB of PRG-RAM on.
TEST(BandaiFcgSram, OuterHalfAndRamEnable) {
  sim::TestRomSpec shape = rom(153, 512, 0);
  shape.battery = true;
  auto board = indexed_board(shape);
  ASSERT_EQ(board->prg_ram().size(), 0x2000u);
  EXPECT_EQ(prg_8k_at(*board, 0xC000), 30);
  write_all(*board, {{0x8002, 1}, {0x8008, 2}});
  EXPECT_EQ(prg_8k_at(*board, 0x8000), 36);
  EXPECT_EQ(prg_8k_at(*board, 0xC000), 62);
  board->cpu_write(0x8003, 0);
  EXPECT_EQ(prg_8k_at(*board, 0x8000), 4);
  board->cpu_write(0x6123, 0x5A);
  EXPECT_EQ(board->prg_ram()[0x123], 0) << "RAM off at power-on";
  EXPECT_EQ(board->cpu_read(0x6123), 0x61);
  write_all(*board, {{0x800D, 0x20}, {0x6123, 0x5A}});
  EXPECT_EQ(board->cpu_read(0x6123), 0x5A);
  board->ppu_write(0x1FFF, 0x77);
  board->cpu_write(0x8007, 3);
  EXPECT_EQ(board->ppu_read(0x1FFF), 0x77) << "CHR-RAM is not banked";
}

}  // namespace
