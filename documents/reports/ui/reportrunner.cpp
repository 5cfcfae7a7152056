#include "documents/reports/ui/reportrunner.h"

#include "catalog/datacatalog.h"
#include "documents/reports/reportoutput.h"
#include "documents/ui/documentsession.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "platform/statementinterrupt.h"
#include "texts/texttable.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <malloc.h>
#include <mutex>
#include <optional>

namespace vls::documents::reports::ui {

namespace {

constexpr int kTextCancel = 367;
constexpr int kTextReportCancelled = 2796;

// A large report frees hundreds of megabytes in many small pieces, which
// the allocator would otherwise keep for the process.
void ReleaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

// The worker's connection to the program's database file; none for the
// server database, whose password is not kept after the program connected.
std::unique_ptr<Database> WorkerConnection(const Database& db, QString* error) {
  if (db.backend() != Backend::Sqlite || db.filePath().isEmpty()) return nullptr;
  static std::atomic<int> serial{0};
  auto worker = std::make_unique<Database>(QStringLiteral("report-worker-%1").arg(++serial));
  if (!worker->openSqlite(db.filePath())) {
    *error = worker->errorText();
    return nullptr;
  }
  return worker;
}

}  // namespace

ReportOutcome RunReport(const ReportDefinition& report, const ReportFilter& filter, Database& db,
                        const CDataCatalog& catalog, const TextTable& texts, const ReportRunSettings& settings,
                        const DocumentServices& services, QWidget* parent, Prompt& prompt, QString* written) {
  const TextTable textCopy = texts;
  auto fail = [&](const QString& why) {
    prompt.warning(QString(), textCopy.text(kTextReportNotMade) + why);
    return ReportOutcome::Failed;
  };
  // The template is checked before any statement runs.
  try {
    if (!report.newWorkbook) CheckReportTemplate(services, report.TemplateName(settings.langIndex));
  } catch (const DocumentError& e) {
    return fail(e.message());
  }

  const CDataCatalog catalogCopy = catalog;
  std::optional<ReportSheet> sheet;
  QString error;
  bool cancelled = false;
  std::atomic<bool> stop{false};
  std::atomic<int> percent{0};

  // Before the progress window: a warning would otherwise come under it, or
  // be blocked by it once its own timer shows it.
  QString openError;
  std::unique_ptr<Database> probe = WorkerConnection(db, &openError);
  if (!openError.isEmpty()) return fail(openError);

  QProgressDialog progress(textCopy.text(report.ProgressLabel()), textCopy.text(kTextCancel), 0, 100, parent);
  progress.setObjectName(QStringLiteral("FormInfo"));
  progress.setWindowTitle(textCopy.text(report.progressText));
  documents::ui::WidenForTitle(progress);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(300);
  progress.setAutoReset(false);
  progress.setValue(0);

  // The workbook is written while the report reads its rows, on the same
  // thread; what the writing tells comes once this window has gone.
  DocumentServices writing = services;
  writing.progress = nullptr;
  ReportWriter writer(settings.langIndex, writing, settings.dataFolder);
  QString path;

  auto pass = [&](Database& connection, bool onWorker) {
    ReportContext context{connection, catalogCopy, [&textCopy](int n) { return textCopy.text(n); }};
    context.langIndex = settings.langIndex;
    context.easySolveZp = settings.easySolveZp;
    context.pieceMeasure = settings.pieceMeasure;
    context.reportSaleMode = settings.reportSaleMode;
    if (onWorker) {
      context.progress = [&percent](int p) { percent = p; };
      context.cancelled = [&stop] { return stop.load(); };
    } else {
      context.progress = [&progress](int p) {
        progress.setValue(p);
        QCoreApplication::processEvents();
      };
      context.cancelled = [&progress] {
        QCoreApplication::processEvents();
        return progress.wasCanceled();
      };
    }
    context.rows = writer.Rows(context.cancelled);
    try {
      sheet = RunReadOnly(context, [&](ReportContext& c) { return report.run(filter, c); });
      if (sheet->produce) path = writer.Save(*sheet);
    } catch (const ReportCancelled&) {
      cancelled = true;
    } catch (const DatabaseError& e) {
      // A statement stopped by Cancel ends with an error of its own.
      if (stop)
        cancelled = true;
      else
        error = e.message();
    } catch (const DocumentError& e) {
      error = e.message();
    } catch (const std::exception& e) {
      error = QString::fromUtf8(e.what());
    }
  };

  bool closing = false;  // the program ends while the report runs
  if (probe) {
    // A connection belongs to the thread that opened it: the worker opens its own.
    const QString path = db.filePath();
    probe.reset();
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
    QThread* thread = QThread::create([&] {
      const auto done = qScopeGuard([&] { workerDone = true; });
      QString why;
      std::unique_ptr<Database> own = WorkerConnection(db, &why);
      if (!own) {
        error = why.isEmpty() ? path : why;
        return;
      }
      {
        const StatementInterrupt ownInterrupt(*own);
        {
          const std::lock_guard guard(interruptLock);
          interrupt = &ownInterrupt;
        }
        if (stop)
          cancelled = true;
        else
          pass(*own, true);
        const std::lock_guard guard(interruptLock);
        interrupt = nullptr;
      }
    });
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &progress, [&] {
      progress.setValue(percent.load());
      if (progress.wasCanceled() && !stop) stopNow();
    });
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&] { stopNow(); });
    tick.start(100);
    thread->start();
    loop.exec();
    // The loop also ends when the program is told to end (the desktop's
    // logout): the report stops at once, its workbook unwritten.
    if (!workerDone) {
      closing = true;
      stopNow();
    }
    thread->wait();
    delete thread;
  } else {
    pass(db, false);
  }

  progress.close();
  // What the report held goes back to the system before the workbook opens.
  sheet.reset();
  ReleaseFreedMemory();
  if (cancelled || closing) {
    if (!closing) prompt.information(QString(), textCopy.text(kTextReportCancelled));
    return ReportOutcome::Cancelled;
  }
  if (!error.isEmpty()) return fail(error);
  if (path.isEmpty()) return ReportOutcome::NothingToShow;
  writer.Show();
  ReleaseFreedMemory();
  if (written) *written = path;
  return ReportOutcome::Written;
}

}  // namespace vls::documents::reports::ui
