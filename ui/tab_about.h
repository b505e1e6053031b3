// The "About" tab: a static page describing the tool, its credits and where to
// find help.
#pragma once

#include <QWidget>

class QLabel;

class TabAbout : public QWidget {
  Q_OBJECT

 public:
  // With the addresses the build was configured with.
  explicit TabAbout(QWidget* parent = nullptr);
  // `web`: the page linked as the web site; `mail`: the support address, whose
  // line is hidden when it is empty.
  TabAbout(const QString& web, const QString& mail, QWidget* parent = nullptr);

  // The web site the build names: its project address when one was set, else
  // the installed README as a file URL.
  static QString builtWebAddress();

  // The six labels, top to bottom.
  QLabel* label(int index) const;

 private:
  QLabel* labels[6] = {};
};
