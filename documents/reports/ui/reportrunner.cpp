#include "documents/reports/ui/reportrunner.h"

#include "catalog/datacatalog.h"
#include "documents/reports/reportoutput.h"
#include "documents/ui/documentsession.h"
#include "platform/databaseerror.h"
#include "platform/freedmemory.h"
#include "platform/prompt.h"
#include "platform/ui/progressrun.h"
#include "construct/textids.h"
#include "documents/textids.h"
#include "texts/texttable.h"

#include <QApplication>
#include <QProgressDialog>

#include <optional>

namespace vls::documents::reports::ui {

namespace {

constexpr TextId kTextCancel = txt::Cancel;
constexpr TextId kTextReportCancelled = txt::ReportCancelledNoReport;
constexpr TextId kTextNothingToShow =
    txt::ReportNotMadeThere;  // the report found nothing for the chosen period and statuses

// A report under the progress window: its texts in the interface language,
// its progress and Cancel those of the window's run.
class RunUnderWindow final : public ReportRun {
 public:
  RunUnderWindow(const TextTable& texts, const vls::ui::ProgressRunControl& run) : m_texts(texts), m_run(run) {}
  QString text(vls::TextId id) const override { return m_texts.text(id); }
  void progress(int percent) const override { m_run.progress(percent); }
  bool cancelled() const override { return m_run.cancelled(); }

 private:
  const TextTable& m_texts;
  const vls::ui::ProgressRunControl& m_run;
};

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

  // Before the progress window: a warning would otherwise come under it, or
  // be blocked by it once its own timer shows it.
  QString openError;
  if (!vls::ui::WorkerConnectionOpens(db, &openError)) return fail(openError);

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
  ReportWriter writer(settings.langIndex, services, settings.dataFolder);
  QString path;
  std::optional<vls::TextId> nothing;  // the text of why the report found nothing to show

  auto pass = [&](const vls::ui::ProgressRunControl& run) {
    const RunUnderWindow under(textCopy, run);
    ReportContext context{run.connection(), catalogCopy, under};
    context.langIndex = settings.langIndex;
    context.easySolveZp = settings.easySolveZp;
    context.pieceMeasure = settings.pieceMeasure;
    context.reportSaleMode = settings.reportSaleMode;
    context.rows = writer.Rows(&under);
    try {
      if (run.cancelled()) throw ReportCancelled();
      sheet = RunReadOnly(context, [&](ReportContext& c) { return report.run(filter, c); });
      if (sheet->produce)
        path = writer.Save(*sheet);
      else
        nothing = sheet->nothingText;
    } catch (const ReportCancelled&) {
      cancelled = true;
    } catch (const DatabaseError& e) {
      // A statement stopped by Cancel ends with an error of its own.
      if (run.interrupted())
        cancelled = true;
      else
        error = e.message();
    } catch (const DocumentError& e) {
      error = e.message();
    } catch (const std::exception& e) {
      error = QString::fromUtf8(e.what());
    }
  };

  // The program ends while the report runs: it stops at once, its workbook
  // unwritten.
  const bool closing = vls::ui::RunUnderProgress(db, progress, pass, &error) == vls::ui::ProgressRunEnd::Closing;

  progress.close();
  // What the report held goes back to the system before the workbook opens.
  sheet.reset();
  vls::ReturnFreedMemory();
  if (cancelled || closing) {
    if (!closing) prompt.information(QString(), textCopy.text(kTextReportCancelled));
    return ReportOutcome::Cancelled;
  }
  if (!error.isEmpty()) return fail(error);
  if (path.isEmpty()) {
    // A report without a workbook says why, so the command is never taken
    // for one that did nothing.
    prompt.information(QString(), textCopy.text(nothing.value_or(kTextNothingToShow)));
    return ReportOutcome::NothingToShow;
  }
  writer.Show();
  vls::ReturnFreedMemory();
  if (written) *written = path;
  return ReportOutcome::Written;
}

}  // namespace vls::documents::reports::ui
