#include "platform/sqlitefiles.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>

namespace vls {

namespace {

// Pages copied per step: 64 MB of 4 KB pages. Each step takes the source's
// read lock afresh, so a writer of another connection waits at most one run.
constexpr int PagesPerStep = 16384;

struct CloseSqlite {
  void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
using SqliteHandle = std::unique_ptr<sqlite3, CloseSqlite>;

SqliteHandle Open(const QString& path, int flags, QString* error) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags, nullptr);
  SqliteHandle db(raw);
  if (rc != SQLITE_OK) {
    if (error) *error = raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QString::fromUtf8(sqlite3_errstr(rc));
    return nullptr;
  }
  return db;
}

void Fail(QString* error, sqlite3* db) {
  if (error) *error = QString::fromUtf8(sqlite3_errmsg(db));
}

}  // namespace

bool CopySqliteDatabase(const QString& source, const QString& target, QString* error,
                        const std::function<void(int percent)>& progress) {
  const SqliteHandle from = Open(source, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, error);
  if (!from) return false;
  sqlite3_busy_timeout(from.get(), 5000);
  // The source is read through the kernel's file cache with no copy into a
  // page cache of its own.
  sqlite3_exec(from.get(), "PRAGMA mmap_size=0; PRAGMA cache_size=-2048", nullptr, nullptr, nullptr);
  const SqliteHandle to = Open(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, error);
  if (!to) return false;
  // The copy is a new file written once: a journal would only double the
  // writes, and the flush at the end makes it durable. A cut copy is never
  // taken for one, as the caller renames it only when complete.
  if (sqlite3_exec(to.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-8192", nullptr,
                   nullptr, nullptr) != SQLITE_OK) {
    Fail(error, to.get());
    return false;
  }
  sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
  if (!backup) {
    Fail(error, to.get());
    return false;
  }
  int rc = SQLITE_OK;
  int shown = -1;
  do {
    rc = sqlite3_backup_step(backup, PagesPerStep);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
      sqlite3_sleep(50);
      continue;
    }
    const int total = sqlite3_backup_pagecount(backup);
    const int percent = total > 0 ? int(100.0 * (total - sqlite3_backup_remaining(backup)) / total) : 100;
    if (progress && percent != shown) progress(percent);
    shown = percent;
  } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
  const int finished = sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE || finished != SQLITE_OK) {
    if (error) *error = QString::fromUtf8(sqlite3_errstr(rc != SQLITE_DONE ? rc : finished));
    return false;
  }
  // On the disk before it is renamed into place: a power cut after the
  // rename never leaves a backup that is only partly written.
  const int fd = ::open(target.toUtf8().constData(), O_RDONLY | O_CLOEXEC);
  const bool flushed = fd >= 0 && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  if (!flushed) {
    if (error) *error = QStringLiteral("the copy could not be written to the disk");
    return false;
  }
  return true;
}

QStringList SqliteQuickCheckProblems(const QString& path, const QString& name) {
  QStringList problems;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    // A file that cannot be opened, is locked or is no database at all is
    // left to the opening, which says so in its own words.
    if (db.open()) {
      QSqlQuery q(db);
      if (!q.exec(QStringLiteral("PRAGMA quick_check"))) {
        if ((q.lastError().nativeErrorCode().toInt() & 0xff) == SQLITE_CORRUPT)
          problems.append(q.lastError().databaseText());
      }
      // A row may hold many lines of its own ("*** in database main ***"
      // and a page's problems under it): each line counts.
      while (q.next())
        for (const QString& line : q.value(0).toString().split(u'\n', Qt::SkipEmptyParts))
          if (const QString problem = line.trimmed();
              !problem.isEmpty() && problem != QLatin1String("ok") && !problem.startsWith(QLatin1String("***")))
            problems.append(problem);
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  return problems;
}

}  // namespace vls
