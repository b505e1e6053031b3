// Drives the real, unmodified tool from inside its own process, as a user
// would: Info, then Dump into the file named after "dump=" in the plugin list,
// answering the save dialog. Qt loads it as a generic plugin:
//   QT_PLUGIN_PATH=<folder holding generic/> QT_QPA_GENERIC_PLUGINS=vu3windowdriver:dump=OUT.nes vu3
// The tool then exits with 0 when the dump ended with the file written, 1
// when it ended without it, 3 when nothing happened within a minute. The log
// is printed on stderr at the end.
#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace {

constexpr int kPollMs = 50;
constexpr qint64 kGiveUpMs = 60000;

QPushButton* button(const QString& text) {
  for (QWidget* top : QApplication::topLevelWidgets())
    for (QPushButton* b : top->findChildren<QPushButton*>())
      if (b->text() == text && b->isVisible()) return b;
  return nullptr;
}

class WindowDriver : public QObject {
 public:
  explicit WindowDriver(const QString& out) : out_(out) {
    clock_.start();
    connect(&timer_, &QTimer::timeout, this, [this] { step(); });
    timer_.start(kPollMs);
  }

 private:
  void finish(int code) {
    timer_.stop();
    for (QWidget* top : QApplication::topLevelWidgets())
      for (QTextEdit* log : top->findChildren<QTextEdit*>()) qInfo().noquote() << log->toPlainText();
    QCoreApplication::exit(code);
  }

  void step() {
    if (clock_.elapsed() > kGiveUpMs) return finish(3);
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QFileDialog*>(top); dialog && dialog->isVisible()) {
        // selectFile() leaves a focused name field as it is, and a save
        // dialog focuses it: type the name as the user would.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
          name->setText(out_);
        else
          dialog->selectFile(out_);
        static_cast<QDialog*>(dialog)->accept();  // public as a QDialog
        return;
      }
    }
    if (started_) return;
    QPushButton* info = button(QStringLiteral("Info"));
    QPushButton* dump = button(QStringLiteral("Dump"));
    if (!info || !dump) return;
    started_ = true;
    // The job may start and end between two polls: its end is seen as the
    // Dump button's return to the enabled state.
    dump->installEventFilter(this);
    info->click();  // runs to its end here
    // Clicked from a queued call: the save dialog's own loop keeps this timer running.
    QTimer::singleShot(0, dump, &QPushButton::click);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange) {
      const bool enabled = static_cast<QWidget*>(watched)->isEnabled();
      if (!enabled) busySeen_ = true;
      if (enabled && busySeen_) finish(QFileInfo(out_).isFile() ? 0 : 1);
    }
    return false;
  }

  QString out_;
  bool started_ = false;
  bool busySeen_ = false;
  QTimer timer_;
  QElapsedTimer clock_;
};

}  // namespace

class WindowDriverPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "window_driver.json")

 public:
  QObject* create(const QString& key, const QString& options) override {
    if (key != QStringLiteral("vu3windowdriver") || !options.startsWith(QStringLiteral("dump=")))
      return nullptr;
    return new WindowDriver(options.mid(5));
  }
};

#include "window_driver.moc"
