#include "catalog/priceexport.h"

#include "documents/spreadsheet/xlsxworkbook.h"
#include "platform/daytext.h"

#include <QFileInfo>

#include <algorithm>

namespace catalog {

namespace {

// The width a text takes in a column, in widths of the sheet's digits: a
// capital is nearly twice as wide as a digit ("Ж", "Ш", "W"), a letter of
// another script than Latin a third wider, the rest about a digit.
double ShownWidth(const QString& text) {
  double width = 2.0;  // the cell's margins
  for (const QChar c : text) width += c.isUpper() ? 1.75 : (c.isLetter() && c.unicode() >= 0x80) ? 1.35 : 1.05;
  return width;
}

}  // namespace

QString PriceDateLine(const QString& prefix, const QDate& day) { return prefix + vls::DayText(day); }

QString PriceTemplateName(const QString& storedName) {
  QString name = storedName;
  while (name.startsWith(QLatin1Char('\\')) || name.startsWith(QLatin1Char('/'))) name.remove(0, 1);
  if (name.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)) name += QLatin1Char('x');
  return name;
}

bool WritePriceExport(const PriceExportRequest& request, QString* error) {
  vls::documents::XlsxWorkbook book;
  const bool fromTemplate = !request.templatePath.isEmpty() && QFileInfo::exists(request.templatePath);
  if (fromTemplate) {
    if (!book.Open(request.templatePath, error)) return false;
  } else {
    book = request.sheetName.isEmpty() ? vls::documents::XlsxWorkbook::Create()
                                       : vls::documents::XlsxWorkbook::Create({request.sheetName});
  }
  vls::documents::XlsxSheet sheet = book.Sheet(0);
  sheet.SetText(2, 1, request.dateLine);
  if (!fromTemplate) {
    for (int c = 0; c < request.headings.size() && c < 4; ++c) {
      sheet.SetText(kPriceExportFirstRow - 1, c + 1, request.headings[c]);
      sheet.SetBold(kPriceExportFirstRow - 1, c + 1, true);
    }
  }
  int row = kPriceExportFirstRow;
  for (const PriceExportRow& cells : request.rows) {
    for (int c = 0; c < 4; ++c) {
      const QVariant& v = cells[c];
      if (v.isNull())
        sheet.Clear(row, c + 1);
      else if (v.typeId() == QMetaType::Double)
        sheet.SetNumber(row, c + 1, v.toDouble());
      else
        sheet.SetText(row, c + 1, v.toString());
      sheet.SetBorder(row, c + 1);
    }
    ++row;
  }
  if (!fromTemplate) sheet.FitColumns();
  // A name is read whole: its column takes the longest one, beyond the width
  // a fitted or template column keeps, and the page is scaled to it instead.
  double nameWidth = 0;
  for (const PriceExportRow& cells : request.rows) nameWidth = std::max(nameWidth, ShownWidth(cells[1].toString()));
  if (nameWidth > sheet.ColumnWidth(2).value_or(0)) sheet.SetColumnWidth(2, nameWidth);
  book.FitSheetsToPage();
  return book.Save(request.outputPath, error);
}

}  // namespace catalog
