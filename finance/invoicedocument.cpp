/*
 * Fills the invoice and the shipping specification by queueing cells into a CreportGenerator and
 * then letting it produce the workbook. Both Print methods follow one path: name the output file,
 * set the engine's captions, put number and date on the data sheet (sheet 1), take the requisites
 * from one order, and queue the order body on sheet 0. QueueOrderBody is shared, and BodyOptions
 * carries what differs. Cells have to be queued before Generate, and ResultCode is read after it.
 */
#include "finance/invoicedocument.h"

#include "documents/creportgenerator.h"
#include "documents/spreadsheet/documentservices.h"
#include "documents/russianwords.h"
#include "finance/shippingstore.h"
#include "platform/numtext.h"
#include "platform/daytext.h"
#include "stock/textids.h"
#include "calc/textids.h"
#include "documents/textids.h"
#include "finance/textids.h"

#include <QDir>

namespace vls::finance {

namespace {

// The invoice writes its numbers with a decimal comma.
QString InvoiceNumberText(double value) {
  return vls::FloatToSqlText(value).replace(QLatin1Char('.'), QLatin1Char(','));
}

// What differs between the invoice and the specification body.
struct BodyOptions {
  // With simplified contents the order headings carry the position numbers, since there are no
  // estimate lines to number.
  bool simplified = false;
  // The number of the text shown beside the grand total: 1213 for the invoice, 1036 for the
  // specification.
  int totalCaption = 1213;
  bool countAndWords = true;
};

// The orders from row 19 down, the total, and the count, words and
// signature rows; the signature rows show the template's data-sheet rows 32
// and 33, which the document leaves as they are.
void QueueOrderBody(vls::documents::CreportGenerator& engine, const vls::calc::TSchetData& data,
                    const vls::documents::DocumentServices& services, const BodyOptions& options) {
  using G = vls::documents::CreportGenerator;
  // Without a text source the captions come out empty instead of an empty function being called.
  auto text = [&](vls::TextId n) { return services.text ? services.text(n) : QString(); };
  const QString blank = QStringLiteral(" ");
  auto cell = [&](int sheet, int row, int column, int flags, int kind, const QString& value) {
    engine.AddCell(sheet, row, column, flags, kind, value);
  };
  // r is the next row to write and moves down through the whole body. An order with three lines at
  // the start takes row 19 for its heading, 20 to 22 for the lines and 23 for its total, so the
  // next heading lands on row 24.
  int r = 19;
  // n is the next position number. It runs on across the orders and is not reset, so n - 1 is the
  // count of numbered positions once the loops end.
  int n = 1;
  const int boxed = G::Border;
  const int boxedBold = G::Border | G::Bold;
  for (const vls::calc::MCalcData& e : data.estimates) {
    cell(0, r, 3, boxedBold, G::Text, e.title);
    cell(0, r, 2, boxed, G::Text, options.simplified ? QString::number(n++) : blank);
    for (int c = 4; c <= 7; ++c) cell(0, r, c, boxed, G::Text, blank);
    ++r;
    for (const vls::calc::calcdataS& line : e.lines) {
      // Markups and discounts take no position number and so stay out of the count. Two goods
      // lines and a discount in one order, then one goods line in the next, are numbered 1, 2 and
      // 3, and the count row says 3.
      if (line.kind == vls::calc::KindMarkup || line.kind == vls::calc::KindDiscount) {
        // A line with base 5 is a sum of money, not a percentage, so its unit and quantity cells
        // stay blank and just the amount is shown. With another base the quantity is the
        // percentage: a quantity of 10 prints as "%" and 10.
        const bool fixedSum = line.base == 5;
        cell(0, r, 2, boxed, G::Text, blank);
        cell(0, r, 3, boxed, G::Text, line.name);
        cell(0, r, 4, boxed, G::Text, fixedSum ? blank : QStringLiteral("%"));
        cell(0, r, 5, boxed, G::Text, fixedSum ? blank : InvoiceNumberText(line.quantity));
        cell(0, r, 6, boxed, G::Text, blank);
        cell(0, r, 7, boxed, G::Number, InvoiceNumberText(line.amount));
      } else {
        cell(0, r, 2, boxed, G::Text, QString::number(n++));
        cell(0, r, 3, boxed, G::Text, line.name);
        cell(0, r, 4, boxed, G::Text, line.unit);
        cell(0, r, 5, boxed, G::Number, InvoiceNumberText(line.quantity));
        cell(0, r, 6, boxed, G::Number, InvoiceNumberText(line.price));
        cell(0, r, 7, boxed, G::Number, InvoiceNumberText(line.amount));
      }
      ++r;
    }
    cell(0, r, 3, boxedBold, G::Text, text(txt::TotalOrder));
    // The blanks are written for their borders: a cell that is not queued gets no box, and the
    // frame of the total row would have gaps.
    for (int c : {2, 4, 5, 6}) cell(0, r, c, boxed, G::Text, blank);
    cell(0, r, 7, boxedBold, G::Text, InvoiceNumberText(e.total));
    ++r;
  }
  // No border here, so in the grand total row just the caption and the sum are boxed.
  for (int c = 2; c <= 5; ++c) cell(0, r, c, 0, G::Text, blank);
  cell(0, r, 6, boxedBold, G::Text, text(vls::TextId::FromNumber(options.totalCaption)));
  cell(0, r, 7, boxedBold, G::Text, InvoiceNumberText(data.total));
  ++r;
  // Leaves the grand total as the last row, which is how an invoice in a language other than slot
  // 0 ends.
  if (!options.countAndWords) return;
  cell(0, r, 2, G::Bold, G::Text,
       QStringLiteral("Всего наименований ") + QString::number(n - 1) + QStringLiteral(", на сумму ") +
           InvoiceNumberText(data.total) + services.currency);
  cell(0, r + 1, 2, G::Bold, G::Text,
       vls::documents::AmountInWords(data.total, services.KopeckCurrency(), services.kopeckWord));
  // Row r + 2 stays free between the words and the signatures. Joining the reference to an empty
  // text makes an empty data-sheet cell show as nothing, where a bare reference would show 0.
  cell(0, r + 3, 2, G::Bold, G::Formula, QStringLiteral("=\"\"&Данные!A32"));
  cell(0, r + 4, 2, G::Bold, G::Formula, QStringLiteral("=\"\"&Данные!A33"));
}

}  // namespace

// The estimates are held by reference, so the TSchetData given to the constructor must still exist
// when this runs. OutputFile() is empty until this call has set the name.
int CSchetPrint::Print(vls::Database& db, const vls::documents::DocumentServices& services, const QString& dataFolder,
                       int langIndex, bool simplified) {
  const bool russian = langIndex == 0;
  const QString base = russian ? QStringLiteral("счет") : QStringLiteral("invoice");
  const QString folder = vls::documents::DocumentFolder(
      dataFolder, russian ? QStringLiteral("счета") : QStringLiteral("invoices"), services);
  m_outputFile = QDir(folder).filePath(base + QLatin1Char('-') + vls::documents::DocumentFileName(m_data.number) +
                                       QStringLiteral(".xlsx"));
  auto text = [&](vls::TextId n) { return services.text ? services.text(n) : QString(); };
  vls::documents::CreportGenerator engine(m_outputFile, base + QStringLiteral(".xlsx"), dataFolder, base, m_useExcel,
                                          services);
  engine.ExistsLabel = text(txt::InvoiceCreated) + QStringLiteral(": ") + m_data.number;
  engine.LoadCaption = text(txt::Load);
  engine.NewLabel = text(txt::Template);
  engine.SheetCount = 2;
  using G = vls::documents::CreportGenerator;
  const QString date = vls::DayText(m_data.date.date()) + (russian ? QStringLiteral(" г.") : QString());
  engine.AddCell(1, 30, 1, G::Bold, G::Literal, m_data.number);
  engine.AddCell(1, 31, 1, G::Bold, G::Literal, date);
  engine.AddCell(1, 35, 1, G::Bold, G::Literal, InvoiceNumberText(m_data.sumPform));
  engine.AddCell(1, 36, 1, G::Bold, G::Literal, InvoiceNumberText(m_data.sumSopl));
  // The requisites come from the order named in the estimates' holder; with id_zakaz at 0 this
  // step is skipped and the body is printed all the same.
  if (m_data.id_zakaz > 0) engine.FillOrderHeader(db, m_data.id_zakaz, m_data.total);
  // The count, the words and the signatures are Russian documents' rows.
  QueueOrderBody(engine, m_data, services, {simplified, 1213, russian});
  engine.Generate();
  return engine.ResultCode;
}

int CSpecPrint::Print(vls::Database& db, const vls::documents::DocumentServices& services, const QString& dataFolder,
                      int langIndex, bool simplified, int specIndex, const QString& number, const QDateTime& date) {
  const bool russian = langIndex == 0;
  const QString base = russian ? QStringLiteral("спецификация") : QStringLiteral("shipment");
  const QString folder = vls::documents::DocumentFolder(
      dataFolder, russian ? QStringLiteral("спецификации") : QStringLiteral("shipmentslist"), services);
  m_outputFile = QDir(folder).filePath(base + QLatin1Char('-') + vls::documents::DocumentFileName(number) +
                                       QStringLiteral(".xlsx"));
  auto text = [&](vls::TextId n) { return services.text ? services.text(n) : QString(); };
  vls::documents::CreportGenerator engine(m_outputFile, base + QStringLiteral(".xlsx"), dataFolder, base, m_useExcel,
                                          services);
  engine.ExistsLabel = text(txt::ShipmentCreated) + QStringLiteral(": ") + number;
  engine.LoadCaption = text(txt::Load);
  engine.NewLabel = text(txt::Template);
  engine.SheetCount = 2;
  using G = vls::documents::CreportGenerator;
  engine.AddCell(1, 30, 1, G::Bold, G::Literal, number);
  engine.AddCell(1, 31, 1, G::Bold, G::Literal, vls::DayText(date.date()) + QStringLiteral(" г."));
  // The first placed order (in the order of the contents) gives the requisites.
  const QVariant first = ShippingStore(db).FirstOrder(specIndex);
  // A null means the specification has no order to take requisites from. The test has to come
  // before the conversion to int, which would lose that difference.
  if (!first.isNull()) engine.FillOrderHeader(db, vls::variantToInt(first), m_data.total);
  // The count, words and signature rows are asked for in both languages here, unlike in the
  // invoice.
  QueueOrderBody(engine, m_data, services, {simplified, 1036, true});
  engine.Generate();
  return engine.ResultCode;
}

}  // namespace vls::finance
