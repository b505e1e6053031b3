// The four transfer commands of the operations tab: ask for a file, make the
// checks that can be made at once (the engine's, shared with the command
// line), hand the job to the worker and start it.
#include "engine/app_data.h"
#include "engine/core_path_qt.h"
#include "engine/famicom_thread.h"
#include "engine/placeholders.h"
#include "engine/transfer_command.h"
#include "engine/transfer_job.h"
#include "ui/console.h"
#include "ui/main_tab.h"
#include "ui/settings.h"
#include "ui/user_dialogs.h"

namespace {

const QString kStartFolder = QStringLiteral(".");

}  // namespace

QString MainTab::applicationFolder() const {
  return dataFolders.empty() ? QString() : qtPath(dataFolders.front());
}

void MainTab::setApplicationFolder(const QString& folder) { dataFolders = {corePath(folder)}; }

QString MainTab::scriptPathFor(int mapper) const {
  return qtPath(mapper_script_path(dataFolders, mapper));
}

void MainTab::show(const CommandReport& report) {
  for (const CommandLine& line : report.lines) {
    std::vector<std::u16string> args;
    for (const std::string& arg : line.args) args.push_back(qtPath(arg).toStdU16String());
    const std::u16string text = line.text ? tr(line.text).toStdU16String() : std::u16string();
    info(QString::fromStdU16String(fill_placeholders(text, args)) + qtPath(line.detail));
  }
  if (report.closeWithSeparator) log->appendSeparator();
}

TransferSettings MainTab::transferSettings() const {
  TransferSettings current;
  current.mmcType = settings->getMmcType();
  current.mirType = settings->getMirType();
  current.prgSize = settings->getPrgSize();
  current.chrSize = settings->getChrSize();
  current.ramSize = settings->getRamSize();
  current.checkType = settings->getCheckType();
  current.prgCRC = static_cast<uint32_t>(settings->getPrgCRC());
  current.readTwice = settings->getReadTwice();
  return current;
}

bool MainTab::scriptPresent() {
  std::string scriptPath;
  CommandReport report;
  if (find_mapper_script(dataFolders, settings->getMmcType(), &scriptPath, &report)) return true;
  show(report);
  return false;
}

bool MainTab::prepareJob(const QString& fileName) {
  JobRequest request;
  CommandReport report;
  if (!prepare_job(dataFolders, corePath(fileName), transferSettings(), &request, &report)) {
    show(report);
    return false;
  }
  worker->describe(request);
  return true;
}

void MainTab::startJob(int operation, const char* message, const QString& fileName) {
  worker->operation = operation;
  setEnabledButtons(false);
  worker->start(QThread::NormalPriority);
  // The worker's lines arrive queued, so this one still comes first.
  info(tr(message) + QStringLiteral("\n") + fileName);
}

// Dump, Read RAM and Write RAM know their mapper before the dialog, so a
// missing script is reported before the user is asked for a file name.
void MainTab::push_read_rom() {
  if (!scriptPresent()) return;
  const QString fileName = dialogs->saveFileName(this, tr("Read ROM to..."), kStartFolder,
                                                 tr("FC/NES Rom (*.nes)"), QStringLiteral("nes"));
  if (!prepareJob(fileName)) return;
  startJob(DumpRom, QT_TR_NOOP("Reading data from ROM to file:"), fileName);
}

void MainTab::push_read_ram() {
  CommandReport report;
  if (!check_ram_size(transferSettings(), &report)) return show(report);
  if (!scriptPresent()) return;
  const QString fileName = dialogs->saveFileName(this, tr("Read SRAM to..."), kStartFolder,
                                                 tr("FC/NES Save (*.sav)"), QStringLiteral("sav"));
  if (!prepareJob(fileName)) return;
  startJob(ReadSram, QT_TR_NOOP("Reading save to file:"), fileName);
}

void MainTab::push_write_ram() {
  CommandReport report;
  if (!check_ram_size(transferSettings(), &report)) return show(report);
  if (!scriptPresent()) return;
  const QString fileName =
      dialogs->openFileName(this, tr("Get Save File."), kStartFolder, tr("FC/NES Save Files (*.sav)"));
  if (!fileName.isEmpty() && !check_save_file(corePath(fileName), transferSettings(), &report))
    return show(report);
  if (!prepareJob(fileName)) return;
  startJob(WriteSram, QT_TR_NOOP("Writing save to cartridge from file:"), fileName);
}

// FLASH erases before it writes: what goes and what comes is shown, and
// nothing is sent to the dumper unless the user agrees.
bool MainTab::flashConfirmed(const QString& fileName, const FlashImage& image) {
  const QString mapper = QString::number(image.mapper);
  const QString prg = QString::number(image.prgSize / 1024);
  const QString question =
      image.chrSize != 0
          ? tr("FLASH erases the PRG and CHR memory of the cartridge in the dumper, then writes this file onto "
               "it:\n%1\n(mapper %2, PRG %3 KB, CHR %4 KB)\n\nWhatever the cartridge holds now is lost. Erase it?")
                .arg(fileName, mapper, prg, QString::number(image.chrSize / 1024))
          : tr("FLASH erases the PRG memory of the cartridge in the dumper, then writes this file onto it:\n%1\n"
               "(mapper %2, PRG %3 KB, no CHR)\n\nWhatever the cartridge holds now is lost. Erase it?")
                .arg(fileName, mapper, prg);
  if (dialogs->confirm(this, tr("Erase the cartridge?"), question)) return true;
  info(tr("FLASH not started: nothing was erased."));
  log->appendSeparator();
  return false;
}

void MainTab::push_write_flash() {
  const QString fileName =
      dialogs->openFileName(this, tr("Get ROM File."), kStartFolder, tr("FC/NES ROM Files (*.nes)"));
  if (fileName.isEmpty()) return;

  FlashImage image;
  CommandReport report;
  if (!read_flash_image(corePath(fileName), &image, &report)) return show(report);
  // The header names the mapper; the selection stays even if no script exists for it.
  settings->selectMmcType(image.mapper);

  if (!prepareJob(fileName)) return;
  if (!flashConfirmed(fileName, image)) return;
  startJob(FlashRom, QT_TR_NOOP("Writing rom to cartridge from file:"), fileName);
}
