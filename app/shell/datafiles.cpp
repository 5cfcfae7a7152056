#include "app/shell/datafiles.h"

#include "platform/aside.h"
#include "platform/sqlitefiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>

#include <unistd.h>

namespace vls::shell {

namespace {

constexpr QFileDevice::Permissions OwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// How many of quick_check's lines the message names.
constexpr int ReportedProblems = 3;

}  // namespace

bool PrepareDatabaseFile(const QString& path, QString* error) {
  if (!QFileInfo::exists(path)) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerFile) && !QFileInfo::exists(path)) {
      *error = file.errorString();
      return false;
    }
  }
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) RestrictToOwner(path + QLatin1String(suffix));
  return true;
}

namespace {

// The bytes a thread of this process has read so far (the system's count of
// what its reads handed it); -1 when the system does not tell.
qint64 BytesReadByThread(qint64 thread) {
  QFile io(QStringLiteral("/proc/self/task/%1/io").arg(thread));
  if (!io.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
  return -1;
}

}  // namespace

QString DatabaseFileDamage(const QString& path, const std::function<void(int percent)>& shown) {
  const QFileInfo file(path);
  if (!file.exists() || file.size() == 0) return {};
  static int checks = 0;
  const QString name = QStringLiteral("quick_check_%1").arg(++checks);
  QStringList problems;
  if (!shown) {
    problems = vls::SqliteQuickCheckProblems(path, name);
  } else {
    // The check reads every page of the file (and of its log) once, on a
    // thread of its own: how much that thread has read tells how far it got.
    const double whole = double(std::max<qint64>(1, file.size() + QFileInfo(path + QStringLiteral("-wal")).size()));
    std::atomic<qint64> reader{0};
    std::future<QStringList> check = RunAside([path, name, &reader] {
      reader = qint64(gettid());
      return vls::SqliteQuickCheckProblems(path, name);
    });
    qint64 from = -1;
    int told = -1;
    const auto tell = [&](int percent) {
      if (percent > told) shown(told = percent);
    };
    while (check.wait_for(std::chrono::milliseconds(25)) == std::future_status::timeout) {
      const qint64 thread = reader;
      const qint64 read = thread > 0 ? BytesReadByThread(thread) : -1;
      if (read < 0) continue;
      if (from < 0) from = read;
      tell(std::min(99, int(100.0 * double(read - from) / whole)));
    }
    problems = check.get();
  }
  // The message names the first few; the program's log has them all.
  if (problems.size() > ReportedProblems) {
    qWarning("the database file %s is damaged: %s", qPrintable(path), qPrintable(problems.join(QStringLiteral("; "))));
    problems.resize(ReportedProblems);
    problems.append(QStringLiteral("…"));
  }
  return problems.join(QStringLiteral("; "));
}

QString DatabaseFileStamp(const QString& path) {
  const QFileInfo file(path);
  if (!file.exists()) return {};
  return QStringLiteral("%1|%2|%3")
      .arg(file.size())
      .arg(file.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch())
      .arg(file.absoluteFilePath());
}

}  // namespace vls::shell
