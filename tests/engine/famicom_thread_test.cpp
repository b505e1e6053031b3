// The Qt face of a job: signals arrive queued on the GUI thread in the order
// the worker emitted them, and the job ends with set_progress(1, 1), error().
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <device/platform.h>
#include <sim/in_process_volume.h>
#include <sim/test_rom.h>
#include <sim/virtual_dumper.h>

#include "engine/famicom_thread.h"

class Recorder : public QObject {
  Q_OBJECT
 public:
  QStringList events;
  int ends = 0;
 public slots:
  void log(const QString& line) { events << "log " + line; }
  void progress(int ile, int max) { events << QString("progress %1/%2").arg(ile).arg(max); }
  void error(int err) {
    events << QString("error %1").arg(err);
    ++ends;
  }
};

class FamicomThreadTest : public QObject {
  Q_OBJECT

  void connectQueued(FamicomThread& worker, Recorder& rec) {
    connect(&worker, &FamicomThread::log, &rec, &Recorder::log, Qt::QueuedConnection);
    connect(&worker, &FamicomThread::set_progress, &rec, &Recorder::progress, Qt::QueuedConnection);
    connect(&worker, &FamicomThread::error, &rec, &Recorder::error, Qt::QueuedConnection);
  }

 private slots:
  void init() { qunsetenv("VU3_DUMPER"); }
  void cleanup() { set_volume_platform(nullptr); }

  void dumpReportsInOrderAndWritesTheFile() {
    sim::VirtualDumper dumper;
    const std::vector<uint8_t> rom = sim::make_test_rom({0, 32, 8});
    QVERIFY(dumper.insert(rom));
    sim::InProcessVolume volume(dumper);
    set_volume_platform(&volume);

    QTemporaryDir dir;
    const QString out = dir.filePath(QString::fromUtf8("d\xC3\xBCmp.nes"));
    FamicomThread worker;
    Recorder rec;
    connectQueued(worker, rec);
    worker.filePath = out;
    worker.scriptPath = QString::fromUtf8(VU3_MAPPER_DIR) + QStringLiteral("/0.nut");
    worker.mmcType = 0;
    worker.prgSize = 32768;
    worker.chrSize = 8192;
    worker.mirType = 0;
    worker.operation = DumpRom;
    worker.start();
    QTRY_VERIFY_WITH_TIMEOUT(rec.ends == 1, 60000);
    QVERIFY(worker.wait(10000));
    QCoreApplication::processEvents();

    QCOMPARE(rec.ends, 1);
    QVERIFY(rec.events.size() >= 4);
    QCOMPARE(rec.events.at(0), QStringLiteral("log Start dump PRG..."));
    QCOMPARE(rec.events.mid(rec.events.size() - 2),
             QStringList({QStringLiteral("progress 1/1"), QStringLiteral("error 1")}));
    QVERIFY(rec.events.contains(QStringLiteral("progress 32784/40976")));
    QVERIFY(rec.events.indexOf(QRegularExpression("^log PRG CRC: 0x[0-9a-f]+$")) > 0);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.size(), qint64(16 + 32768 + 8192));
  }

  // Quitting mid-job: an abort from the GUI thread ends an erase that would
  // never finish, as a failure.
  void abortEndsAWaitingFlashJob() {
    sim::VirtualDumper dumper;
    const std::vector<uint8_t> rom = sim::make_test_rom({0, 32, 8});
    QVERIFY(dumper.insert(rom, {true, 3600000, false}));
    sim::InProcessVolume volume(dumper);
    set_volume_platform(&volume);
    QTemporaryDir dir;
    const QString image = dir.filePath("image.nes");
    QFile file(image);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(rom.data()), static_cast<qint64>(rom.size()));
    file.close();

    FamicomThread worker;
    Recorder rec;
    connectQueued(worker, rec);
    connect(&worker, &FamicomThread::log, &rec, [&worker](const QString& line) {
      if (line == QLatin1String("Start erase PRG...")) worker.requestAbort();
    }, Qt::QueuedConnection);
    worker.filePath = image;
    worker.scriptPath = QString::fromUtf8(VU3_MAPPER_DIR) + QStringLiteral("/0.nut");
    worker.operation = FlashRom;
    worker.start();
    QTRY_VERIFY_WITH_TIMEOUT(rec.ends == 1, 60000);
    QVERIFY(worker.wait(10000));
    QCOMPARE(rec.events.last(), QStringLiteral("error 0"));
    QVERIFY(!rec.events.contains(QStringLiteral("log Erase PRG finish.")));
    QVERIFY(rec.events.contains(QStringLiteral("log Job aborted.")));
  }

  // Cancel belongs to the job that is handed over: pressed right after start()
  // (before the thread has run a line) it still ends that job's erase wait,
  // and a press left over from an earlier job does not reach the next one.
  void cancelBelongsToTheJobBeingStarted() {
    sim::VirtualDumper dumper;
    const std::vector<uint8_t> rom = sim::make_test_rom({0, 32, 8});
    sim::InProcessVolume volume(dumper);
    set_volume_platform(&volume);
    QTemporaryDir dir;
    const QString image = dir.filePath("image.nes");
    QFile file(image);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(rom.data()), static_cast<qint64>(rom.size()));
    file.close();

    FamicomThread worker;
    Recorder rec;
    connectQueued(worker, rec);
    worker.filePath = image;
    worker.scriptPath = QString::fromUtf8(VU3_MAPPER_DIR) + QStringLiteral("/0.nut");
    worker.operation = FlashRom;

    QVERIFY(dumper.insert(rom, {true, 3600000, false}));  // an erase that never ends
    worker.start();
    worker.canceled();
    QTRY_VERIFY_WITH_TIMEOUT(rec.ends == 1, 60000);
    QVERIFY(worker.wait(10000));
    QCOMPARE(rec.events.last(), QStringLiteral("error 0"));

    worker.canceled();  // too late for the ended job
    QVERIFY(dumper.insert(rom, {true, 1500, false}));  // the first poll still sees it busy
    worker.start();
    QTRY_VERIFY_WITH_TIMEOUT(rec.ends == 2, 60000);
    QVERIFY(worker.wait(10000));
    QCOMPARE(rec.events.last(), QStringLiteral("error 1"));
  }

  void missingDumperEndsWithItsMessage() {
    sim::VirtualDumper dumper;
    dumper.faults().identity_missing = true;
    sim::InProcessVolume volume(dumper);
    set_volume_platform(&volume);
    FamicomThread worker;
    Recorder rec;
    connectQueued(worker, rec);
    worker.operation = DumpRom;
    worker.start();
    QTRY_VERIFY_WITH_TIMEOUT(rec.ends == 1, 60000);
    QVERIFY(worker.wait(10000));
    QCOMPARE(rec.events, QStringList({QStringLiteral("log Can not open RI Duduri."), QStringLiteral("progress 1/1"),
                                      QStringLiteral("error 0")}));
  }
};

QTEST_GUILESS_MAIN(FamicomThreadTest)
#include "famicom_thread_test.moc"
