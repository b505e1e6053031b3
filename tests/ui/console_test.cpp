#include <gtest/gtest.h>

#include <QPalette>

#include "log_reader.h"

TEST(Console, LineBreakShowsTwoLinesAndSeparatorShowsARule) {
  Console log;
  log.appendMessage("Reading data from ROM to file:\n/home/u/game.nes");
  log.appendSeparator();
  log.appendMessage("a < b & c");
  EXPECT_EQ(visibleLines(log),
            QStringList({"Reading data from ROM to file:", "/home/u/game.nes", "----", "a < b & c"}));
  EXPECT_FALSE(log.toPlainText().contains("<hr>"));
}

TEST(Console, ReadOnlyCourierOnBlueAndScrolledToTheEnd) {
  Console log;
  EXPECT_TRUE(log.isReadOnly());
  EXPECT_EQ(log.minimumWidth(), 400);
  EXPECT_EQ(log.font().family(), "Courier");
  EXPECT_EQ(log.font().pointSize(), 9);
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    EXPECT_EQ(log.palette().color(group, QPalette::Base), QColor(112, 146, 190));
  for (int i = 0; i < 50; ++i) log.appendMessage(QString::number(i));
  EXPECT_TRUE(log.textCursor().atEnd());
}
