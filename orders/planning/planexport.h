#pragma once
// The spreadsheet exports of the plan pages, written by our .xlsx library with
// numbers as numbers:
//   the day page fills a copy of the window's template from row 4 (rows 1 to
//     3 stay as the template has them), one bordered row per order (dates as
//     dates) and the bold totals row under it;
//   the load pages write a new workbook: heads in row 3, rows from row 4;
//   the day analysis writes a new workbook: the heads of its grid in row 2,
//     the orders the page shows from row 3 and the totals under "Площадь" and
//     "К оплате, м2".
// The execution page has no export.

#include "documents/spreadsheet/xlsxworkbook.h"
#include "orders/planning/planstore.h"
#include "orders/planning/plansummaries.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vls::orders::planning {

// Titles of the day grid and of the day analysis grid, in column order.
QStringList DayColumnTitles(const TextOf& text);
QStringList AnalysisColumnTitles(const TextOf& text);
// Titles of the load grids (date, count, area, area to pay).
QStringList LoadColumnTitles(const TextOf& text);

// Raises documents::DocumentError (text 1748 and the path) when the template
// cannot be read.
documents::XlsxWorkbook DayWorkbook(const PlanConfig& config, const DayList& list, const QString& templatePath,
                                    const TextOf& text);
documents::XlsxWorkbook LoadWorkbook(const QList<LoadRow>& rows, const TextOf& text);
documents::XlsxWorkbook AnalysisWorkbook(const PlanConfig& config, const DayList& list, const TextOf& text);

// The pages an export is made of, and the base name of its file in the
// interface language (Russian in slot 0, English in every other).
enum class ExportPage { Day, PlannedLoad, ActualLoad, Analysis };
QString ExportBaseName(const PlanConfig& config, ExportPage page, int langIndex);

// Saves the workbook, fitted to its pages, as `baseName` with the date and
// time in `folder` (made when missing) and returns its path; raises
// documents::DocumentError (text 1749 and the path, or text 254 for the
// folder) when it cannot be written.
QString SaveExport(documents::XlsxWorkbook book, const QString& folder, const QString& baseName, const TextOf& text);

}  // namespace vls::orders::planning
