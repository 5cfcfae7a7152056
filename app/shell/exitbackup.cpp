#include "app/shell/exitbackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace vls::shell {

QString ExitBackup::fileName(const QDateTime &localTime)
{
    return QStringLiteral("vqrm_") + localTime.toString(QStringLiteral("yyyy_MM_dd_HH_mm_ss"))
         + QStringLiteral(".db");
}

QString ExitBackup::folder(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("backups"));
}

ExitBackup::Result ExitBackup::run(const QString &dataFolder, const QString &liveDatabase,
                                   const QDateTime &now, const VacuumInto &vacuumInto)
{
    Result result;
    const QString backups = folder(dataFolder);
    if (!QDir().mkpath(backups)) {
        result.error = QStringLiteral("cannot create folder %1").arg(backups);
        return result;
    }
    const QString target = QDir(backups).filePath(fileName(now));
    const QString partial = target + QStringLiteral(".part");
    const QString live = QFileInfo(liveDatabase).canonicalFilePath();
    if (QFileInfo::exists(target)) {
        result.error = QStringLiteral("%1 exists already").arg(target);
        return result;
    }
    if (!live.isEmpty()
        && (QFileInfo(target).absoluteFilePath() == live || QFileInfo(partial).absoluteFilePath() == live)) {
        result.error = QStringLiteral("the backup would overwrite the database");
        return result;
    }
    QFile::remove(partial); // left over from an interrupted end; never a backup of its own
    QString error;
    if (!vacuumInto(partial, &error)) {
        QFile::remove(partial);
        result.error = error.isEmpty() ? QStringLiteral("the database could not be copied") : error;
        return result;
    }
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        result.error = QStringLiteral("cannot rename %1").arg(partial);
        return result;
    }
    result.made = true;
    result.backupPath = target;
    result.removedPath = removeOldest(backups, KeepOlder, target);
    return result;
}

QString ExitBackup::removeOldest(const QString &backupFolder, int keep, const QString &exceptPath)
{
    QFileInfoList files = QDir(backupFolder).entryInfoList({QStringLiteral("*.db")}, QDir::Files | QDir::Hidden);
    const QString except = QFileInfo(exceptPath).absoluteFilePath();
    files.erase(std::remove_if(files.begin(), files.end(),
                               [&](const QFileInfo &f) { return f.absoluteFilePath() == except; }),
                files.end());
    if (files.size() <= keep)
        return {};
    const auto oldest = std::min_element(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime ta = a.lastModified(), tb = b.lastModified();
        if (ta != tb)
            return ta < tb;
        return a.fileName() > b.fileName();
    });
    const QString path = oldest->absoluteFilePath();
    return QFile::remove(path) ? path : QString();
}

} // namespace vls::shell
