// The four transfer commands of the operations tab: ask for a file, make the
// checks that can be made at once, copy the settings into the worker's job and
// start it.
#include <QFileInfo>
#include <cstdint>

#include "device/channel.h"
#include "engine/famicom_thread.h"
#include "engine/transfer_job.h"
#include "ui/console.h"
#include "ui/main_tab.h"
#include "ui/settings.h"
#include "ui/user_dialogs.h"

namespace {

const QString kStartFolder = QStringLiteral(".");
constexpr uint8_t kInesMagic[4] = {0x4E, 0x45, 0x53, 0x1A};

}  // namespace

QString MainTab::scriptPathFor(int mapper) const {
  return appFolder + QStringLiteral("/mapper/") + QString::number(mapper) + QStringLiteral(".nut");
}

bool MainTab::prepareJob(const QString& fileName) {
  // The script is checked first, so a cancelled dialog still reports a missing one.
  const QString scriptPath = scriptPathFor(settings->getMmcType());
  if (!QFileInfo::exists(scriptPath)) {
    info(tr("Not exists script file :"));
    info(scriptPath);
    log->appendSeparator();
    return false;
  }
  if (fileName.isEmpty()) return false;

  worker->filePath = fileName;
  worker->scriptPath = scriptPath;
  worker->mmcType = settings->getMmcType();
  worker->prgSize = settings->getPrgSize();
  worker->chrSize = settings->getChrSize();
  worker->mirType = settings->getMirType();
  worker->checkType = settings->getCheckType();
  worker->ramSize = settings->getRamSize();
  worker->prgCRC = static_cast<quint32>(settings->getPrgCRC());
  return true;
}

void MainTab::startJob(int operation, const char* message, const QString& fileName) {
  worker->operation = operation;
  setEnabledButtons(false);
  worker->start(QThread::NormalPriority);
  // The worker's lines arrive queued, so this one still comes first.
  info(tr(message) + QStringLiteral("\n") + fileName);
}

void MainTab::push_read_rom() {
  const QString fileName =
      dialogs->saveFileName(this, tr("Read ROM to..."), kStartFolder, tr("FC/NES Rom (*.nes)"));
  if (!prepareJob(fileName)) return;
  startJob(DumpRom, QT_TR_NOOP("Reading data from ROM to file:"), fileName);
}

void MainTab::push_read_ram() {
  if (settings->getRamSize() == 0) {
    info(tr("Please set ram size."));
    log->appendSeparator();
    return;
  }
  const QString fileName =
      dialogs->saveFileName(this, tr("Read SRAM to..."), kStartFolder, tr("FC/NES Save (*.sav)"));
  if (!prepareJob(fileName)) return;
  startJob(ReadSram, QT_TR_NOOP("Reading save to file:"), fileName);
}

void MainTab::push_write_ram() {
  if (settings->getRamSize() == 0) {
    info(tr("Please set ram size."));
    log->appendSeparator();
    return;
  }
  const QString fileName =
      dialogs->openFileName(this, tr("Get Save File."), kStartFolder, tr("FC/NES Save Files (*.sav)"));
  if (!prepareJob(fileName)) return;
  startJob(WriteSram, QT_TR_NOOP("Writing save to cartridge from file:"), fileName);
}

void MainTab::push_write_flash() {
  const QString fileName =
      dialogs->openFileName(this, tr("Get ROM File."), kStartFolder, tr("FC/NES ROM Files (*.nes)"));
  if (fileName.isEmpty()) return;

  uint8_t header[16] = {};
  const QByteArray localName = fileName.toLocal8Bit();
  if (read_host_file(localName.constData(), header, sizeof header, 0) < static_cast<long>(sizeof header)) {
    info(tr("ROM file length error."));
    return;
  }
  for (int i = 0; i < 4; ++i) {
    if (header[i] != kInesMagic[i]) {
      info(tr("ROM File format not suppor."));
      return;
    }
  }
  // The header names the mapper; the selection stays even if no script exists for it.
  settings->selectMmcType((header[7] & 0xF0) | (header[6] >> 4));

  if (!prepareJob(fileName)) return;
  startJob(FlashRom, QT_TR_NOOP("Writing rom to cartridge from file:"), fileName);
}
