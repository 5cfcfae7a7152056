/*
 * Produces a transfer's waybill as an xlsx workbook, for issue or receipt. One layout per kind
 * fixes the folder, the texts and the cell positions; the built-in template and the filling step
 * both read it, which keeps captions and values aligned. Control runs from the choice of template
 * through opening or building the workbook to filling, saving and showing it. Positions and their
 * amounts are taken as the caller passes them, and nothing here touches the order database.
 */
#include "stock/movements/waybill.h"

#include "documents/excelcell.h"
#include "documents/russianwords.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/daytext.h"
#include "stock/quantitytext.h"
#include "clients/textids.h"
#include "stock/movements/textids.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace vls::stock {

using documents::SetExcelCell;
using documents::XlsxSheet;
using documents::XlsxWorkbook;

// The initializers are positional, so their order has to follow the fields of WaybillLayout.
// Template files on disk are filled through the same coordinates, so moving a row or column here
// means moving it in those files too.
WaybillLayout LayoutOf(WaybillKind kind) {
  if (kind == WaybillKind::Issue)
    return {QStringLiteral("накладные"),
            QStringLiteral("накладная_комплектующие"),
            QStringLiteral("накладная_комплектующие-"),
            txt::WaybillAlreadyMade,
            QStringLiteral("Расходная накладная №"),
            2,
            2,
            4,
            8,
            6,
            8,
            2,
            10,
            {2, 4, 24, 27, 30, 35}};
  // Every kind other than Issue gets the receipt layout.
  return {QStringLiteral("накладные_приход"),
          QStringLiteral("накладная_приход"),
          QStringLiteral("накладная_приход-"),
          txt::ReceiptWaybillAlreadyMade,
          QStringLiteral("Приходная накладная №"),
          3,
          2,
          5,
          7,
          7,
          7,
          1,
          11,
          {2, 4, 22, 25, 27, 30}};
}

// The name also serves as a marker: MakeWaybill compares the chosen template with it to decide
// whether a missing file may be replaced by a built workbook.
QString DefaultWaybillTemplate(WaybillKind kind) {
  // Named after the base, so it comes first among the templates offered and
  // never takes the place of a shipping document's template.
  return kind == WaybillKind::Issue ? QStringLiteral("накладная_комплектующие-склад.xlsx")
                                    : QStringLiteral("накладная_приход-склад.xlsx");
}

// Writes captions, headings and borders for a single position block. The title is left out because
// FillWaybill writes it whole, caption included.
XlsxWorkbook MakeWaybillTemplate(WaybillKind kind) {
  const WaybillLayout l = LayoutOf(kind);
  XlsxWorkbook book = XlsxWorkbook::Create({QStringLiteral("Накладная")});
  XlsxSheet sheet = book.Sheet(0);
  SetExcelCell(sheet, QStringLiteral("Отправитель:"), l.sendingRow, false, 2, false);
  SetExcelCell(sheet, QStringLiteral("Получатель:"), l.receivingRow, false, 2, false);
  const QString heads[6] = {QStringLiteral("№"),   QStringLiteral("Наименование"), QStringLiteral("Кол-во"),
                            QStringLiteral("Ед."), QStringLiteral("Цена"),         QStringLiteral("Сумма")};
  for (int i = 0; i < 6; ++i) {
    SetExcelCell(sheet, heads[i], l.firstRow - 1, true, l.columns[i], true);
    for (int r = 0; r < l.blockRows; ++r) sheet.SetBorder(l.firstRow + r, l.columns[i]);
  }
  // The total's caption sits in the row after the block, beside the amount.
  SetExcelCell(sheet, QStringLiteral("Итого:"), l.firstRow + l.blockRows + 1, false, l.columns[4], true);
  // The values sit in fixed columns far apart; the columns between them are
  // kept narrow so the waybill prints on one page width.
  for (int c = 1; c <= l.columns[5]; ++c)
    if (std::find(std::begin(l.columns), std::end(l.columns), c) == std::end(l.columns) && c != l.sendingColumn)
      sheet.SetColumnWidth(c, 1.5);
  // The loop above passes over the value columns and the sending column. For Issue, with value
  // columns 2, 4, 24, 27, 30 and 35, it narrows column 3 but leaves 4 for the width set here.
  sheet.SetColumnWidth(l.columns[1], 30);
  sheet.SetColumnWidth(l.sendingColumn, 20);
  return book;
}

