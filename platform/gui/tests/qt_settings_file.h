#pragma once
// Qt's own settings file, "QtProject.conf" in the user's configuration folder: Qt's dialogs keep
// their state there (the file dialog the folders last visited, the colour dialog its custom
// colours), outside the suite's one writer and its file rules. The application object sends Qt's
// settings to no file (application.h); a check of a program's dialogs looks that none appeared.

#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace zov::gui::testing {

/// Where Qt would keep its settings for the user.
inline std::string qt_settings_file() {
  return (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/QtProject.conf"))
      .toStdString();
}

/// Removes a settings file left by an earlier run, so a check sees only what comes after.
inline void remove_qt_settings_file() { std::remove(qt_settings_file().c_str()); }

/// Empty while Qt's settings file is missing or the user's alone (0600); else the file, its mode
/// and what it holds.
inline std::string qt_settings_file_fault() {
  const std::string path = qt_settings_file();
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || (S_ISREG(info.st_mode) && (info.st_mode & 07777) == 0600))
    return {};
  std::string text;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[512];
    text.assign(buffer, std::fread(buffer, 1, sizeof buffer, file));
    std::fclose(file);
  }
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", unsigned(info.st_mode & 07777));
  return "Qt's settings file " + path + " was written (mode " + mode + "): " + text;
}

} // namespace zov::gui::testing
