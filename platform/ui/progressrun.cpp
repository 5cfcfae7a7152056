#include "platform/ui/progressrun.h"

#include "platform/database.h"
#include "platform/statementinterrupt.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <mutex>
#include <optional>

namespace vls::ui {

namespace {

Q_LOGGING_CATEGORY(lcProgressRun, "vls.progress")

std::unique_ptr<Database> OpenProgressWorker(FurtherConnectionTarget& target, QString* error) {
  static std::atomic<int> serial{0};
  return target.open(QStringLiteral("progress-worker-%1").arg(++serial), error);
}

// The work on the calling thread and the program's connection: the window
// answers whenever the work tells its progress or asks about Cancel.
class CallerControl final : public ProgressRunControl {
 public:
  CallerControl(Database& db, QProgressDialog& progress) : m_db(db), m_progress(progress) {}
  Database& connection() const override { return m_db; }
  bool onWorker() const override { return false; }
  void progress(int percent) const override {
    m_progress.setValue(percent);
    QCoreApplication::processEvents();
  }
  bool cancelled() const override {
    QCoreApplication::processEvents();
    return m_progress.wasCanceled();
  }
  bool interrupted() const override { return false; }

 private:
  Database& m_db;
  QProgressDialog& m_progress;
};

// The work on the worker's own connection: the window's timer shows the
// percent it leaves and sets the stop it reads.
class WorkerControl final : public ProgressRunControl {
 public:
  WorkerControl(Database& own, std::atomic<int>& percent, const std::atomic<bool>& stop)
      : m_own(own), m_percent(percent), m_stop(stop) {}
  Database& connection() const override { return m_own; }
  bool onWorker() const override { return true; }
  void progress(int percent) const override { m_percent = percent; }
  bool cancelled() const override { return m_stop.load(); }
  bool interrupted() const override { return m_stop.load(); }

 private:
  Database& m_own;
  std::atomic<int>& m_percent;
  const std::atomic<bool>& m_stop;
};

void RunProgressOnCaller(Database& db, QProgressDialog& progress,
                         const std::function<void(const ProgressRunControl&)>& work) {
  work(CallerControl(db, progress));
}

}  // namespace

std::unique_ptr<Database> OpenWorkerConnection(const Database& db, QString* error) {
  FurtherConnectionTarget target(db);
  if (!target.known()) {
    if (error && db.backend() == Backend::Postgres)
      *error = QStringLiteral("The connection to the PostgreSQL server is not open.");
    return nullptr;
  }
  return OpenProgressWorker(target, error);
}

bool WorkerConnectionOpens(const Database& db, QString* error) {
  if (error) error->clear();
  // A server connection that does not open leaves the work to the calling
  // thread, which needs no probe.
  if (db.backend() != Backend::Sqlite) return true;
  QString why;
  const std::unique_ptr<Database> probe = OpenWorkerConnection(db, &why);
  if (error) *error = why;
  return why.isEmpty();
}

ProgressRunEnd RunUnderProgress(Database& db, QProgressDialog& progress,
                                const std::function<void(const ProgressRunControl&)>& work, QString* error) {
  FurtherConnectionTarget target(db);
  if (!target.known()) {
    RunProgressOnCaller(db, progress, work);
    return ProgressRunEnd::Finished;
  }

  std::atomic<bool> stop{false};
  std::atomic<int> percent{0};
  // Cancel stops the worker's running statement too, not only between
  // statements and rows: a long one would keep the user waiting.
  std::mutex interruptLock;
  const StatementInterrupt* interrupt = nullptr;
  auto stopNow = [&] {
    stop = true;
    const std::lock_guard guard(interruptLock);
    if (interrupt) (*interrupt)();
  };
  std::atomic<bool> workerDone{false};
  QString openError;
  bool onCaller = false;
  // A connection belongs to the thread that opened it: the worker opens its own.
  QThread* thread = QThread::create([&] {
    const auto done = qScopeGuard([&] { workerDone = true; });
    QString why;
    std::unique_ptr<Database> own = OpenProgressWorker(target, &why);
    if (!own) {
      if (target.onServer()) {
        // The server refused a second connection (its limit of connections,
        // a password changed since the program connected): the work still
        // runs, as it did before workers reached the server, on the calling
        // thread and the program's connection, where only Cancel between
        // statements is seen.
        qCInfo(lcProgressRun).noquote() << "the work runs on the window's thread:" << why;
        onCaller = true;
      } else {
        openError = why.isEmpty() ? target.filePath() : why;
      }
      return;
    }
    const StatementInterrupt ownInterrupt(*own);
    {
      const std::lock_guard guard(interruptLock);
      interrupt = &ownInterrupt;
    }
    work(WorkerControl(*own, percent, stop));
    const std::lock_guard guard(interruptLock);
    interrupt = nullptr;
  });
  QEventLoop loop;
  QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, &progress, [&] {
    progress.setValue(percent.load());
    if (progress.wasCanceled() && !stop) stopNow();
  });
  // Let go once the work is over: closing the window later tells Cancel too.
  const QMetaObject::Connection onCancel =
      QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&] { stopNow(); });
  tick.start(100);
  thread->start();
  loop.exec();
  // The loop also ends when the program is told to end (the desktop's
  // logout): the work stops at once.
  bool closing = false;
  if (!workerDone) {
    closing = true;
    stopNow();
  }
  thread->wait();
  delete thread;
  tick.stop();
  QObject::disconnect(onCancel);
  target.forgetPassword();
  if (closing) return ProgressRunEnd::Closing;
  if (onCaller) {
    // A Cancel pressed while the worker tried its connection is what the
    // work sees first.
    RunProgressOnCaller(db, progress, work);
    return ProgressRunEnd::Finished;
  }
  if (error && !openError.isEmpty()) *error = openError;
  return ProgressRunEnd::Finished;
}

}  // namespace vls::ui
