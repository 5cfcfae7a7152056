#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vls::shell {

// Backup of the local order database when the program ends: a copy
// "vqrm_yyyy_MM_dd_HH_mm_ss.db" in the folder "backups" of the data folder.
//
// The copy is written page for page by the database's online backup
// (copyDatabase) into a ".part" file
// of mode 0600 that is renamed only when complete, so a failed or interrupted
// backup never counts as one, never replaces an existing file and never
// touches the live database file. ".part" files left by an interrupted backup
// are removed by the next one.
//
// Only the program's own backups (named as above) take part in the rotation;
// any other file in the folder (a user's own copy) is never deleted. Kept are
// the last KeepLastExits backups and, for each of the KeepDays days up to
// today, that day's last backup; older ones are deleted after the new one exists.
class ExitBackup {
 public:
  static constexpr int KeepLastExits = 5;
  // How many seconds past the end a backup's name may move when the names
  // of its second and the ones after it are taken.
  static constexpr int MaxSecondsLater = 60;
  static constexpr int KeepDays = 7;

  // Writes a copy of the open database to `targetPath` (a file that is
  // empty or does not exist yet); false with a reason on failure.
  using CopyInto = std::function<bool(const QString& targetPath, QString* error)>;

  struct Result {
    bool made = false;
    QString backupPath;        // the new backup, when made
    QStringList removedPaths;  // old backups deleted by the rotation
    QString error;             // why no backup was made (empty: none was due)
  };

  static QString fileName(const QDateTime& localTime);
  static QString folder(const QString& dataFolder);
  // The time a backup file name of the program carries; nothing for any other name.
  static std::optional<QDateTime> backupTime(const QString& fileName);

  // `liveDatabase` is the path of the open database file; `now` names the backup.
  static Result run(const QString& dataFolder, const QString& liveDatabase, const QDateTime& now,
                    const CopyInto& copyInto);

  // Copies the database file `liveDatabase` into `targetPath` on a thread of
  // its own, through a connection of its own, while `shown` (when set) is
  // told on the calling thread every tenth of a second how far it got.
  static bool copyDatabase(const QString& liveDatabase, const QString& targetPath, QString* error,
                           const std::function<void(int percent)>& shown = {});

  // Deletes the program's backups in `backupFolder` that the rotation does
  // not keep at `now`; returns the deleted paths.
  static QStringList rotate(const QString& backupFolder, const QDateTime& now);

  // Removes the ".part" files (and their journals) an interrupted backup
  // left; never the live database (canonical path) or its journals.
  static QStringList removeStaleParts(const QString& backupFolder, const QString& liveDatabase = QString());
};

}  // namespace vls::shell
