#include "ui/tile_sheet_view.h"

#include <algorithm>

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "engine/core_path_qt.h"
#include "engine/placeholders.h"
#include "engine/viewed_image.h"
#include "ui/user_dialogs.h"

namespace {

constexpr int kZoomChoices[] = {1, 2, 3, 4};
constexpr int kStartZoomIndex = 1;  // 2x: a tile is 16 screen pixels wide

QString translated(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

// A translated text of the core with its places filled.
QString filled(const char* context, const char* text, const QStringList& args) {
  std::vector<std::u16string> wide;
  for (const QString& arg : args) wide.push_back(arg.toStdU16String());
  return QString::fromStdU16String(fill_placeholders(translated(context, text).toStdU16String(), wide));
}

}  // namespace

// Draws the sheet enlarged, pixel for pixel, and only the part in view: a
// large CHR makes a sheet taller than a pixmap may be.
class SheetCanvas : public QWidget {
 public:
  explicit SheetCanvas(QWidget* parent) : QWidget(parent) {}

  void setSheet(const QImage& sheet, int zoom) {
    image = sheet;
    scale = zoom;
    setFixedSize(image.width() * scale, image.height() * scale);
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (image.isNull()) return;
    const QRect wanted = event->rect();
    const QRect source = QRect(wanted.x() / scale, wanted.y() / scale, wanted.width() / scale + 2,
                               wanted.height() / scale + 2) &
                         image.rect();
    QPainter painter(this);
    painter.drawImage(QRect(source.topLeft() * scale, source.size() * scale), image, source);
  }

 private:
  QImage image;
  int scale = 1;
};

// Asks for room for the whole sheet, up to a size that fits a common screen;
// a larger sheet scrolls.
class SheetScrollArea : public QScrollArea {
 public:
  explicit SheetScrollArea(QWidget* parent) : QScrollArea(parent) {}

  QSize sizeHint() const override {
    const int frame = 2 * frameWidth();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize sheet = widget() ? widget()->size() : QSize();
    return QSize(std::min(sheet.width(), kLargestView.width()) + frame + bar,
                 std::min(sheet.height(), kLargestView.height()) + frame + bar);
  }

 private:
  static constexpr QSize kLargestView{1024, 640};
};

TileSheetView::TileSheetView(QWidget* parent) : QDialog(parent) {
  palette = new QComboBox(this);
  for (const Palette* p = palettes_begin(); p != palettes_end(); ++p)
    palette->addItem(translated("TileSheetView", p->label), QString::fromLatin1(p->name));
  zoom = new QComboBox(this);
  for (int factor : kZoomChoices) zoom->addItem(QStringLiteral("%1x").arg(factor), factor);
  zoom->setCurrentIndex(kStartZoomIndex);
  save = new QPushButton(tr("Save as PNG"), this);
  noteLabel = new QLabel(this);
  noteLabel->setWordWrap(true);
  canvas = new SheetCanvas(this);
  scroller = new SheetScrollArea(this);
  scroller->setWidget(canvas);
  scroller->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  auto* controls = new QHBoxLayout;
  controls->addWidget(new QLabel(tr("Palette:"), this));
  controls->addWidget(palette);
  controls->addWidget(new QLabel(tr("Zoom:"), this));
  controls->addWidget(zoom);
  controls->addStretch();
  controls->addWidget(save);
  auto* layout = new QVBoxLayout;
  layout->addLayout(controls);
  layout->addWidget(noteLabel);
  layout->addWidget(scroller);
  setLayout(layout);

  connect(palette, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &TileSheetView::redraw);
  connect(zoom, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
    redraw();
    adjustSize();
  });
  connect(save, &QPushButton::clicked, this, &TileSheetView::saveAsPng);
  redraw();
}

void TileSheetView::setUserDialogs(UserDialogs* replacement) { dialogs = replacement; }

void TileSheetView::showChr(const QString& source, const QByteArray& chr) {
  setWindowTitle(tr("CHR tile sheet - %1").arg(QFileInfo(source).fileName()));
  chrBytes = chr;
  redraw();
  adjustSize();
  show();
  raise();
}

void TileSheetView::redraw() {
  const Palette* chosen = find_palette(palette->currentData().toString().toStdString());
  const size_t size = static_cast<size_t>(chrBytes.size());
  const char* why = no_sheet_note(size);
  drawn = why ? RgbaImage{}
              : draw_tile_sheet(reinterpret_cast<const uint8_t*>(chrBytes.constData()), size,
                                chosen ? *chosen : default_palette());
  noteLabel->setText(why ? filled("TileSheetView", why, {QString::number(size / 1024)}) : QString());
  noteLabel->setVisible(why != nullptr);
  save->setEnabled(!drawn.empty());
  canvas->setSheet(sheet(), zoom->currentData().toInt());
}

QImage TileSheetView::sheet() const {
  if (drawn.empty()) return QImage();
  // A view of the core's pixels; copied so that it outlives the next redraw.
  return QImage(drawn.pixels.data(), drawn.width, drawn.height, drawn.width * 4, QImage::Format_RGBA8888).copy();
}

QString TileSheetView::note() const { return noteLabel->isVisible() ? noteLabel->text() : QString(); }

void TileSheetView::saveAsPng() {
  if (drawn.empty() || !dialogs) return;
  const QString fileName = dialogs->saveFileName(this, tr("Save tile sheet as..."), QStringLiteral("."),
                                                 tr("PNG image (*.png)"), QStringLiteral("png"));
  if (fileName.isEmpty()) return;
  FileProblem problem;
  if (save_tile_sheet(corePath(fileName), drawn, &problem)) {
    emit logBlock({filled("TileSheetView", kSheetSavedLine,
                          {fileName, QString::number(drawn.width), QString::number(drawn.height)})});
    return;
  }
  emit logBlock({filled("TileSheetView", kSheetNotSavedLine,
                        {qtPath(problem.path), qtPath(problem.reason)})});
}
