// The progress as a terminal and a log file see it.
#include <gtest/gtest.h>

#include "cli/progress_view.h"

TEST(ProgressView, TerminalBarShowsPercentBytesRateAndTimeLeft) {
  ProgressView view(true, 100);
  EXPECT_EQ(view.update(16, 262160, 0.0), "\r[------------------------------] 0%  16 B / 256.0 KiB\x1b[K");
  // Half the bytes in two seconds: 64 KiB/s, two more seconds to go.
  const std::string half = view.update(131088, 262160, 2.0);
  EXPECT_NE(half.find("] 50%  128.0 KiB / 256.0 KiB  64.0 KiB/s  0:02 left"), std::string::npos) << half;
  EXPECT_NE(half.find("[###############---------------]"), std::string::npos) << half;
  EXPECT_EQ(view.clear(), "\r\x1b[K");
  EXPECT_EQ(view.clear(), "") << "nothing left to clear";
}

TEST(ProgressView, TerminalRedrawsAtMostTenTimesASecondButAlwaysShowsTheEnd) {
  ProgressView view(true, 80);
  EXPECT_NE(view.update(100, 1000, 1.00), "");
  EXPECT_EQ(view.update(200, 1000, 1.05), "");
  EXPECT_NE(view.update(300, 1000, 1.11), "");
  EXPECT_NE(view.update(1000, 1000, 1.12), "");
}

TEST(ProgressView, LineNeverWrapsOnNarrowTerminals) {
  // What is left as the terminal narrows: a line that wraps could not be redrawn in place.
  const struct {
    int columns;
    const char* shown;
  } cases[] = {
      {80, "[##############--------------] 50%  512.0 KiB / 1.0 MiB  128.0 KiB/s  0:04 left"},
      {60, "[#########----------] 50%  512.0 KiB / 1.0 MiB  128.0 KiB/s"},
      {40, "[######------] 50%  512.0 KiB / 1.0 MiB"},
      {20, "[######-------] 50%"},
      {10, "50%"},
  };
  for (const auto& c : cases) {
    ProgressView view(true, c.columns);
    view.update(0, 1 << 20, 0.0);
    const std::string line = view.update(1 << 19, 1 << 20, 4.0);
    EXPECT_EQ(line, "\r" + std::string(c.shown) + "\x1b[K") << c.columns;
    EXPECT_LT(std::string(c.shown).size(), static_cast<size_t>(c.columns));
  }
}

TEST(ProgressView, PlainOutputWritesALineAtEachTenth) {
  ProgressView view(false, 80);
  std::string all;
  for (int done = 0; done <= 1000; done += 25) all += view.update(done, 1000, done / 100.0);
  int lines = 0;
  for (char c : all) lines += c == '\n';
  EXPECT_EQ(lines, 11);
  EXPECT_NE(all.find("50% (500 of 1000 bytes)\n"), std::string::npos);
  EXPECT_EQ(all.find('\r'), std::string::npos);
  EXPECT_EQ(view.update(1, 1, 20.0), "") << "the end-of-job report is not a transfer";
}

TEST(ProgressView, NewRegionStartsItsOwnCount) {
  ProgressView view(false, 80);
  view.update(900, 1000, 1.0);
  EXPECT_EQ(view.update(0, 500, 2.0), "0% (0 of 500 bytes)\n");
}

TEST(ProgressView, TranslatedWords) {
  ProgressWords words;
  words.plainLine = "%1%（%2/%3 字节）";
  ProgressView view(false, 80, words);
  EXPECT_EQ(view.update(5, 10, 0.0), "50%（5/10 字节）\n");
}
