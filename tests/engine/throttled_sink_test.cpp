// Progress passes on at most once per interval, without losing where the job
// stood when it wrote a line or ended.
#include <gtest/gtest.h>

#include "engine/throttled_sink.h"
#include "job_fixture.h"

namespace {

using std::chrono::milliseconds;

// Records lines with places as they arrive, unfilled, as a translating sink needs them.
class PlacesKeptSink : public RecordingSink {
 public:
  void log_args(const char*, const std::string& text, const std::vector<std::string>& args) override {
    events.push_back("log_args " + text + " [" + (args.empty() ? "" : args.front()) + "]");
  }
  void chr_dumped(const uint8_t*, size_t size) override { events.push_back("chr " + std::to_string(size)); }
};

class ThrottledSinkTest : public ::testing::Test {
 protected:
  ThrottledSink::Clock::time_point now{};
  PlacesKeptSink target;
  ThrottledSink sink{target, milliseconds(50), [this] { return now; }};

  void wait(int ms) { now += milliseconds(ms); }
};

}  // namespace

TEST_F(ThrottledSinkTest, ABurstPassesItsFirstReportThenOnePerInterval) {
  for (int done = 1; done <= 100; ++done) sink.progress(done, 1000);
  wait(49);
  sink.progress(101, 1000);
  wait(1);
  sink.progress(102, 1000);
  sink.progress(103, 1000);
  EXPECT_EQ(target.events, std::vector<std::string>({"progress 1/1000", "progress 102/1000"}));
}

TEST_F(ThrottledSinkTest, AFinishedRangeOrANewMaximumAlwaysPasses) {
  sink.progress(1, 1000);
  sink.progress(1000, 1000);
  sink.progress(5, 2000);
  sink.progress(6, 2000);
  EXPECT_EQ(target.events, std::vector<std::string>({"progress 1/1000", "progress 1000/1000", "progress 5/2000"}));
}

TEST_F(ThrottledSinkTest, AHeldBackReportPassesBeforeTheNextLineAndTheEnd) {
  sink.progress(1, 1000);
  sink.progress(2, 1000);
  sink.log("QObject", "Dump PRG finish.", "");
  sink.progress(3, 1000);
  sink.finished(0);
  EXPECT_EQ(target.events, std::vector<std::string>({"progress 1/1000", "progress 2/1000", "log", "progress 3/1000",
                                                     "end 0"}));
  // Nothing held back: a line passes alone.
  target.events.clear();
  sink.log("QObject", "x", "");
  EXPECT_EQ(target.events, std::vector<std::string>({"log"}));
}

TEST_F(ThrottledSinkTest, ALineWithPlacesKeepsThemForTheTargetToFill) {
  sink.progress(1, 1000);
  sink.progress(2, 1000);
  sink.log_args("FamicomThread", "Could not write %1: %2", {"/x/game.nes", "Permission denied"});
  EXPECT_EQ(target.events, std::vector<std::string>({"progress 1/1000", "progress 2/1000",
                                                     "log_args Could not write %1: %2 [/x/game.nes]"}));
}

TEST_F(ThrottledSinkTest, TheDumpedChrReachesTheTarget) {
  const uint8_t chr[16] = {};
  sink.chr_dumped(chr, sizeof chr);
  EXPECT_EQ(target.events, std::vector<std::string>({"chr 16"}));
}
