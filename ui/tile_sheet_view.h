// The CHR of a dump or of an opened ROM image drawn as a tile sheet, in a
// window of its own beside the main one: a palette and a zoom to choose, and
// "Save as PNG". The picture comes from the core (engine/viewed_image.h), so it
// is the one vu3-cli writes; this window only shows it.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <QString>
#include <QStringList>

#include "graphics/rgba_image.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class SheetCanvas;
class UserDialogs;

class TileSheetView : public QDialog {
  Q_OBJECT

 public:
  explicit TileSheetView(QWidget* parent = nullptr);

  // Shows `chr` (empty: the board has CHR RAM) as the CHR of `source`, a
  // file name, and brings the window up.
  void showChr(const QString& source, const QByteArray& chr);

  // Where "Save as PNG" asks for the file name (the window does not own it).
  void setUserDialogs(UserDialogs* dialogs);

  // What is on screen: the sheet at its own size in the chosen palette (null
  // when there is none), and the text shown in its place.
  QImage sheet() const;
  QString note() const;
  QComboBox* paletteBox() const { return palette; }
  QComboBox* zoomBox() const { return zoom; }
  QPushButton* saveButton() const { return save; }

 signals:
  // Lines for the main log, one block: where the sheet was saved, or why not.
  void logBlock(QStringList lines);

 public slots:
  void saveAsPng();

 private:
  void redraw();

  QComboBox* palette = nullptr;
  QComboBox* zoom = nullptr;
  QPushButton* save = nullptr;
  QLabel* noteLabel = nullptr;
  QScrollArea* scroller = nullptr;
  SheetCanvas* canvas = nullptr;
  UserDialogs* dialogs = nullptr;

  QByteArray chrBytes;
  RgbaImage drawn;  // the sheet in the chosen palette, as the core drew it
};
