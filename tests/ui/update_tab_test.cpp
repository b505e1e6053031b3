#include <gtest/gtest.h>

#include <QPushButton>
#include <QProgressBar>
#include <QCoreApplication>

#include "log_reader.h"
#include "ui/firmware_update_tab.h"
#include "ui/update_thread.h"

TEST(UpdateTab, StartsWithTheHintAndAnIdleButton) {
  FirmwareUpdateTab tab;
  EXPECT_EQ(visibleLines(*tab.logView()), QStringList({"Press \"Update Firmware\" to update firmware."}));
  EXPECT_EQ(tab.updateButton()->text(), "Update Firmware");
  EXPECT_TRUE(tab.updateButton()->isEnabled());
  EXPECT_EQ(tab.progressBar()->maximum(), 1);
  EXPECT_EQ(tab.progressBar()->value(), 0);
}

TEST(UpdateTab, PressLogsFourEntriesInOrderAndEndsIdle) {
  FirmwareUpdateTab tab;
  int maxSeen = -1, valueSeen = -1;
  bool disabledUntilEnd = true;
  QObject::connect(tab.updateWorker(), &UpdateThread::set_progress, &tab, [&] {
    // Runs after the tab's own slot (connected first), on the GUI thread.
    maxSeen = tab.progressBar()->maximum();
    valueSeen = tab.progressBar()->value();
    disabledUntilEnd = disabledUntilEnd && !tab.updateButton()->isEnabled();
  });

  tab.updateButton()->click();
  EXPECT_FALSE(tab.updateButton()->isEnabled());
  // The thread's signals are queued to this thread: none is delivered before the events run.
  tab.updateWorker()->wait();
  EXPECT_FALSE(tab.updateButton()->isEnabled());
  QCoreApplication::processEvents();

  EXPECT_EQ(linesAfter(*tab.logView(), 1),
            QStringList({"Starting update firmware , pelase wait...", "Update firmware successful.", ">Success!",
                         "----"}));
  EXPECT_EQ(maxSeen, 1);
  EXPECT_EQ(valueSeen, 1);
  EXPECT_TRUE(disabledUntilEnd);
  EXPECT_TRUE(tab.updateButton()->isEnabled());
  EXPECT_EQ(tab.progressBar()->maximum(), 1);
  EXPECT_EQ(tab.progressBar()->value(), 0);
}

TEST(UpdateTab, PrintErrorOfAnyCodeClosesTheBlock) {
  const struct {
    int err;
    QStringList lines;
  } cases[] = {{0, {">Operation failure.", "----"}}, {1, {">Success!", "----"}}, {5, {"----"}}};
  for (const auto& c : cases) {
    FirmwareUpdateTab tab;
    tab.setEnabledButtons(false);
    tab.setProgress(1, 1);
    tab.print_error(c.err);
    EXPECT_EQ(linesAfter(*tab.logView(), 1), c.lines) << c.err;
    EXPECT_TRUE(tab.updateButton()->isEnabled());
    EXPECT_EQ(tab.progressBar()->value(), 0);
    EXPECT_EQ(tab.progressBar()->maximum(), 1);
  }
}
