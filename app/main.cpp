// Start-up: the application object, the Fusion style, the one translation the
// system language picks, then the main window until it is closed.
#include <QApplication>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

#include "ui/tab_dialog.h"
#include "ui/translation_choice.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("fusion"))) QApplication::setStyle(fusion);

  // Installed before any widget exists: every text is translated when its widget is built.
  QTranslator translator;
  installTranslation(app, translator, QCoreApplication::applicationDirPath(), QLocale());

  TabDialog window;
  window.show();
  return app.exec();
}
