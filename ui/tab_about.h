// The "About" tab: a static page describing the tool, its credits and where to
// find help.
#pragma once

#include <QWidget>

class QLabel;

class TabAbout : public QWidget {
  Q_OBJECT

 public:
  explicit TabAbout(QWidget* parent = nullptr);

  // The six labels, top to bottom.
  QLabel* label(int index) const;

 private:
  QLabel* labels[6] = {};
};
