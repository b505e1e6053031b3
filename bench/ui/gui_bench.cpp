// What the window costs, against the in-process virtual dumper, where the
// volume costs almost nothing and what the window adds shows most:
// - Info in a window just built, next to Info once the window has shown one;
//   the first is measured once and only means something as the first
//   benchmark of the process (the default order);
// - a dump through the window (Dump button to result line, progress drawn on
//   the way) next to the same job run by the engine alone. The counters say
//   how many progress reports reached the window and how often the progress
//   bar was painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "engine/famicom_thread.h"
#include "engine/transfer_job.h"
#include "scripted_dialogs.h"
#include "sim/test_rom.h"
#include "ui/main_tab.h"
#include "ui/settings.h"
#include "ui/tab_dialog.h"
#include "virtual_dumper_fixture.h"

namespace {

constexpr int kPrgKb = 512, kChrKb = 256;

class QuietSink : public JobSink {
 public:
  int result = -1;
  void log(const char*, const std::string&, const std::string&) override {}
  void progress(int, int) override {}
  void finished(int r) override { result = r; }
};

class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

bool plugMmc3(PluggedDumper& plugged) {
  sim::TestRomSpec shape;
  shape.mapper = 4;
  shape.prg_kb = kPrgKb;
  shape.chr_kb = kChrKb;
  return plugged.insert(sim::make_test_rom(shape));
}

// A cartridge the database knows, with a Japanese description: MMC1, 128 KB
// PRG, 128 KB CHR, battery RAM, and the key of Baseball Star - Mezase Sankanou!!.
bool plugKnownCartridge(PluggedDumper& plugged) {
  sim::TestRomSpec shape;
  shape.mapper = 1;
  shape.prg_kb = 128;
  shape.chr_kb = 128;
  shape.battery = true;
  std::vector<uint8_t> nes = sim::make_test_rom(shape);
  return sim::forge_last_prg_bank_crc(nes, 0x0896C6C7u) && plugged.insert(nes);
}

// Shown and drawn once, so that what is measured is not the first drawing.
void showAndWait(TabDialog& window) {
  window.show();
  (void)QTest::qWaitForWindowExposed(&window);
  QTest::qWait(100);
}

// Info from the button to the repainted window.
void infoShown(TabDialog& window) {
  window.mainTab()->infoButton()->click();
  QCoreApplication::processEvents();
}

void BM_InfoFirstAfterStartUp(benchmark::State& state) {
  PluggedDumper plugged;
  if (!plugKnownCartridge(plugged)) return state.SkipWithError("no cartridge");
  TabDialog window;
  showAndWait(window);
  for (auto _ : state) infoShown(window);
}

void BM_InfoLater(benchmark::State& state) {
  PluggedDumper plugged;
  if (!plugKnownCartridge(plugged)) return state.SkipWithError("no cartridge");
  TabDialog window;
  showAndWait(window);
  infoShown(window);
  for (auto _ : state) infoShown(window);
}

void BM_DumpEngineAlone(benchmark::State& state) {
  PluggedDumper plugged;
  if (!plugMmc3(plugged)) return state.SkipWithError("no cartridge");
  QTemporaryDir files;
  for (auto _ : state) {
    TransferJob job;
    QuietSink sink;
    job.sink = &sink;
    job.operation = DumpRom;
    job.mmcType = 4;
    job.prgSize = kPrgKb * 1024;
    job.chrSize = kChrKb * 1024;
    job.mirType = MirrorAuto;
    job.scriptPath = VU3_SOURCE_DIR "/mapper/4.nut";
    job.filePath = (files.path() + "/engine.nes").toStdString();
    job.run();
    if (sink.result != 1) return state.SkipWithError("dump failed");
  }
  state.SetBytesProcessed(state.iterations() * (kPrgKb + kChrKb) * 1024LL);
}

void BM_DumpThroughWindow(benchmark::State& state) {
  PluggedDumper plugged;
  if (!plugMmc3(plugged)) return state.SkipWithError("no cartridge");
  QTemporaryDir files;
  ScriptedDialogs dialogs;
  TabDialog window;
  MainTab& tab = *window.mainTab();
  tab.setApplicationFolder(QStringLiteral(VU3_SOURCE_DIR));
  tab.setUserDialogs(&dialogs);
  tab.settingsPanel()->selectMmcType(4);
  tab.settingsPanel()->selectPrgSize(kPrgKb * 1024);
  tab.settingsPanel()->selectChrSize(kChrKb * 1024);
  showAndWait(window);
  PaintCounter bar;
  tab.progressBar()->installEventFilter(&bar);
  int reports = 0, results = 0;
  QObject::connect(tab.transferWorker(), &FamicomThread::set_progress, &tab, [&] { ++reports; });
  QObject::connect(tab.transferWorker(), &FamicomThread::error, &tab, [&](int err) { results += err; });
  QCoreApplication::processEvents();

  int runs = 0;
  bar.paints = 0;
  for (auto _ : state) {
    dialogs.fileAnswers << files.path() + "/window.nes";
    QEventLoop ended;
    // Connected after print_error, so the window has shown the result when the loop ends.
    const auto once = QObject::connect(tab.transferWorker(), &FamicomThread::error, &ended, &QEventLoop::quit,
                                       Qt::QueuedConnection);
    tab.dumpButton()->click();
    ended.exec();
    QObject::disconnect(once);
    ++runs;
  }
  if (results != runs) return state.SkipWithError("dump failed");
  state.SetBytesProcessed(state.iterations() * (kPrgKb + kChrKb) * 1024LL);
  state.counters["progress_reports"] = benchmark::Counter(reports, benchmark::Counter::kAvgIterations);
  state.counters["bar_paints"] = benchmark::Counter(bar.paints, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_InfoFirstAfterStartUp)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_InfoLater)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_DumpEngineAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_DumpThroughWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

int main(int argc, char** argv) {
  // Drawn for real under an X server (xvfb-run); headless otherwise.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
