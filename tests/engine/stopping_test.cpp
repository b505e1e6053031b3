// Stopping a script whatever it does: quitting stops any job, Cancel a flash
// job, and a script that never ends is stopped by itself. Only the stop
// request may end these scripts, so a broken stop shows as a hang, which the
// watchdog turns into a failure.
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "job_fixture.h"

namespace {

// Ends the test program when a job does not stop: a hang must fail, not wait
// for the test runner's much longer limit.
class Watchdog {
 public:
  explicit Watchdog(const char* what) : what_(what), thread_([this] { watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      done_ = true;
    }
    woken_.notify_all();
    thread_.join();
  }

 private:
  void watch() {
    std::unique_lock<std::mutex> hold(mutex_);
    if (!woken_.wait_for(hold, std::chrono::seconds(60), [this] { return done_; })) {
      std::fprintf(stderr, "the job did not stop: %s\n", what_);
      std::abort();
    }
  }
  const char* what_;
  std::mutex mutex_;
  std::condition_variable woken_;
  bool done_ = false;
  std::thread thread_;
};

struct RunawayCase {
  const char* name;
  const char* body;  // the body of an entry function that never returns
};

const RunawayCase kRunaways[] = {
    {"an empty endless loop", "while (true) {}"},
    {"an endless loop inside try", "while (true) { try { while (true) {} } catch (e) {} }"},
    {"recursion that catches its own stack overflow",
     "local f = null; f = function(n) { try { f(n + 1); } catch (e) { f(n + 1); } }; f(0);"},
    {"an endless loop of native calls", "while (true) cpu_write(d, 0x8000, 0);"},
};

void PrintTo(const RunawayCase& c, std::ostream* os) { *os << c.name; }

class Runaway : public JobTest, public ::testing::WithParamInterface<RunawayCase> {
 protected:
  void SetUp() override {
    JobTest::SetUp();
    job.entryInstructionLimit = UINT64_MAX;  // only the request may stop it
  }

  // Runs the job with `entry` never returning; `stop` is called from another
  // thread once the entry has started.
  void run_until_stopped(int operation, const char* entry, const std::function<void()>& stop) {
    const std::string source = std::string("function ") + entry + "(d, s, u) { " + GetParam().body + " }\n";
    std::thread stopper;
    sink.on_log = [&](const std::string& line) {
      if (line.rfind("Start", 0) == 0 && !stopper.joinable())
        stopper = std::thread([&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          stop();
        });
    };
    Watchdog watchdog(GetParam().name);
    run(operation, script(source), file);
    if (stopper.joinable()) stopper.join();
  }

  std::string file;
};

TEST_P(Runaway, QuittingStopsItInAnyJob) {
  sim::TestRomSpec shape{1, 32, 8};
  shape.battery = true;
  insert(shape);
  job.prgSize = 32768;
  job.chrSize = 8192;
  job.ramSize = 8192;
  file = (dir / "out.bin").string();
  run_until_stopped(DumpRom, "cpu_dump", [this] { job.requestAbort(); });
  EXPECT_EQ(sink.results, std::vector<int>{0});
  EXPECT_TRUE(sink.logged("Job aborted."));
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_P(Runaway, CancelStopsItInAFlash) {
  insert({0, 32, 8}, {true, 0, false});
  file = (dir / "image.nes").string();
  write_file(file, sim::make_test_rom({0, 32, 8}));
  run_until_stopped(FlashRom, "cpu_erase", [this] { job.canceled(); });
  EXPECT_EQ(sink.results, std::vector<int>{0});
  EXPECT_FALSE(sink.logged("Erase PRG finish."));
  EXPECT_EQ(blocks_with(OP_PRG_FLASH), 0u);
}

INSTANTIATE_TEST_SUITE_P(Scripts, Runaway, ::testing::ValuesIn(kRunaways), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

// Without anyone to stop it (Cancel does nothing in a dump), a script that
// never ends is stopped by itself once it has run far longer than any board
// needs; its top level as well as an entry.
TEST_F(JobTest, AScriptThatNeverEndsStopsByItself) {
  insert({0, 32, 0});
  job.prgSize = 32768;
  job.chrSize = 0;
  job.entryInstructionLimit = 1 << 22;
  Watchdog watchdog("a script without end and no stop request");

  EXPECT_EQ(run(DumpRom, script("function cpu_dump(d, s, c) { while (true) {} }\n"), (dir / "a.nes").string()), 0);
  EXPECT_TRUE(sink.logged("cpu_dump was stopped after 4194304 instructions: it does not come to an end."));

  sink = RecordingSink{};
  const std::string top_level = script("while (true) {}\n");
  EXPECT_EQ(run(DumpRom, top_level, (dir / "b.nes").string()), 0);
  EXPECT_TRUE(sink.logged(top_level + " was stopped after 4194304 instructions: it does not come to an end."));
  EXPECT_TRUE(sink.logged("dump core script error\n"));
}

}  // namespace
