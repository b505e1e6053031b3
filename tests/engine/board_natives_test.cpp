// The natives for boards beyond block transfers: single bytes back to the
// script, writes past a bus conflict, the image one byte at a time.
#include <sim/test_rom.h>

#include "job_fixture.h"

namespace {

// A 128 KB UxROM: its bank latch has the bus conflict.
sim::TestRomSpec uxrom() { return {2, 128, 0}; }

TEST_F(JobTest, ByteReadsHandTheBusByteToTheScript) {
  insert({0, 32, 8});
  job.prgSize = 0x8000;
  job.chrSize = 0x2000;
  ASSERT_EQ(run(DumpRom,
                script("function cpu_dump(d, s, c) { print(cpu_read_byte(d, 0x18001) + \",\" + "
                       "ppu_read_byte(d, 0x4001)); cpu_read(d, 0x8000, s); }\n"
                       "function ppu_dump(d, s, c) { ppu_read(d, 0, s); }\n"),
                (dir / "r.nes").string()),
            1);
  // PRG and CHR banks carry 0x90 and 0xC0 in their second byte; addresses keep 16 and 14 bits.
  EXPECT_TRUE(sink.logged("144,192"));
}

TEST_F(JobTest, BusConflictWritePicksAByteThatPassesTheValue) {
  const std::vector<uint8_t> rom = insert(uxrom());
  const uint8_t* fixed = rom.data() + 16 + 0x1C000;  // the last 16 KB, at 0xC000
  const int exact = static_cast<int>(std::find(fixed, fixed + 0x4000, 5) - fixed);
  ASSERT_LT(exact, 0x4000);
  ASSERT_EQ(fixed[1], 0x90);
  struct Case {
    const char* call;
    int address;  // of the write sent; -1 none
    int bank;     // 16 KB bank mapped at 0x8000 afterwards
    const char* error;
  };
  const Case cases[] = {
      {"bus_conflict_write(d, 0xC000, 0xFFFF, 5)", 0xC000 + exact, 5, nullptr},
      {"bus_conflict_write(d, 0xC001, 0xC001, 0x10)", 0xC001, 0x10 % 8, nullptr},  // 0x90 covers 0x10
      {"bus_conflict_write(d, 0xC001, 0xC001, 0x01)", -1, 0, "no byte at 0xC001-0xC001 lets 0x01 through a bus conflict"},
      {"bus_conflict_write(d, 0xC001, 0xC000, 0)", -1, 0, "the address range is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    sink = RecordingSink{};
    dumper.board()->reset();
    dumper.clear_blocks();
    job.prgSize = 0x20000;
    job.chrSize = 0;
    run(DumpRom, script("function cpu_dump(d, s, c) { " + std::string(c.call) +
                        "; print(\"bank \" + cpu_read_byte(d, 0x8000) / 2); }\n"),
        (dir / "dump.nes").string());
    if (c.error) {
      EXPECT_TRUE(sink.logged_containing(c.error));
      EXPECT_EQ(blocks_with(OP_CPU_WRITE), 0u);
      continue;
    }
    ASSERT_EQ(blocks_with(OP_CPU_WRITE), 1u);
    for (const auto& b : dumper.blocks()) {
      if (b.opcode != OP_CPU_WRITE) continue;
      EXPECT_EQ(b.address, static_cast<uint32_t>(c.address));
    }
    EXPECT_TRUE(sink.logged("bank " + std::to_string(c.bank)));
  }
}

TEST_F(JobTest, ImageBytesMoveThroughThePosition) {
  insert({0, 32, 8});
  job.ramSize = 3;
  const auto save = dir / "game.sav";
  ASSERT_EQ(run(ReadSram, script("function ram_dump(d, s, u) { image_put_byte(d, 7); image_put_byte(d, 0x1FE); "
                                 "image_put_byte(d, 9); }\n"),
                save.string()),
            1);
  EXPECT_EQ(read_file(save), (std::vector<uint8_t>{7, 0xFE, 9}));

  sink = RecordingSink{};
  ASSERT_EQ(run(WriteSram, script("function ram_dump(d, s, u) { local a = image_take_byte(d); "
                                  "local b = image_take_byte(d); ram_read_write(d, 0x6000, 1); "
                                  "print(a + \" \" + b); image_take_byte(d); }\n"),
                save.string()),
            0) << "the fourth byte is past the end";
  EXPECT_TRUE(sink.logged("7 254"));
  EXPECT_TRUE(sink.logged_containing("write would pass the end of the image buffer"));

  sink = RecordingSink{};
  EXPECT_EQ(run(ReadSram, script("function ram_dump(d, s, u) { for (local i = 0; i < 4; i++) image_put_byte(d, i); }\n"),
                save.string()),
            0);
  EXPECT_TRUE(sink.logged_containing("read would pass the end of the image buffer"));
}

TEST_F(JobTest, ImageByteNativesBelongToTheirJobs) {
  insert({0, 32, 8});
  job.ramSize = 1;
  write_file(dir / "one.sav", {1});
  EXPECT_EQ(run(ReadSram, script("function ram_dump(d, s, u) { image_take_byte(d); }\n"), (dir / "a.sav").string()),
            0);
  sink = RecordingSink{};
  EXPECT_EQ(run(WriteSram, script("function ram_dump(d, s, u) { image_put_byte(d, 1); }\n"),
                (dir / "one.sav").string()),
            0);
}

}  // namespace
