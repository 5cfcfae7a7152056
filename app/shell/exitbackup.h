#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace vls::shell {

// Backup of the local order database when the program ends: a compacted copy
// "vqrm_yyyy_mm_dd_hh_nn_ss.db" in the folder "backups" of the data folder.
// When more than four older backups lie there, the one written longest ago is
// deleted (one per end, so from five backups on their number stays the same).
//
// The copy is written by the database itself (VACUUM INTO) into a ".part" file
// that is renamed only when complete, so a failed or interrupted backup never
// counts as one, never replaces an existing file and never touches the live
// database file. An old backup is deleted only after the new one exists.
class ExitBackup
{
public:
    static constexpr int KeepOlder = 4;

    // Writes a compacted copy of the open database to `targetPath` (a file
    // that does not exist yet); false with a reason on failure.
    using VacuumInto = std::function<bool(const QString &targetPath, QString *error)>;

    struct Result
    {
        bool made = false;
        QString backupPath;   // the new backup, when made
        QString removedPath;  // the old backup deleted, if any
        QString error;        // why no backup was made
    };

    static QString fileName(const QDateTime &localTime);
    static QString folder(const QString &dataFolder);

    // `liveDatabase` is the path of the open database file; `now` names the backup.
    static Result run(const QString &dataFolder, const QString &liveDatabase, const QDateTime &now,
                      const VacuumInto &vacuumInto);

    // Deletes the backup ("*.db") written longest ago when more than `keep`
    // lie in `backupFolder`, leaving `exceptPath` alone. Of several with the
    // same time the last by name goes. Returns the deleted path or empty.
    static QString removeOldest(const QString &backupFolder, int keep, const QString &exceptPath);
};

} // namespace vls::shell
