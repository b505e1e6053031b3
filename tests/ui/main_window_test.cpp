#include <gtest/gtest.h>

#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include "engine/famicom_thread.h"
#include "log_reader.h"
#include "ui/build_date.h"
#include "ui/firmware_update_tab.h"
#include "ui/main_tab.h"
#include "ui/settings.h"
#include "ui/tab_about.h"
#include "ui/tab_dialog.h"

namespace {

QList<QPushButton*> commandButtons(const MainTab& tab) {
  return {tab.infoButton(), tab.dumpButton(), tab.readRamButton(), tab.flashButton(), tab.writeRamButton()};
}

void expectIdle(const MainTab& tab) {
  for (QPushButton* button : commandButtons(tab)) EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
  EXPECT_FALSE(tab.cancelButton()->isEnabled());
  EXPECT_EQ(tab.progressBar()->minimum(), 0);
  EXPECT_EQ(tab.progressBar()->maximum(), 1);
  EXPECT_EQ(tab.progressBar()->value(), 0);
}

}  // namespace

TEST(MainWindow, HasThreeTabsAndTitleWithBuildDate) {
  TabDialog window;
  ASSERT_EQ(window.tabs()->count(), 3);
  EXPECT_EQ(window.tabs()->tabText(0), "FC");
  EXPECT_EQ(window.tabs()->tabText(1), "Update");
  EXPECT_EQ(window.tabs()->tabText(2), "About");
  EXPECT_EQ(window.tabs()->widget(0), window.mainTab());
  EXPECT_EQ(window.tabs()->widget(1), window.updateTab());
  EXPECT_EQ(window.tabs()->widget(2), window.aboutTab());
  EXPECT_TRUE(QRegularExpression("^RA Vuzudo 3\\.0 build - [A-Z][a-z]{2} [1-9][0-9]? [0-9]{4}$")
                  .match(window.windowTitle())
                  .hasMatch())
      << window.windowTitle().toStdString();
}

TEST(MainWindow, EscapeNeverClosesTheWindow) {
  TabDialog window;
  window.show();
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_TRUE(window.isVisible());
  // From a focused widget that does not take the key, it reaches the window too.
  window.mainTab()->dumpButton()->setFocus();
  QTest::keyClick(window.mainTab()->dumpButton(), Qt::Key_Escape);
  EXPECT_TRUE(window.isVisible());
}

TEST(MainWindow, BuildDateDropsThePaddingBlank) {
  EXPECT_EQ(buildDateText("Aug  5 2019"), "Aug 5 2019");
  EXPECT_EQ(buildDateText("Aug 15 2019"), "Aug 15 2019");
}

TEST(MainWindow, FreshOperationsTab) {
  TabDialog window;
  MainTab& tab = *window.mainTab();
  expectIdle(tab);
  EXPECT_EQ(visibleLines(*tab.logView()),
            QStringList({"Harvo Driver Series for FC/NES 3.0 started.", "----"}));

  const QStringList texts = {"Info", "Dump", "Read RAM", "FLASH", "Write RAM"};
  const QStringList tips = {"Show cartridge information!", "Dump ROM from cartridge!", "Read SRAM from cartridge!",
                            "Flash ROM to a writeable cartridge!", "Write SRAM to cartridge!"};
  const QList<QPushButton*> buttons = commandButtons(tab);
  for (int i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i]->text(), texts[i]);
    EXPECT_EQ(buttons[i]->toolTip(), tips[i]);
  }
  EXPECT_EQ(tab.cancelButton()->text(), "Cancel");
  EXPECT_TRUE(tab.cancelButton()->toolTip().isEmpty());
  EXPECT_FALSE(tab.transferWorker()->isRunning());

  Settings& settings = *tab.settingsPanel();
  EXPECT_EQ(settings.title(), "Settings");
  EXPECT_EQ(settings.mmcTypeBox()->currentText(), "0");
  EXPECT_EQ(settings.mirTypeBox()->currentText(), "AUTO");
  EXPECT_EQ(settings.prgSizeBox()->currentText(), "16 K");
  EXPECT_EQ(settings.chrSizeBox()->currentText(), "NONE");
  EXPECT_EQ(settings.ramSizeBox()->currentText(), "NONE");
  EXPECT_FALSE(settings.adapterBox()->isChecked());
  EXPECT_EQ(settings.getMmcType(), 0);
  EXPECT_EQ(settings.getMirType(), 3);
  EXPECT_EQ(settings.getPrgSize(), 16384);
  EXPECT_EQ(settings.getChrSize(), 0);
  EXPECT_EQ(settings.getRamSize(), 0);
  EXPECT_FALSE(settings.getCheckType());
  EXPECT_EQ(settings.getPrgCRC(), 0);
}

