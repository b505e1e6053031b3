// The files a job reads and writes on the PC: the result file replaces its
// target only when complete, never leaves a stray file, keeps links and
// permissions, and copes with long names; a loaded file must be a regular one.
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "engine/job_files.h"
#include "job_fixture.h"

namespace {

namespace fs = std::filesystem;

bool whole_utf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

class ResultFileTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    dir = make_scratch_folder("vu3-result");
    ASSERT_FALSE(dir.empty());
    ResultFile::use_named_temporaries_only(GetParam());
  }
  void TearDown() override {
    ResultFile::use_named_temporaries_only(false);
    fs::remove_all(dir);
  }

  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().u8string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir;
  const std::vector<uint8_t> bytes = std::vector<uint8_t>(5000, 0x3C);
};

TEST_P(ResultFileTest, ReplacesTheTargetOnlyWhenCommitted) {
  const fs::path target = dir / "game.nes";
  write_file(target, {1, 2, 3});
  {
    ResultFile file;
    FileProblem problem;
    ASSERT_TRUE(file.create(target.string(), &problem)) << problem.reason;
    EXPECT_EQ(read_file(target), (std::vector<uint8_t>{1, 2, 3}));
    ASSERT_TRUE(file.commit(bytes.data(), bytes.size(), &problem)) << problem.reason;
  }
  EXPECT_EQ(read_file(target), bytes);
  EXPECT_EQ(entries(), std::vector<std::string>{"game.nes"});

  ResultFile dropped;
  ASSERT_TRUE(dropped.create(target.string(), nullptr));
  dropped.discard();
  { ResultFile abandoned; ASSERT_TRUE(abandoned.create(target.string(), nullptr)); }
  EXPECT_EQ(read_file(target), bytes);
  EXPECT_EQ(entries(), std::vector<std::string>{"game.nes"}) << "no temporary file left behind";
}

// The temporary file's name is made from the target's; at the file-name limit
// it must still fit, and multi-byte characters must not be cut in two.
TEST_P(ResultFileTest, ANameAtTheLengthLimitStillGetsATemporaryFile) {
  std::string name = "a";
  while (name.size() < 251) name += "\xC3\xA9";  // é, from an odd offset on
  name += ".nes";
  ASSERT_EQ(name.size(), 255u);
  const fs::path target = dir / fs::u8path(name);
  ResultFile file;
  FileProblem problem;
  ASSERT_TRUE(file.create(target.u8string(), &problem)) << problem.reason;
  for (const std::string& entry : entries()) EXPECT_TRUE(whole_utf8(entry)) << "a character cut in two";
  ASSERT_TRUE(file.commit(bytes.data(), bytes.size(), &problem)) << problem.reason;
  EXPECT_EQ(read_file(target), bytes);
  EXPECT_EQ(entries(), std::vector<std::string>{name});
}

TEST_P(ResultFileTest, ALinkKeepsPointingAtTheReplacedFile) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need an administrator on Windows";
#endif
  fs::create_directory(dir / "real");
  const fs::path real = dir / "real" / "game.nes";
  write_file(real, {9});
  fs::permissions(real, fs::perms(0640));
  fs::create_symlink("real/game.nes", dir / "link.nes");
  fs::create_symlink("link.nes", dir / "chain.nes");
  fs::create_symlink("real/new.nes", dir / "dangling.nes");

  for (const char* link : {"chain.nes", "dangling.nes"}) {
    SCOPED_TRACE(link);
    ResultFile file;
    FileProblem problem;
    ASSERT_TRUE(file.create((dir / link).string(), &problem)) << problem.reason;
    ASSERT_TRUE(file.commit(bytes.data(), bytes.size(), &problem)) << problem.reason;
    EXPECT_TRUE(fs::is_symlink(dir / link));
  }
  EXPECT_TRUE(fs::is_symlink(dir / "link.nes"));
  EXPECT_EQ(read_file(real), bytes);
  EXPECT_EQ(read_file(dir / "real" / "new.nes"), bytes);
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms(0640)) << "the old file's permissions stay";
}

TEST_P(ResultFileTest, RefusesWithTheSystemsReason) {
  write_file(dir / "plain", {1});
  struct Case {
    fs::path target;
    int error;
  };
  const Case cases[] = {
      {dir / "missing-folder" / "x.nes", ENOENT},
#ifdef _WIN32
      {dir / "plain" / "x.nes", ENOENT},  // Windows: "The system cannot find the path specified."
#else
      {dir / "plain" / "x.nes", ENOTDIR},
#endif
      {dir, EISDIR},
#ifdef __linux__
      {"/sys/vu3-result.nes", EACCES},  // a folder nobody may write to, root included
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.string());
    ResultFile file;
    FileProblem problem;
    EXPECT_FALSE(file.create(c.target.string(), &problem));
    EXPECT_EQ(problem.error, c.error);
#ifdef _WIN32
    // Windows' own words where Windows gave the error, in the user's language.
    EXPECT_FALSE(problem.reason.empty());
#else
    EXPECT_EQ(problem.reason, std::generic_category().message(c.error));
#endif
    EXPECT_FALSE(problem.path.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Temporaries, ResultFileTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Named" : "AsTheSystemAllows"; });

TEST(ReadJobFile, TakesOnlyARegularFile) {
  const fs::path dir = make_scratch_folder("vu3-load");
  ASSERT_FALSE(dir.empty());
  write_file(dir / "save.sav", std::vector<uint8_t>(300, 7));
#ifdef _WIN32
  // A device is refused before it is read: a console or a port would wait.
  const std::string fifo = "NUL";
#else
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
#endif

  std::vector<uint8_t> bytes;
  FileProblem problem;
  EXPECT_TRUE(read_job_file((dir / "save.sav").string(), bytes, &problem));
  EXPECT_EQ(bytes, std::vector<uint8_t>(300, 7));
  // A FIFO without a writer would block an ordinary read for ever.
  EXPECT_FALSE(read_job_file(fifo, bytes, &problem));
  EXPECT_EQ(problem.error, EINVAL);
  EXPECT_FALSE(read_job_file((dir / "absent").string(), bytes, &problem));
  EXPECT_EQ(problem.error, ENOENT);
  EXPECT_EQ(problem.path, (dir / "absent").string());
  EXPECT_FALSE(read_job_file(dir.string(), bytes, &problem));
  EXPECT_EQ(problem.error, EISDIR);
  fs::remove_all(dir);
}

}  // namespace
