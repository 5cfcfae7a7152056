#pragma once
// Where a report's sheet goes: the template of the language slot (the user's
// copy in <data folder>/templates replaces the shipped one), checked before
// any query, and a new workbook in <data folder>/reports named by the
// template's base name and the date and time, never replacing a file.

#include "documents/spreadsheet/documentservices.h"
#include "documents/reports/reportsheet.h"

#include <QDateTime>

namespace vls::documents::reports {

// Raises DocumentError (text 1748 and the path) when the template of `name`
// is missing or is no workbook.
void CheckReportTemplate(const DocumentServices& services, const QString& name);

// The base name of a report's file in the interface language: its
// template's, and for the reports whose template has only a Russian name an
// English one in every slot but 0 ("заказы_зп.xlsx" gives "salary").
QString ReportFileBase(const QString& templateName, int langIndex);

// A free file name in `folder`: "<base>_<yyyy-MM-dd_HH-mm-ss>.xlsx", then with
// "_2", "_3", ... when that exists.
QString ReportFileName(const QString& folder, const QString& templateName, const QDateTime& when);

// Fills the template with the sheet through the document engine and hands the
// workbook to the desktop; returns its path. DocumentError when the template
// cannot be read or the file cannot be written.
QString WriteReport(const ReportSheet& sheet, int langIndex, const DocumentServices& services,
                    const QString& dataFolder, const QDateTime& when = QDateTime::currentDateTime());

}  // namespace vls::documents::reports