TEST(MainWindow, PrintErrorWritesResultLineRuleAndGoesIdle) {
  const struct {
    int err;
    QStringList lines;
  } cases[] = {
      {1, {">Success!", "----"}},
      {0, {">Operation failure.", "----"}},
      {7, {"----"}},
  };
  for (const auto& c : cases) {
    MainTab tab;
    const int before = visibleLines(*tab.logView()).size();
    tab.setEnabledButtons(false);
    tab.setProgress(3, 9);
    tab.print_error(c.err);
    EXPECT_EQ(linesAfter(*tab.logView(), before), c.lines) << "err " << c.err;
    expectIdle(tab);
  }
}

TEST(MainWindow, BusyStateSwapsCommandButtonsAndCancel) {
  MainTab tab;
  tab.setEnabledButtons(false);
  for (QPushButton* button : commandButtons(tab)) EXPECT_FALSE(button->isEnabled());
  EXPECT_TRUE(tab.cancelButton()->isEnabled());
  tab.setEnabledButtons(true);
  expectIdle(tab);
}

TEST(MainWindow, SetProgressShowsOneEighth) {
  MainTab tab;
  tab.setProgress(4096, 32768);
  EXPECT_EQ(tab.progressBar()->minimum(), 0);
  EXPECT_EQ(tab.progressBar()->maximum(), 32768);
  EXPECT_EQ(tab.progressBar()->value(), 4096);
  EXPECT_EQ(tab.progressBar()->text(), "12%");
}

TEST(AboutTab, LinksWhatTheBuildNames) {
  // Unconfigured: the README installed beside the tool, and no support address.
  const QString readme = TabAbout::builtWebAddress();
  EXPECT_TRUE(readme.startsWith("file:///")) << readme.toStdString();
  EXPECT_TRUE(readme.endsWith("/share/doc/vu3/README.md")) << readme.toStdString();
  EXPECT_FALSE(readme.contains("..")) << readme.toStdString();
  TabAbout unconfigured;
  EXPECT_EQ(unconfigured.label(3)->text(),
            "Web site: <a href=\"" + readme.toHtmlEscaped() + "\">" + readme.toHtmlEscaped() + "</a>");
  EXPECT_TRUE(unconfigured.label(4)->isHidden());

  TabAbout configured("https://example.org/vu3?a=1&b=2", "help@example.org");
  EXPECT_EQ(configured.label(3)->text(),
            "Web site: <a href=\"https://example.org/vu3?a=1&amp;b=2\">https://example.org/vu3?a=1&amp;b=2</a>");
  EXPECT_FALSE(configured.label(4)->isHidden());
  EXPECT_EQ(configured.label(4)->text(), "Email: <a href=\"mailto:help@example.org\">help@example.org</a>");
}

TEST(AboutTab, SixLabelsWithLiveLinksAndRunTimeQtVersion) {
  TabAbout about;
  EXPECT_EQ(about.windowTitle(), "About");
  EXPECT_TRUE(about.label(0)->text().startsWith("* "));
  EXPECT_TRUE(about.label(0)->text().contains(QString("\n* ")));
  EXPECT_TRUE(about.label(0)->text().contains(QString("Qt ") + qVersion()));
  EXPECT_TRUE(about.label(0)->text().contains("Squirrel 3.1 compatible script engine written for this tool"));
  EXPECT_EQ(about.label(1)->text(), "FC Cartridge Dumper");
  EXPECT_EQ(about.label(2)->text().count('\n'), 1);
  EXPECT_TRUE(about.label(3)->text().startsWith("Web site: <a href="));
  for (int i : {3, 4}) EXPECT_TRUE(about.label(i)->openExternalLinks());
  EXPECT_EQ(about.label(5)->text(),
            "This program and device, called set, enables to:\n"
            "- make game backups from owned cartridges and play them on PC,\n"
            "- transfer game saves between cartridge and PC,\n"
            "- test written by yourself games directly on console \n"
            "  (rewritable cartridge required).\n");
}
