// Paths between Qt and the Qt-free core. On Windows the core takes UTF-8 and
// reaches the system through its wide calls, so any name works; elsewhere it
// takes the file system's own bytes, as QFile encodes them.
#pragma once

#include <QFile>
#include <QString>
#include <string>

inline std::string corePath(const QString& path) {
#ifdef Q_OS_WIN
  return path.toUtf8().toStdString();
#else
  return QFile::encodeName(path).toStdString();
#endif
}

inline QString qtPath(const std::string& path) {
#ifdef Q_OS_WIN
  return QString::fromUtf8(path.c_str(), static_cast<int>(path.size()));
#else
  return QFile::decodeName(path.c_str());
#endif
}
