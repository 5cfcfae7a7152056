/*
 * Makes one dated copy of the database and then thins out the older ones. The run picks a free
 * name, has the caller's function fill a partial file, renames that file and only then rotates, so
 * a failed run costs no old backup. No list of backups is kept: the time in each file name is the
 * sole record, read back when rotating. The copy itself can be done by a worker thread while the
 * calling thread reports its progress.
 */
#include "app/shell/exitbackup.h"

#include "app/shell/datafiles.h"
#include "platform/aside.h"
#include "platform/sqlitefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>

namespace vls::shell {

namespace {

// Used both to write and to read the names; the two patterns below spell out the same shape and
// must change together with it.
const QString TimeFormat = QStringLiteral("yyyy_MM_dd_HH_mm_ss");

const QRegularExpression& backupName() {
  static const QRegularExpression re(QStringLiteral("^vqrm_(\\d{4}_\\d\\d_\\d\\d_\\d\\d_\\d\\d_\\d\\d)\\.db$"));
  return re;
}

// Also matches the side files SQLite puts next to a database, so that clearing a partial copy
// takes its journals along.
const QRegularExpression& partName() {
  static const QRegularExpression re(
      QStringLiteral("^vqrm_\\d{4}_\\d\\d_\\d\\d_\\d\\d_\\d\\d_\\d\\d\\.db\\.part(-journal|-wal|-shm)?$"));
  return re;
}

}  // namespace

QString ExitBackup::fileName(const QDateTime& localTime) {
  return QStringLiteral("vqrm_") + localTime.toString(TimeFormat) + QStringLiteral(".db");
}

QString ExitBackup::folder(const QString& dataFolder) { return QDir(dataFolder).filePath(QStringLiteral("backups")); }

// The pattern checks only the digits' places, so a name with month 13 passes it and is turned away
// by the validity check. Rotation therefore leaves such a file alone.
std::optional<QDateTime> ExitBackup::backupTime(const QString& fileName) {
  const QRegularExpressionMatch m = backupName().match(fileName);
  if (!m.hasMatch()) return std::nullopt;
  const QDateTime time = QDateTime::fromString(m.captured(1), TimeFormat);
  if (!time.isValid()) return std::nullopt;
  return time;
}

ExitBackup::Result ExitBackup::run(const QString& dataFolder, const QString& liveDatabase, const QDateTime& now,
                                   const CopyInto& copyInto) {
  Result result;
  const QString backups = folder(dataFolder);
  if (!MakePrivateFolder(backups)) {
    result.error = QFileInfo::exists(backups) ? QStringLiteral("%1 is in the way of the backup folder").arg(backups)
                                              : QStringLiteral("the backup folder %1 cannot be created").arg(backups);
    return result;
  }
  // A backup is never overwritten. Two sessions that end within one second
  // (a start and a close in quick succession) would want one name: the later
  // backup takes the next free second instead.
  QString target = QDir(backups).filePath(fileName(now));
  // With the names for seconds 10 and 11 taken, the loop tries 11, then 12, and stops there. It
  // can also stop because the tries ran out, hence the second check below.
  for (int later = 1; QFileInfo::exists(target) && later <= MaxSecondsLater; ++later)
    target = QDir(backups).filePath(fileName(now.addSecs(later)));
  if (QFileInfo::exists(target)) {
    result.error = QStringLiteral("%1 exists already").arg(target);
    return result;
  }
  // The partial file lies in the same folder, so finishing it is a plain rename and not another
  // copy.
  const QString partial = target + QStringLiteral(".part");
  // The canonical path is empty when the file does not exist, which skips the comparison. The
  // target does not exist yet either, so its absolute path is compared instead.
  const QString live = QFileInfo(liveDatabase).canonicalFilePath();
  if (!live.isEmpty() &&
      (QFileInfo(target).absoluteFilePath() == live || QFileInfo(partial).absoluteFilePath() == live)) {
    result.error = QStringLiteral("the backup would overwrite the database");
    return result;
  }
  // Must come before the new partial file is made, since that name matches too. The failure
  // branches below use the same call to clear away this run's own file.
  removeStaleParts(backups, live);
  // The empty file is made first with its final rights: the copy and its
  // journal are never readable by others, not even for a moment.
  QFile::remove(partial);
  {
    // NewOnly fails if something still has this name. The block closes the file before copyInto()
    // opens it.
    QFile file(partial);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
      result.error = QStringLiteral("cannot create %1: %2").arg(partial, file.errorString());
      return result;
    }
  }
  QString error;
  if (!copyInto(partial, &error)) {
    removeStaleParts(backups, live);
    result.error = error.isEmpty() ? QStringLiteral("the database could not be copied") : error;
    return result;
  }
  RestrictToOwner(partial);
  // QFile::rename() does not overwrite, so a file that took the target name since the check above
  // survives and the run fails.
  if (!QFile::rename(partial, target)) {
    removeStaleParts(backups, live);
    result.error = QStringLiteral("cannot rename %1").arg(partial);
    return result;
  }
  result.made = true;
  result.backupPath = target;
  // The new backup is already in the folder and counts as one of the last KeepLastExits.
  result.removedPaths = rotate(backups, now);
  return result;
}