namespace {

// Used for the price and amount of a position; the totals below the table keep the decimal point.
QString Comma(double v) { return FloatToSqlTextF(v, 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

}  // namespace

// Fills the first sheet's cells in place and returns the unrounded sum of the positions' Allprice.
// Amounts are not recomputed from quantity and price.
double FillWaybill(XlsxSheet& sheet, WaybillKind kind, const TransferRow& transfer,
                   const QList<TransferPosition>& positions, const WaybillParties& parties) {
  const WaybillLayout l = LayoutOf(kind);
  QString date;
  // Without a waybill date the title simply ends after "от".
  if (!transfer.datenakl.isNull())
    date = vls::DayText(fromDayNumber(transfer.datenakl.toDouble()).date()) + QStringLiteral(" г.");
  SetExcelCell(sheet, l.titleText + transfer.numnakl + QStringLiteral(" от ") + date, l.titleRow, false, l.titleColumn,
               false);
  SetExcelCell(sheet, parties.sending, l.sendingRow, false, l.sendingColumn, false);
  SetExcelCell(sheet, parties.receiving, l.receivingRow, false, l.receivingColumn, false);
  double total = 0;
  int row = l.firstRow;
  for (int k = 0; k < positions.size(); ++k) {
    const TransferPosition& p = positions.at(k);
    const QString values[6] = {QString::number(k + 1), p.namecomp,       QuantityText(p.Kol), p.edizm,
                               Comma(p.sprice),        Comma(p.Allprice)};
    for (int i = 0; i < 6; ++i) SetExcelCell(sheet, values[i], row, false, l.columns[i], false);
    total += p.Allprice;
    // The copy still holds the current position's values; the next pass overwrites all six. No
    // copy follows the last position, so no stale block is left at the end.
    if (k + 1 < positions.size()) {
      // The block just written repeats once more below it.
      sheet.CopyRows(row, l.blockRows, row);
    }
    row += l.blockRows;
  }
  // With firstRow 10, blockRows 2 and three positions, the blocks start at rows 10, 12 and 14 and
  // `after` is 16: the total goes to row 17, the summary to 20 and the words to 21. For one
  // position the total's row matches the template's caption row; for more, the copies have to push
  // the caption down.
  const int after = l.firstRow + l.blockRows * int(positions.size());
  SetExcelCell(sheet, FloatToSqlTextF(total, 2), after + 1, false, l.columns[5], false);
  // The unit is joined to the number with no separator, hence the leading space in the fixed text.
  const QString unit = kind == WaybillKind::Issue ? parties.currency : QStringLiteral(" руб");
  SetExcelCell(sheet,
               QStringLiteral("Всего наименований ") + QString::number(positions.size()) +
                   QStringLiteral(" на сумму ") + FloatToSqlTextF(total, 2) + unit,
               after + 4, false, 2, false);
  SetExcelCell(sheet, documents::AmountInWords(total, parties.currency, parties.kopeckWord), after + 5, false, 2,
               false);
  return total;
}

// Returns the saved file's path, or an empty string when the user cancels, in which case nothing
// is written. A workbook that cannot be opened or saved raises DocumentError.
QString MakeWaybill(WaybillKind kind, const documents::DocumentServices& services, const QString& dataFolder,
                    const TransferRow& transfer, const QList<TransferPosition>& positions,
                    const WaybillParties& parties) {
  const WaybillLayout l = LayoutOf(kind);
  const QString folder = documents::DocumentFolder(dataFolder, l.folder, services);
  const QString path =
      QDir(folder).filePath(l.filePrefix + documents::DocumentFileName(transfer.numnakl) + QStringLiteral(".xlsx"));
  // The built-in name is always at index 0, even with no such file on disk. If the folder lists it
  // as well, the check keeps it from appearing twice.
  QStringList offered{DefaultWaybillTemplate(kind)};
  for (const QString& name : documents::TemplateNames(services, l.baseName))
    if (!offered.contains(name)) offered << name;
  documents::TemplateQuestion question;
  question.templates = offered;
  question.documentExists = QFileInfo::exists(path);
  question.label = services.text ? (question.documentExists ? services.text(l.existsText).arg(transfer.numnakl)
                                                            : services.text(txt::ChooseTemplateWaybill))
                                 : QString();
  question.reopenCaption = services.text ? services.text(txt::LoadClients) : QString();
  // With no dialog the answer is Fill with index 0, the default template, even if the document
  // already exists.
  const documents::TemplateAnswer answer = services.dialog
                                               ? services.dialog->Ask(question)
                                               : documents::TemplateAnswer{documents::TemplateAnswer::Choice::Fill, 0};
  if (answer.choice == documents::TemplateAnswer::Choice::Cancel) return {};
  XlsxWorkbook book;
  QString error;
  if (answer.choice == documents::TemplateAnswer::Choice::Reopen) {
    if (!book.Open(path, &error)) throw documents::DocumentError(error);
  } else {
    // An index outside the list falls back to the default template.
    const QString name = offered.value(answer.selected, offered.first());
    // A default template file on disk takes precedence over the built one. Any other template must
    // open, or the command fails.
    if (name == DefaultWaybillTemplate(kind) && !QFileInfo::exists(documents::TemplatePath(services, name)))
      book = MakeWaybillTemplate(kind);
    else if (!book.Open(documents::TemplatePath(services, name), &error))
      throw documents::DocumentError(error);
  }
  XlsxSheet sheet = book.Sheet(0);
  FillWaybill(sheet, kind, transfer, positions, parties);
  book.FitSheetsToPage();
  // Saving comes before showing, since the document is shown from its path.
  if (!book.Save(path, &error)) throw documents::DocumentError(error);
  documents::ShowDocument(services, path);
  return path;
}

}  // namespace vls::stock
