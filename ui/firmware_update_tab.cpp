#include "ui/firmware_update_tab.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/console.h"
#include "ui/update_thread.h"

FirmwareUpdateTab::FirmwareUpdateTab(QWidget* parent) : QWidget(parent) {
  log = new Console(this);
  log->appendMessage(tr("Press \"Update Firmware\" to update firmware."));
  progress = new QProgressBar(this);
  progress->setMinimum(0);
  progress->setMaximum(1);
  progress->setValue(0);
  button = new QPushButton(tr("Update Firmware"), this);
  // No parent: the thread object must outlive any run it still finishes.
  worker = new UpdateThread;

  auto* outer = new QVBoxLayout;
  auto* buttonLayout = new QVBoxLayout;
  auto* logLayout = new QVBoxLayout;
  auto* progressLayout = new QHBoxLayout;
  buttonLayout->addWidget(button);
  logLayout->addWidget(log);
  progressLayout->addWidget(progress);
  outer->addLayout(buttonLayout);
  outer->addLayout(logLayout);
  outer->addLayout(progressLayout);
  setLayout(outer);

  connect(button, &QPushButton::clicked, this, &FirmwareUpdateTab::push_update);
  connect(worker, &UpdateThread::set_progress, this, &FirmwareUpdateTab::setProgress);
  connect(worker, &UpdateThread::error, this, &FirmwareUpdateTab::print_error);
  connect(worker, &UpdateThread::log, this, &FirmwareUpdateTab::info);
}

FirmwareUpdateTab::~FirmwareUpdateTab() {
  worker->wait();
  delete worker;
}

void FirmwareUpdateTab::push_update() {
  button->setEnabled(false);
  worker->start(QThread::NormalPriority);
  log->appendMessage(tr("Starting update firmware , pelase wait..."));
}

void FirmwareUpdateTab::info(QString text) { log->appendMessage(text); }

void FirmwareUpdateTab::setEnabledButtons(bool stan) { button->setEnabled(stan); }

void FirmwareUpdateTab::setProgress(int ile, int max) {
  progress->setMinimum(0);
  progress->setMaximum(max);
  progress->setValue(ile);
}

void FirmwareUpdateTab::print_error(int err) {
  if (err == 0)
    log->appendMessage(tr(">Operation failure."));
  else if (err == 1)
    log->appendMessage(tr(">Success!"));
  log->appendSeparator();
  progress->setMinimum(0);
  progress->setMaximum(1);
  progress->setValue(0);
  button->setEnabled(true);
}
