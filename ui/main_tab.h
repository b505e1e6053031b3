// The operations tab ("FC"): the settings panel, the command buttons, the log,
// the progress bar and Cancel. Info runs here on the GUI thread; the transfer
// commands hand their jobs to the one worker thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class Console;
struct CommandReport;
struct FlashImage;
struct TransferSettings;
class FamicomThread;
class QHBoxLayout;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class Settings;
class TileSheetView;
class UserDialogs;

class MainTab : public QWidget {
  Q_OBJECT

 public:
  explicit MainTab(QWidget* parent = nullptr);
  ~MainTab() override;

  // Checks the mapper script of the current mapper and fills the worker's job.
  bool prepareJob(const QString& fileName);

  // Where mapper/ is looked for: the data folders of the executable (see
  // engine/app_data.h), or the one folder a test names.
  QString applicationFolder() const;
  void setApplicationFolder(const QString& folder);
  QString scriptPathFor(int mapper) const;

  // Replaces the file dialogs and questions (the tab does not own them).
  void setUserDialogs(UserDialogs* dialogs);

  // True while a job runs on the worker.
  bool jobRunning() const;
  // Asked before the window closes. With no job running it agrees at once;
  // otherwise it asks the user, and on agreement stops the job and waits for
  // it, at most kQuitWaitMs. A job that ends while the question is open takes
  // the question away, and the window stays so that its result can be read.
  bool mayQuit();
  static constexpr unsigned long kQuitWaitMs = 3000;

  Settings* settingsPanel() const { return settings; }
  Console* logView() const { return log; }
  QProgressBar* progressBar() const { return progress; }
  QPushButton* cancelButton() const { return cancel; }
  QPushButton* infoButton() const { return infoBtn; }
  QPushButton* dumpButton() const { return dump; }
  QPushButton* readRamButton() const { return readRam; }
  QPushButton* flashButton() const { return flash; }
  QPushButton* writeRamButton() const { return writeRam; }
  QPushButton* viewImageButton() const { return viewImage; }
  TileSheetView* tileSheetView() const { return tileSheet; }
  FamicomThread* transferWorker() const { return worker; }

 public slots:
  void push_info();
  void push_read_rom();
  void push_read_ram();
  void push_write_flash();
  void push_write_ram();
  void info(QString text);
  void setProgress(int ile, int max);
  void setEnabledButtons(bool stan);
  void print_error(int err);
  // "View image…": shows a ROM image's CHR as a tile sheet and logs the checks of the image.
  void push_view_image();
  // The CHR a dump read, shown as a tile sheet (the checks are the job's).
  void showDumpedChr(QByteArray chr);

 private:
  void startJob(int operation, const char* message, const QString& fileName);
  // The settings panel's values as the engine's transfer commands take them.
  TransferSettings transferSettings() const;
  // Logs what a transfer command refused with.
  void show(const CommandReport& report);
  // Logs a missing mapper script for the current mapper; true when it exists.
  bool scriptPresent();
  // Asks before FLASH erases the cartridge; logs a refusal.
  bool flashConfirmed(const QString& fileName, const FlashImage& image);

  Settings* settings = nullptr;
  Console* log = nullptr;
  QProgressBar* progress = nullptr;
  QPushButton* cancel = nullptr;
  QPushButton* infoBtn = nullptr;
  QPushButton* dump = nullptr;
  QPushButton* readRam = nullptr;
  QPushButton* flash = nullptr;
  QPushButton* writeRam = nullptr;
  QPushButton* viewImage = nullptr;
  TileSheetView* tileSheet = nullptr;
  QVBoxLayout* outerLayout = nullptr;
  QHBoxLayout* topRow = nullptr;
  QVBoxLayout* buttonColumn = nullptr;
  QVBoxLayout* logLayout = nullptr;
  QHBoxLayout* progressRow = nullptr;
  FamicomThread* worker = nullptr;

  std::unique_ptr<UserDialogs> standardDialogs;
  UserDialogs* dialogs = nullptr;
  std::vector<std::string> dataFolders;
};
