#include "platform/ui/progressrun.h"

#include "platform/database.h"
#include "platform/statementinterrupt.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <mutex>

namespace vls::ui {

std::unique_ptr<Database> OpenWorkerConnection(const Database& db, QString* error) {
  if (db.backend() != Backend::Sqlite || db.filePath().isEmpty()) return nullptr;
  static std::atomic<int> serial{0};
  auto worker = std::make_unique<Database>(QStringLiteral("progress-worker-%1").arg(++serial));
  if (!worker->openSqlite(db.filePath())) {
    if (error) *error = worker->errorText();
    return nullptr;
  }
  return worker;
}

bool WorkerConnectionOpens(const Database& db, QString* error) {
  QString why;
  const std::unique_ptr<Database> probe = OpenWorkerConnection(db, &why);
  if (error) *error = why;
  return why.isEmpty();
}

ProgressRunEnd RunUnderProgress(Database& db, QProgressDialog& progress,
                                const std::function<void(const ProgressRunControl&)>& work, QString* error) {
  if (db.backend() != Backend::Sqlite || db.filePath().isEmpty()) {
    ProgressRunControl control{db};
    control.progress = [&progress](int p) {
      progress.setValue(p);
      QCoreApplication::processEvents();
    };
    control.cancelled = [&progress] {
      QCoreApplication::processEvents();
      return progress.wasCanceled();
    };
    control.interrupted = [] { return false; };
    work(control);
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
  // A connection belongs to the thread that opened it: the worker opens its own.
  QThread* thread = QThread::create([&] {
    const auto done = qScopeGuard([&] { workerDone = true; });
    QString why;
    std::unique_ptr<Database> own = OpenWorkerConnection(db, &why);
    if (!own) {
      openError = why.isEmpty() ? db.filePath() : why;
      return;
    }
    const StatementInterrupt ownInterrupt(*own);
    {
      const std::lock_guard guard(interruptLock);
      interrupt = &ownInterrupt;
    }
    ProgressRunControl control{*own, true};
    control.progress = [&percent](int p) { percent = p; };
    control.cancelled = [&stop] { return stop.load(); };
    control.interrupted = [&stop] { return stop.load(); };
    work(control);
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
  if (error && !openError.isEmpty()) *error = openError;
  return closing ? ProgressRunEnd::Closing : ProgressRunEnd::Finished;
}

}  // namespace vls::ui
