// The standard dialogs as the user meets them: a save dialog completes a name
// typed without an extension, and a question can be taken away unanswered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "ui/user_dialogs.h"

namespace {

// Runs `act` on the modal dialog once it is open; a dialog still open after
// five seconds is closed so the test fails instead of hanging.
class WhileModal {
 public:
  explicit WhileModal(std::function<void(QWidget*)> act) {
    opener.setSingleShot(true);
    QObject::connect(&opener, &QTimer::timeout, [act] {
      if (QWidget* modal = QApplication::activeModalWidget()) act(modal);
    });
    opener.start(0);
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [this] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        stuck = true;
        dialog->reject();
      }
    });
    failsafe.start(5000);
  }
  bool stuck = false;

 private:
  QTimer opener, failsafe;
};

}  // namespace

TEST(StandardDialogs, SaveDialogAddsTheSuffixOnlyToANameWithoutOne) {
  QTemporaryDir folder;
  const struct {
    const char* typed;
    const char* saved;
  } cases[] = {{"game", "game.nes"}, {"game.bin", "game.bin"}, {"my.game.nes", "my.game.nes"}};
  for (const auto& c : cases) {
    StandardDialogs dialogs;
    WhileModal typing([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      dialog->selectFile(QString::fromUtf8(c.typed));
      QMetaObject::invokeMethod(dialog, "accept");
    });
    const QString chosen = dialogs.saveFileName(nullptr, "Read ROM to...", folder.path(), "FC/NES Rom (*.nes)", "nes");
    EXPECT_FALSE(typing.stuck);
    EXPECT_EQ(chosen, folder.path() + "/" + c.saved) << c.typed;
  }
}

TEST(StandardDialogs, AWithdrawnQuestionClosesAnsweredNo) {
  StandardDialogs dialogs;
  QString shown;
  WhileModal withdrawing([&](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) shown = box->text();
    dialogs.withdrawQuestion();
  });
  EXPECT_FALSE(dialogs.confirm(nullptr, "Quit", "Quit anyway?"));
  EXPECT_FALSE(withdrawing.stuck);
  EXPECT_EQ(shown, "Quit anyway?");
  dialogs.withdrawQuestion();  // none open: nothing happens
}