bool ExitBackup::copyDatabase(const QString& liveDatabase, const QString& targetPath, QString* error,
                              const std::function<void(int percent)>& shown) {
  // Shared by the worker, which stores the percentage, and this thread, which reads it. What is
  // shown is capped at 99, because the result is known only after get().
  auto percent = std::make_shared<std::atomic<int>>(0);
  std::future<QString> copy = vls::RunAside([liveDatabase, targetPath, percent]() -> QString {
    QString why;
    if (vls::CopySqliteDatabase(liveDatabase, targetPath, &why, [percent](int p) { percent->store(p); }))
      return QString();
    // An empty string means success, so a failure without a reason returns the target path to stay
    // distinguishable.
    return why.isEmpty() ? targetPath : why;
  });
  // A copy deferred to this thread (none to spare) runs at get().
  while (copy.wait_for(std::chrono::milliseconds(100)) == std::future_status::timeout)
    if (shown) shown(std::min(99, percent->load()));
  const QString why = copy.get();
  if (!why.isEmpty() && error) *error = why;
  return why.isEmpty();
}

// Either rule is enough to keep a file. With eight backups made today and none before, the newest
// five stay by count and the other three go, as today's last is already among the five.
QStringList ExitBackup::rotate(const QString& backupFolder, const QDateTime& now) {
  struct Backup {
    QString path;
    QDateTime time;
  };
  QList<Backup> own;
  const QDir dir(backupFolder);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
    if (const std::optional<QDateTime> time = backupTime(name)) own.append({dir.filePath(name), *time});
  }
  // Newest first; of two with the same time the name decides, so the order is fixed.
  std::sort(own.begin(), own.end(),
            [](const Backup& a, const Backup& b) { return a.time != b.time ? a.time > b.time : a.path > b.path; });

  const QDate today = now.date();
  // As the list runs from newest to oldest, the first backup met for a day is that day's last.
  QSet<QDate> daysKept;
  QStringList removed;
  for (int i = 0; i < own.size(); ++i) {
    const QDate day = own[i].time.date();
    const bool recentExit = i < KeepLastExits;
    // The bound is exclusive: if today is the 20th and KeepDays is 7, the 14th still qualifies and
    // the 13th does not.
    const bool lastOfItsDay = day > today.addDays(-KeepDays) && !daysKept.contains(day);
    // The day is marked even when the backup also stays by count; otherwise an older one of the
    // same day would be kept as its last.
    if (lastOfItsDay) daysKept.insert(day);
    if (recentExit || lastOfItsDay) continue;
    // A file that cannot be deleted is not reported and is considered again at the next rotation.
    if (QFile::remove(own[i].path)) removed.append(own[i].path);
  }
  return removed;
}

// The live database is matched as a path prefix, which covers its journals as well. An empty path
// must be tested apart, since every path starts with an empty string and nothing would be removed.
QStringList ExitBackup::removeStaleParts(const QString& backupFolder, const QString& liveDatabase) {
  QStringList removed;
  const QDir dir(backupFolder);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (!partName().match(name).hasMatch()) continue;
    // A database opened from the backup folder under such a name stays, with its journals.
    if (!liveDatabase.isEmpty() && QFileInfo(dir.filePath(name)).absoluteFilePath().startsWith(liveDatabase)) continue;
    if (QFile::remove(dir.filePath(name))) removed.append(dir.filePath(name));
  }
  return removed;
}

}  // namespace vls::shell
