#include "catalog/priceexport.h"

#include "documents/spreadsheet/xlsxworkbook.h"
#include "platform/daytext.h"

#include <QFileInfo>

namespace catalog {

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
    book = vls::documents::XlsxWorkbook::Create();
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
  book.FitSheetsToPage();
  return book.Save(request.outputPath, error);
}

}  // namespace catalog
