#include "ui/tab_about.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QtGlobal>

// Set by the build (cache variables); the defaults point at the installed documentation.
#ifndef VU3_MAKER_YEARS
#define VU3_MAKER_YEARS "2026"
#endif
#ifndef VU3_MAKER_NAME
#define VU3_MAKER_NAME "The RA Vuzudo 3.0 developers"
#endif
#ifndef VU3_WEB_ADDRESS
#define VU3_WEB_ADDRESS "file:///usr/local/share/doc/vu3/README.md"
#endif
#ifndef VU3_SUPPORT_EMAIL
#define VU3_SUPPORT_EMAIL "support@localhost"
#endif

namespace {

QString link(const QString& target, const QString& shown) {
  return QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), shown.toHtmlEscaped());
}

}  // namespace

TabAbout::TabAbout(QWidget* parent) : QWidget(parent) {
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
  const QString web = QString::fromUtf8(VU3_WEB_ADDRESS);
  labels[3] = new QLabel(tr("Web site: ").toHtmlEscaped() + link(web, web), group);
  const QString mail = QString::fromUtf8(VU3_SUPPORT_EMAIL);
  labels[4] = new QLabel(tr("Email: ").toHtmlEscaped() + link(QStringLiteral("mailto:") + mail, mail), group);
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
