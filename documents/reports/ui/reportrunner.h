#pragma once
// One run of an analytical report from the window side: the data pass on a
// worker thread with its own connection inside one read-only transaction
// (on the calling thread when no second connection can be opened), the
// progress window with its cancel button, then the workbook through the
// document engine. A failure is told in one message and opens nothing.

#include "documents/spreadsheet/documentservices.h"
#include "documents/reports/reports.h"
#include "documents/textids.h"

#include <QString>

class CDataCatalog;
class QWidget;

namespace vls {
class Database;
class Prompt;
class TextTable;
}  // namespace vls

namespace vls::documents::reports::ui {

// "Отчет не сформирован: " before the reason a report failed.
inline constexpr TextId kTextReportNotMade = txt::ReportNotMade;

struct ReportRunSettings {
  int langIndex = 0;
  int easySolveZp = 0;
  int pieceMeasure = 0;
  int reportSaleMode = 0;
  QString dataFolder;
};

enum class ReportOutcome { Written, Cancelled, NothingToShow, Failed };

// `db` is the program's connection; `catalog` and `texts` are copied for the
// worker. `written` receives the workbook's path. A report that finds nothing
// to show (NothingToShow) tells the user why and opens no workbook.
ReportOutcome RunReport(const ReportDefinition& report, const ReportFilter& filter, Database& db,
                        const CDataCatalog& catalog, const TextTable& texts, const ReportRunSettings& settings,
                        const DocumentServices& services, QWidget* parent, Prompt& prompt, QString* written = nullptr);

}  // namespace vls::documents::reports::ui
