#pragma once
// Writes the price export workbook: "от <date>" in row 2, column 1, and the
// collected price rows (CollectPriceExport) from row 5 down in columns 1 to 4,
// each filled cell with a border. The rows go into a copy of the price
// template when there is one; without a template a new workbook gets column
// headings in row 4 instead. Nothing is written from a template that could
// not be read.

#include "catalog/pricepages.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace catalog {

struct PriceExportRequest {
  QList<PriceExportRow> rows;
  QString dateLine;      // row 2, column 1
  QString templatePath;  // empty or missing: a new workbook
  QStringList headings;  // row 4 of a new workbook, columns 1 to 4
  QString sheetName;     // the one sheet of a new workbook
  QString outputPath;
};

// False with a reason when the template cannot be read or the file cannot be written.
bool WritePriceExport(const PriceExportRequest& request, QString* error);

// Row 2's line: `prefix` (text 1775, "от ") and the day in the short date
// format, day.month.year.
QString PriceDateLine(const QString& prefix, const QDate& day);

// The price template's file name from its stored name (text 1182, "\цены.xls"):
// without the leading backslash, as an .xlsx file.
QString PriceTemplateName(const QString& storedName);

}  // namespace catalog
