// "View image…" and the tile sheet after a dump: the CHR drawn by the core in
// the tile sheet window, the image's checks in the log.
#include <QCoreApplication>

#include "engine/famicom_thread.h"
#include "engine/core_path_qt.h"
#include "engine/placeholders.h"
#include "engine/viewed_image.h"
#include "ui/console.h"
#include "ui/main_tab.h"
#include "ui/tile_sheet_view.h"
#include "ui/user_dialogs.h"

namespace {

// A text of the job's (context FamicomThread), translated, its places filled.
QString jobText(const char* text, const std::vector<std::string>& args = {}) {
  std::vector<std::u16string> wide;
  for (const std::string& arg : args) wide.push_back(qtPath(arg).toStdU16String());
  return QString::fromStdU16String(
      fill_placeholders(QCoreApplication::translate("FamicomThread", text).toStdU16String(), wide));
}

}  // namespace

void MainTab::push_view_image() {
  const QString fileName =
      dialogs->openFileName(this, tr("View ROM image..."), QStringLiteral("."), tr("FC/NES ROM Files (*.nes)"));
  if (fileName.isEmpty()) return;

  ViewedImage image;
  FileProblem problem;
  switch (read_viewed_image(corePath(fileName), &image, &problem)) {
    case ImageProblem::None:
      break;
    case ImageProblem::Unreadable:
      info(tr("Could not read %1: %2")
               .arg(qtPath(problem.path), qtPath(problem.reason)));
      return log->appendSeparator();
    case ImageProblem::NotInes:
      info(tr("ROM File format not suppor."));
      return log->appendSeparator();
    case ImageProblem::Truncated:
      info(tr("ROM file length error."));
      return log->appendSeparator();
  }

  info(tr("Viewing image:") + QStringLiteral("\n") + fileName);
  const std::vector<ImageWarning> warnings = check_viewed_image(image);
  for (const ImageWarning& warning : warnings) info(jobText(warning.text, warning.args));
  if (warnings.empty()) info(jobText(kImageLooksWhole));
  log->appendSeparator();
  tileSheet->showChr(fileName, QByteArray(reinterpret_cast<const char*>(image.chr()), image.layout.chrSize));
}

void MainTab::showDumpedChr(QByteArray chr) { tileSheet->showChr(transferWorker()->filePath, chr); }
