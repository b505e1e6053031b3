// Start-up: the application object, the Fusion style, the one translation the
// system language picks (with Qt's own texts and fonts for that language),
// then the main window until it is closed.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <cstdlib>

#include "engine/app_data.h"
#include "engine/core_path_qt.h"
#include "ui/main_tab.h"
#include "ui/tab_dialog.h"
#include "ui/translation_choice.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("fusion"))) QApplication::setStyle(fusion);

  // Installed before any widget exists: every text is translated when its widget is built.
  // The translation comes from the first data folder that holds the file the language picks.
  InterfaceTranslators translators;
  const std::string wanted = corePath(translationFileFor(QLocale()).mid(1));
  const std::string folder = folder_holding(default_data_folders(), wanted);
  if (!folder.empty())
    installInterfaceLanguage(app, translators, qtPath(folder), QLibraryInfo::location(QLibraryInfo::TranslationsPath),
                             QLocale());

  TabDialog window;
  window.show();
  const int result = app.exec();
  // The window closed while a job was stuck in the device past the quitting
  // wait: leave at once, without it. The job writes no file once told to stop.
  if (window.mainTab()->jobRunning()) std::_Exit(result);
  return result;
}
