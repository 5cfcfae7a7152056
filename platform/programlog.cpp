/*
 * Puts Qt's messages into a size-limited log file and forwards some to the handler that was there
 * before. Start opens the file and installs Write, which then receives every message, appends it
 * as a line and starts a new file when the current one is full. All functions share one Log, whose
 * file pointer also tells whether a log is being written. File, path and size change only under
 * its mutex.
 */
#include "platform/programlog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include <cstdio>
#include <memory>

namespace vls {

namespace {

struct Log {
  QMutex lock;
  std::unique_ptr<QFile> file;
  QString path;
  qint64 size = 0;
  QtMessageHandler previous = nullptr;
  bool installed = false;
};

Log& TheLog() {
  static Log log;
  return log;
}

// vlsdealer.log.3 -> .4, ..., vlsdealer.log -> .1; the oldest goes.
void MoveAside(const QString& path) {
  // Oldest first, because QFile::rename refuses a name already taken: .4 is deleted, .3 becomes
  // .4, .2 becomes .3, .1 becomes .2.
  QFile::remove(path + u'.' + QString::number(ProgramLog::KeptOldFiles));
  for (int n = ProgramLog::KeptOldFiles - 1; n >= 1; --n)
    QFile::rename(path + u'.' + QString::number(n), path + u'.' + QString::number(n + 1));
  QFile::rename(path, path + QStringLiteral(".1"));
}

// Opens the file to append to; moves a full one aside first. Under the lock.
bool OpenFile(Log& log, QString* error) {
  if (QFile::exists(log.path) && QFileInfo(log.path).size() >= ProgramLog::MaxFileBytes) MoveAside(log.path);
  auto file = std::make_unique<QFile>(log.path);
  if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
    if (error) *error = file->errorString();
    return false;
  }
  file->setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  // Append mode keeps earlier lines, so counting starts from what the file already holds.
  log.size = file->size();
  log.file = std::move(file);
  return true;
}

const char* LevelName(QtMsgType type) {
  switch (type) {
    case QtDebugMsg:
      return "debug";
    case QtInfoMsg:
      return "info";
    case QtWarningMsg:
      return "warning";
    case QtCriticalMsg:
      return "error";
    case QtFatalMsg:
      return "fatal";
  }
  return "?";
}

// Gives "password=abc host=x" as "password=*** host=x". The quoted form is tried first, so 'a b'
// goes as a whole, not just up to its blank.
QString WithoutSecrets(const QString& message) {
  static const QRegularExpression password(QStringLiteral("(password\\s*=\\s*)('[^']*'|\\S+)"),
                                           QRegularExpression::CaseInsensitiveOption);
  QString out = message;
  out.replace(password, QStringLiteral("\\1***"));
  return out;
}

void Write(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  Log& log = TheLog();
  {
    // Held for this block only: the previous handler below runs without the lock.
    QMutexLocker locked(&log.lock);
    if (log.file && type != QtDebugMsg) {
      QString line = QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + u' ' + QLatin1String(LevelName(type));
      if (context.category && qstrcmp(context.category, "default") != 0) line += u' ' + QLatin1String(context.category);
      line += QStringLiteral(": ") + WithoutSecrets(message) + u'\n';
      const QByteArray bytes = line.toUtf8();
      log.file->write(bytes);
      // Puts the line on file even if the program ends next, as after a fatal message, and lets
      // OpenFile see the true size.
      log.file->flush();
      log.size += bytes.size();
      if (log.size >= ProgramLog::MaxFileBytes) {
        // Closed before OpenFile renames it. If reopening fails, file stays null and messages go
        // to the console.
        log.file.reset();
        OpenFile(log, nullptr);
      }
    }
  }
  // The console gets what it always got, but not the notices and lesser messages of a log.
  const bool console = type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg || !log.file;
  if (!console) return;
  if (log.previous)
    log.previous(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

bool ProgramLog::Start(const QString& folder, QString* error) {
  Log& log = TheLog();
  {
    QMutexLocker locked(&log.lock);
    log.file.reset();
    if (!QDir().mkpath(folder)) {
      if (error) *error = QStringLiteral("the folder %1 cannot be made").arg(folder);
      log.path.clear();
      return false;
    }
    log.path = QDir(folder).filePath(FileName());
    if (!OpenFile(log, error)) {
      log.path.clear();
      return false;
    }
  }
  // Installed once only: a second call would return Write itself as the previous handler, and
  // Write would then call itself without end.
  if (!log.installed) {
    log.previous = qInstallMessageHandler(Write);
    log.installed = true;
  }
  return true;
}

QString ProgramLog::Path() {
  Log& log = TheLog();
  QMutexLocker locked(&log.lock);
  return log.file ? log.path : QString();
}

// The handler stays installed; with no file, Write forwards every message, debug ones included.
void ProgramLog::Stop() {
  Log& log = TheLog();
  QMutexLocker locked(&log.lock);
  log.file.reset();
  log.path.clear();
}

}  // namespace vls
