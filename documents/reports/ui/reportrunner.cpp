#include "documents/reports/ui/reportrunner.h"

#include "catalog/datacatalog.h"
#include "documents/reports/reportoutput.h"
#include "documents/ui/documentsession.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "texts/texttable.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <optional>

namespace vls::documents::reports::ui {

namespace {

constexpr int kTextCancel = 367;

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
      context.cancelled = [&progress] { return progress.wasCanceled(); };
    }
    try {
      sheet = RunReadOnly(context, [&](ReportContext& c) { return report.run(filter, c); });
    } catch (const ReportCancelled&) {
      cancelled = true;
    } catch (const DatabaseError& e) {
      error = e.message();
    } catch (const std::exception& e) {
      error = QString::fromUtf8(e.what());
    }
  };

  if (probe) {
    // A connection belongs to the thread that opened it: the worker opens its own.
    const QString path = db.filePath();
    probe.reset();
    QThread* thread = QThread::create([&] {
      QString why;
      std::unique_ptr<Database> own = WorkerConnection(db, &why);
      if (!own) {
        error = why.isEmpty() ? path : why;
        return;
      }
      pass(*own, true);
    });
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &progress, [&] {
      progress.setValue(percent.load());
      if (progress.wasCanceled()) stop = true;
    });
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&] { stop = true; });
    tick.start(100);
    thread->start();
    loop.exec();
    thread->wait();
    delete thread;
  } else {
    pass(db, false);
  }

  if (cancelled || !error.isEmpty() || !sheet || !sheet->produce) {
    progress.close();
    if (cancelled) return ReportOutcome::Cancelled;
    if (!error.isEmpty()) return fail(error);
    return ReportOutcome::NothingToShow;
  }
  // A large report takes seconds to write: the window stays up meanwhile,
  // with nothing left to cancel, rather than leaving its last frame behind,
  // until the writing has something to tell.
  progress.setCancelButton(nullptr);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // This window shows the writing: the session's own progress window stays shut.
  DocumentServices writing = services;
  writing.progress = nullptr;
  // What the writing tells (no program to show the workbook, above all)
  // comes once this window has gone, not half under it.
  if (services.report)
    writing.report = [&progress, tell = services.report](const QString& message) {
      progress.close();
      tell(message);
    };
  if (services.notOpened)
    writing.notOpened = [&progress, tell = services.notOpened](const QString& path) {
      progress.close();
      tell(path);
    };
  try {
    const QString path = WriteReport(*sheet, settings.langIndex, writing, settings.dataFolder);
    progress.close();
    if (written) *written = path;
  } catch (const DocumentError& e) {
    progress.close();
    return fail(e.message());
  }
  return ReportOutcome::Written;
}

}  // namespace vls::documents::reports::ui
