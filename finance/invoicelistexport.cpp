/*
 * Turns the invoice rows of a query into plain texts and writes them to a new workbook.
 * InvoiceListCells does the formatting and touches no file; ExportInvoiceList takes its result and
 * places it cell by cell through a CreportGenerator. The two are joined by InvoiceListSheet alone,
 * so titles and row cells must keep the same column order.
 */
#include "finance/invoicelistexport.h"

#include "orders/textids.h"
#include "documents/creportgenerator.h"
#include "documents/spreadsheet/documentservices.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "finance/balances.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/daytext.h"
#include "platform/records/schetdata.h"

#include <QDir>
#include <QTemporaryDir>

namespace schetdata = vls::records::schetdata;

namespace vls::finance {

namespace {

constexpr int kTitleRow = 2;

QString CommaNumber(const QVariant& value) {
  return vls::FloatToSqlText(vls::variantToDouble(value)).replace(QLatin1Char('.'), QLatin1Char(','));
}

// A date as the documents write it, which the workbook takes as a date.
QString ShortDate(const QVariant& day) {
  // Null, zero and negative day numbers all mean that no date is set, as for an invoice not paid
  // yet, and leave the cell empty.
  if (day.isNull() || vls::variantToDouble(day) <= 0) return QString();
  return vls::DayText(vls::dateFromDayNumber(vls::variantToDouble(day)));
}

}  // namespace

InvoiceListSheet InvoiceListCells(const vls::RowSet& invoices, const std::function<QString(vls::TextId)>& text) {
  InvoiceListSheet out;
  // These text numbers stand in the order of the cells built below; a column added or moved in one
  // place must be changed in the other.
  for (int n : {603, 1203, 1247, 527, 524, 1273, 1249, 1248}) out.titles << text(vls::TextId::FromNumber(n));
  for (int i = 0; i < invoices.recordCount(); ++i) {
    auto v = [&](const auto& column) { return column.valueAt(invoices, i); };
    const int state = vls::variantToInt(v(schetdata::stateopl));
    // 1 is paid and 2 is underpaid; other values, 0 among them, are listed as unpaid.
    out.rows << QStringList{vls::variantToString(v(Balances::kInvoiceNik)),
                            vls::variantToString(v(schetdata::numschet)),
                            ShortDate(v(schetdata::schetdate)),
                            CommaNumber(v(schetdata::allprice)),
                            text(state == 1   ? vls::txt::Paid
                                 : state == 2 ? vls::txt::Underpaid
                                              : vls::txt::Unpaid),
                            CommaNumber(v(schetdata::priceopl)),
                            ShortDate(v(schetdata::dateopl)),
                            CommaNumber(v(Balances::kInvoiceLeft))};
  }
  return out;
}

int ExportInvoiceList(const InvoiceListSheet& sheet, const vls::documents::DocumentServices& services,
                      const QString& dataFolder, QString* outputFile) {
  using vls::documents::CreportGenerator;
  // Tested before the scratch directory and the engine are created, so an empty list leaves no
  // file behind.
  if (sheet.rows.isEmpty()) return -1;
  // The list goes into a new workbook: an empty one stands in for a template.
  QTemporaryDir scratch;
  // The directory is deleted when scratch goes out of scope, so the blank workbook exists for as
  // long as the engine is in use.
  const QString blank = QDir(scratch.path()).filePath(QStringLiteral("blank.xlsx"));
  QString why;
  // The directory is tested first, so Save is not tried in one that could not be created.
  if (!scratch.isValid() ||
      !vls::documents::XlsxWorkbook::Create({vls::documents::NewSheetName(services)}).Save(blank, &why))
    throw vls::documents::DocumentError(QStringLiteral("Unable to create file ") + blank + QStringLiteral(": ") + why);
  CreportGenerator engine(QString(), blank, dataFolder, QStringLiteral(" "), true, services);
  engine.SheetCount = 1;
  engine.HeadingRow = kTitleRow;
  for (int c = 0; c < sheet.titles.size(); ++c)
    engine.AddCell(0, kTitleRow, c + 1, CreportGenerator::Bold | CreportGenerator::Border, CreportGenerator::Text,
                   sheet.titles[c]);
  // Sheet rows and columns count from 1 and the lists from 0: the second invoice's first text (r =
  // 1, c = 0) goes to row 4, column 1.
  for (int r = 0; r < sheet.rows.size(); ++r)
    for (int c = 0; c < sheet.rows[r].size(); ++c)
      engine.AddCell(0, kTitleRow + 1 + r, c + 1, CreportGenerator::Border, CreportGenerator::Text, sheet.rows[r][c]);
  engine.AutoFitColumns();
  // The engine was given no output name, so the name of the copy is known from the engine alone.
  if (outputFile) *outputFile = engine.OutputFile;
  return engine.ResultCode;
}

}  // namespace vls::finance
