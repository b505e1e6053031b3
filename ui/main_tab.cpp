#include "ui/main_tab.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/app_data.h"
#include "engine/famicom_thread.h"
#include "engine/identify.h"
#include "engine/script_notice.h"
#include "engine/placeholders.h"
#include "ui/console.h"
#include "ui/settings.h"
#include "ui/tile_sheet_view.h"
#include "ui/user_dialogs.h"

MainTab::MainTab(QWidget* parent)
    : QWidget(parent),
      standardDialogs(std::make_unique<StandardDialogs>()),
      dataFolders(default_data_folders()) {
  dialogs = standardDialogs.get();

  settings = new Settings(this);
  log = new Console(this);
  progress = new QProgressBar(this);

  cancel = new QPushButton(tr("Cancel"), this);
  infoBtn = new QPushButton(tr("Info"), this);
  dump = new QPushButton(tr("Dump"), this);
  readRam = new QPushButton(tr("Read RAM"), this);
  flash = new QPushButton(tr("FLASH"), this);
  writeRam = new QPushButton(tr("Write RAM"), this);
  infoBtn->setToolTip(tr("Show cartridge information!"));
  dump->setToolTip(tr("Dump ROM from cartridge!"));
  readRam->setToolTip(tr("Read SRAM from cartridge!"));
  flash->setToolTip(tr("Flash ROM to a writeable cartridge!"));
  writeRam->setToolTip(tr("Write SRAM to cartridge!"));
  viewImage = new QPushButton(tr("View image…"), this);
  viewImage->setToolTip(tr("Show the CHR of a ROM image as tiles and check the image!"));
  tileSheet = new TileSheetView(this);
  tileSheet->setUserDialogs(dialogs);

  outerLayout = new QVBoxLayout;
  topRow = new QHBoxLayout;
  buttonColumn = new QVBoxLayout;
  logLayout = new QVBoxLayout;
  progressRow = new QHBoxLayout;
  for (QPushButton* button : {infoBtn, dump, readRam, flash, writeRam}) buttonColumn->addWidget(button);
  // Not a command for the dumper: it stays usable while a job runs.
  buttonColumn->addSpacing(viewImage->sizeHint().height() / 2);
  buttonColumn->addWidget(viewImage);
  topRow->addWidget(settings);
  topRow->addLayout(buttonColumn);
  logLayout->addWidget(log);
  progressRow->addWidget(progress);
  progressRow->addWidget(cancel);
  outerLayout->addLayout(topRow);
  outerLayout->addLayout(logLayout);
  outerLayout->addLayout(progressRow);
  setLayout(outerLayout);

  connect(infoBtn, &QPushButton::clicked, this, &MainTab::push_info);

  // No parent: the worker lives in the GUI thread until the tab goes away at exit.
  worker = new FamicomThread;
  connect(dump, &QPushButton::clicked, this, &MainTab::push_read_rom);
  connect(readRam, &QPushButton::clicked, this, &MainTab::push_read_ram);
  connect(flash, &QPushButton::clicked, this, &MainTab::push_write_flash);
  connect(writeRam, &QPushButton::clicked, this, &MainTab::push_write_ram);
  connect(worker, &FamicomThread::set_progress, this, &MainTab::setProgress);
  connect(worker, &FamicomThread::error, this, &MainTab::print_error);
  connect(worker, &FamicomThread::log, this, &MainTab::info);
  connect(cancel, &QPushButton::clicked, worker, &FamicomThread::canceled, Qt::DirectConnection);
  connect(worker, &FamicomThread::chr_dumped, this, &MainTab::showDumpedChr);
  connect(viewImage, &QPushButton::clicked, this, &MainTab::push_view_image);
  connect(tileSheet, &TileSheetView::logBlock, this, [this](const QStringList& lines) {
    for (const QString& line : lines) info(line);
    log->appendSeparator();
  });

  progress->setMinimum(0);
  progress->setMaximum(1);
  progress->setValue(0);
  setEnabledButtons(true);

  log->appendMessage(tr("Harvo Driver Series for FC/NES 3.0 started."));
  log->appendSeparator();
}

MainTab::~MainTab() {
  // The tool is exiting: a job still running must not outlive its thread object.
  if (worker->isRunning()) {
    worker->requestAbort();
    worker->wait();
  }
  delete worker;
}

void MainTab::setUserDialogs(UserDialogs* replacement) {
  dialogs = replacement ? replacement : standardDialogs.get();
  tileSheet->setUserDialogs(dialogs);
}

bool MainTab::jobRunning() const { return worker->isRunning(); }

bool MainTab::mayQuit() {
  if (!jobRunning()) return true;
  const bool agreed = dialogs->confirm(
      this, tr("Quit"),
      tr("A transfer is still running. If you quit now it is stopped part way: no result file "
         "is written, and a flash or save write left half done leaves the cartridge with "
         "incomplete data that you will have to write again.\nQuit anyway?"));
  // A job that ends while the question is open withdraws it: "no" (print_error).
  if (!agreed) return false;
  worker->requestAbort();
  // A job stops within milliseconds, at its next script instruction or native
  // call; only one stuck in the device itself outlasts this, and then the tool
  // leaves without it (see main()).
  worker->wait(kQuitWaitMs);
  return true;
}

void MainTab::info(QString text) { log->appendMessage(text); }

void MainTab::setProgress(int ile, int max) {
  progress->setMinimum(0);
  progress->setMaximum(max);
  progress->setValue(ile);
}

void MainTab::setEnabledButtons(bool stan) {
  for (QPushButton* button : {infoBtn, dump, readRam, flash, writeRam}) button->setEnabled(stan);
  cancel->setEnabled(!stan);
}

void MainTab::print_error(int err) {
  if (err == 0)
    log->appendMessage(tr(">Operation failure."));
  else if (err == 1)
    log->appendMessage(tr(">Success!"));
  log->appendSeparator();
  progress->setMinimum(0);
  progress->setMaximum(1);
  progress->setValue(0);
  setEnabledButtons(true);
  // A Quit question about this job has nothing left to ask.
  dialogs->withdrawQuestion();
}

void MainTab::push_info() {
  IdentifyReport report = identify_cartridge(settings->getCheckType() ? 1 : 0);
  note_missing_script(report, dataFolders);
  for (const IdentifyLine& line : report.lines)
    info(QString::fromStdU16String(line.prefix +
                                   fill_placeholders(tr(line.text).toStdU16String(), line.args) +
                                   line.suffix));
  if (report.found) {
    const IdentifiedSettings& found = report.settings;
    settings->selectMmcType(found.mapper);
    settings->selectPrgSize(found.prgSize);
    settings->selectChrSize(found.chrSize);
    settings->selectMirType(found.mirType);
    settings->storePrgCRC(found.prgCRC);
    settings->selectRamSize(found.ramSize);
  }
  // Nothing to check an unknown cartridge's dump against: reading it twice is
  // the one check left.
  if (report.unknownCartridge) settings->selectReadTwice(true);
  if (report.closeWithSeparator) log->appendSeparator();
}
