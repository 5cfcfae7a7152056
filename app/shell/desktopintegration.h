#pragma once

#include <QString>
#include <QStringList>

namespace vls::shell {

// The association of order files (*.vlq) with the program: a MIME type and a
// desktop entry in the user's data folders, rewritten at every start when
// their content differs, so that the file manager starts the program for an
// order file; a running program then receives the path from the new start.
//
// The entry starts the installed program, never one inside a build folder
// (which goes away with the next clean build): a program started from a build
// folder points the entry at an installed copy, or, without one, writes only
// the MIME type and removes an entry that points into a build folder.
class DesktopIntegration {
 public:
  static constexpr const char* DesktopFileName = "vlsdealer.desktop";
  static constexpr const char* MimeFileName = "vlsdealer-vlq.xml";
  static constexpr const char* MimeType = "application/x-vlq";

  // The desktop entry text that starts `programPath` with the file.
  static QString desktopEntry(const QString& programPath);
  static QString mimeDefinition();

  struct Result {
    bool ok = false;
    bool changed = false;  // a file was (re)written; the desktop caches need a refresh
    QString error;
  };

  // Writes "applications/vlsdealer.desktop" (when `programPath` is given)
  // and "mime/packages/vlsdealer-vlq.xml" under `dataHome` (the user's XDG
  // data folder).
  static Result install(const QString& dataHome, const QString& programPath);

  // Whether `path` lies in a CMake build folder (a CMakeCache.txt above it).
  static bool inBuildFolder(const QString& path);
  // The program the entry is to start for the running program `programPath`:
  // itself when installed; from a build folder an installed "vlsdealer" on
  // the PATH or in `extraFolders` (~/.local/bin by default); empty when none.
  static QString installedProgram(const QString& programPath, const QStringList& extraFolders = {});
  // The program path an entry's Exec line names (empty when it names none).
  static QString programOfEntry(const QString& entry);

  // Asks the desktop to re-read the two folders (when its tools are installed);
  // does not wait for them.
  static void refreshDesktopCaches(const QString& dataHome);
};

}  // namespace vls::shell
