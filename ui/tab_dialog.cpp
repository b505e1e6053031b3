#include "ui/tab_dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/build_date.h"
#include "ui/firmware_update_tab.h"
#include "ui/main_tab.h"
#include "ui/tab_about.h"

TabDialog::TabDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("RA Vuzudo 3.0 build - ") + buildDateText());

  tabWidget = new QTabWidget(this);
  operations = new MainTab(tabWidget);
  tabWidget->addTab(operations, tr("FC"));
  update = new FirmwareUpdateTab(tabWidget);
  tabWidget->addTab(update, tr("Update"));
  about = new TabAbout(tabWidget);
  tabWidget->addTab(about, tr("About"));

  auto* layout = new QVBoxLayout;
  layout->addWidget(tabWidget);
  setLayout(layout);
}

void TabDialog::closeEvent(QCloseEvent* event) {
  if (operations->mayQuit())
    event->accept();
  else
    event->ignore();
}

void TabDialog::reject() {
  if (operations->mayQuit()) QDialog::reject();
}

void TabDialog::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
