// The command line as typed: which words are accepted, what they mean, and
// what a mistake is called.
#include <gtest/gtest.h>

#include "cli/arguments.h"
#include "engine/transfer_job.h"

namespace {

struct Parsed {
  bool ok;
  Arguments args;
  ArgumentError error;
};

Parsed parse(std::vector<std::string> words) {
  Parsed p;
  p.ok = parse_arguments(words, &p.args, &p.error);
  return p;
}

}  // namespace

TEST(Arguments, OptionsAnywhereInEitherForm) {
  const Parsed p = parse({"--json", "dump", "--prg=128", "out.nes", "--chr", "0", "--mapper", "4", "--mirroring",
                          "v", "--ram", "8", "--dumper", "/media/d", "--old-adapter", "--read-twice"});
  ASSERT_TRUE(p.ok) << p.error.text;
  EXPECT_EQ(p.args.command, Command::Dump);
  EXPECT_EQ(p.args.file, "out.nes");
  EXPECT_TRUE(p.args.json);
  EXPECT_EQ(*p.args.prgSize, 131072);
  EXPECT_EQ(*p.args.chrSize, 0);
  EXPECT_EQ(*p.args.mapper, 4);
  EXPECT_EQ(*p.args.mirType, MirrorVertical);
  EXPECT_EQ(*p.args.ramSize, 8192);
  EXPECT_EQ(*p.args.dumper, "/media/d");
  EXPECT_TRUE(p.args.oldAdapter);
  EXPECT_TRUE(p.args.readTwice);

  const Parsed other = parse({"flash", "-y", "--", "--odd name.nes"});
  ASSERT_TRUE(other.ok);
  EXPECT_TRUE(other.args.yes);
  EXPECT_EQ(other.args.file, "--odd name.nes");
  EXPECT_FALSE(other.args.mapper.has_value());
}

TEST(Arguments, ViewTakesItsPictureOptions) {
  const Parsed p = parse({"view", "--palette=nes", "a.nes", "--png", "a.png"});
  ASSERT_TRUE(p.ok) << p.error.text;
  EXPECT_EQ(p.args.command, Command::View);
  EXPECT_EQ(p.args.file, "a.nes");
  EXPECT_EQ(*p.args.png, "a.png");
  EXPECT_EQ(*p.args.palette, "nes");
  const Parsed bare = parse({"view", "a.nes"});
  ASSERT_TRUE(bare.ok);
  EXPECT_FALSE(bare.args.png.has_value());
  EXPECT_FALSE(bare.args.palette.has_value());
}

TEST(Arguments, MirroringNamesTheHeaderCodes) {
  const struct {
    const char* word;
    int code;
  } cases[] = {{"h", MirrorHorizontal}, {"v", MirrorVertical}, {"4", MirrorFourScreen}, {"auto", MirrorAuto}};
  for (const auto& c : cases) {
    const Parsed p = parse({"dump", "a.nes", "--mirroring", c.word});
    ASSERT_TRUE(p.ok) << c.word;
    EXPECT_EQ(*p.args.mirType, c.code) << c.word;
  }
}

TEST(Arguments, MistakesAreNamed) {
  const struct {
    std::vector<std::string> words;
    std::string text;
    std::string subject;
  } cases[] = {
      {{}, "No command given.", ""},
      {{"copy"}, "Unknown command:", "copy"},
      {{"dump"}, "This command needs a file name:", "dump"},
      {{"dump", ""}, "This command needs a file name:", "dump"},
      {{"info", "extra"}, "Unexpected argument:", "extra"},
      {{"info", "--fast"}, "Unknown option:", "--fast"},
      {{"dump", "a.nes", "--prg"}, "This option needs a value:", "--prg"},
      {{"dump", "a.nes", "--prg", "24"}, "PRG size is in KB, a multiple of 16 from 16 to 4080:", "--prg 24"},
      {{"dump", "a.nes", "--prg", "0"}, "PRG size is in KB, a multiple of 16 from 16 to 4080:", "--prg 0"},
      {{"dump", "a.nes", "--chr", "-8"}, "CHR size is in KB, a multiple of 8 from 0 to 2040:", "--chr -8"},
      {{"dump", "a.nes", "--mapper", "256"}, "The mapper is a number from 0 to 255:", "--mapper 256"},
      {{"dump", "a.nes", "--mapper", "0x4"}, "The mapper is a number from 0 to 255:", "--mapper 0x4"},
      {{"dump", "a.nes", "--ram", "2048"}, "RAM size is in KB, from 0 to 1024:", "--ram 2048"},
      {{"dump", "a.nes", "--mirroring", "H"}, "Mirroring is one of h, v, 4 or auto:", "--mirroring H"},
      {{"dump", "a.nes", "--json=yes"}, "This option takes no value:", "--json"},
      {{"info", "--ram", "8"}, "This command takes no cartridge settings:", "--ram"},
      {{"flash", "a.nes", "--mapper", "4"}, "This command takes no cartridge settings:", "--mapper"},
      {{"verify", "a.nes", "--dumper", "/d"}, "This command does not use the dumper:", "verify"},
      {{"boards", "--old-adapter"}, "This command does not use the dumper:", "boards"},
      {{"boards", "mapper"}, "Unexpected argument:", "mapper"},
      {{"write-ram", "a.sav", "--read-twice"}, "Only dump and read-ram read twice:", "--read-twice"},
      {{"info", "--read-twice"}, "Only dump and read-ram read twice:", "--read-twice"},
      {{"view", "a.nes", "--palette", "Grey"}, "Unknown palette (see --help):", "Grey"},
      {{"view", "a.nes", "--png"}, "This option needs a value:", "--png"},
      {{"dump", "a.nes", "--png", "a.png"}, "Only view takes this option:", "--png"},
      {{"view", "a.nes", "--mapper", "1"}, "This command takes no cartridge settings:", "--mapper"},
  };
  for (const auto& c : cases) {
    const Parsed p = parse(c.words);
    EXPECT_FALSE(p.ok) << c.text;
    EXPECT_EQ(p.error.text ? std::string(p.error.text) : "", c.text);
    EXPECT_EQ(p.error.subject, c.subject) << c.text;
  }
}

TEST(Arguments, HelpAndVersionNeedNoCommand) {
  EXPECT_TRUE(parse({"--help"}).args.help);
  EXPECT_TRUE(parse({"-h", "dump"}).ok);
  EXPECT_TRUE(parse({"--version"}).args.version);
}
