#include "ui/tab_about.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QUrl>
#include <QtGlobal>

#include "engine/app_data.h"
#include "engine/core_path_qt.h"

// Set by the build (cache variables). Without a project address the web link
// is the installed README; without a support address there is no mail line.
#ifndef VU3_MAKER_YEARS
#define VU3_MAKER_YEARS "2026"
#endif
#ifndef VU3_MAKER_NAME
#define VU3_MAKER_NAME "The RA Vuzudo 3.0 developers"
#endif
#ifndef VU3_PROJECT_ADDRESS
#define VU3_PROJECT_ADDRESS ""
#endif
#ifndef VU3_SUPPORT_ADDRESS
#define VU3_SUPPORT_ADDRESS ""
#endif

namespace {

QString link(const QString& target, const QString& shown) {
  return QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), shown.toHtmlEscaped());
}

}  // namespace

QString TabAbout::builtWebAddress() {
  const QString configured = QString::fromUtf8(VU3_PROJECT_ADDRESS);
  if (!configured.isEmpty()) return configured;
  const QString readme = qtPath(readme_path(executable_folder()));
  return QUrl::fromLocalFile(QDir::cleanPath(readme)).toString();
}

TabAbout::TabAbout(QWidget* parent)
    : TabAbout(builtWebAddress(), QString::fromUtf8(VU3_SUPPORT_ADDRESS), parent) {}

TabAbout::TabAbout(const QString& web, const QString& mail, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout;
  setWindowTitle(tr("About"));

  auto* group = new QGroupBox(tr("Harvo Cartridge Driver/Dumper"));
  auto* groupLayout = new QVBoxLayout;
  group->setLayout(groupLayout);

  // The version shown is the GUI library actually loaded, not the one built against.
  labels[0] = new QLabel(
      tr("* Script engine: a Squirrel 3.1 compatible script engine written for this tool.\n"
         "  The Squirrel language was designed by Alberto Demichelis.\n"
         "* GUI library: Qt %1\n"
         "  Copyright (C) The Qt Company Ltd. and other contributors, used under the GNU LGPL version 3.")
          .arg(QString::fromLatin1(qVersion())),
      group);
  labels[1] = new QLabel(tr("FC Cartridge Dumper"), group);
  labels[2] = new QLabel(tr("Copyright (C) %1\n%2")
                             .arg(QStringLiteral(VU3_MAKER_YEARS), QString::fromUtf8(VU3_MAKER_NAME)),
                         group);
  labels[3] = new QLabel(tr("Web site: ").toHtmlEscaped() + link(web, web), group);
  labels[4] = new QLabel(tr("Email: ").toHtmlEscaped() + link(QStringLiteral("mailto:") + mail, mail), group);
  labels[4]->setVisible(!mail.isEmpty());
  labels[5] = new QLabel(
      tr("This program and device, called set, enables to:\n"
         "- make game backups from owned cartridges and play them on PC,\n"
         "- transfer game saves between cartridge and PC,\n"
         "- test written by yourself games directly on console \n"
         "  (rewritable cartridge required).\n"),
      group);

  for (int i : {3, 4}) {
    labels[i]->setTextFormat(Qt::RichText);
    labels[i]->setOpenExternalLinks(true);
  }
  for (QLabel* label : labels) groupLayout->addWidget(label);

  layout->addWidget(group);
  setLayout(layout);
}

QLabel* TabAbout::label(int index) const { return index >= 0 && index < 6 ? labels[index] : nullptr; }
