/*
 * Builds the line table of a work order from priced estimates and fills a spreadsheet template
 * with it. AddEstimateRows makes the rows of one estimate, and the order and invoice table
 * functions call it and add their closing lines. CNaryadPrint::Print takes a finished table,
 * settles which order supplies the requisites, then gives the engine its dialog texts, the data
 * sheet's cells and the table before the rows are expanded. Row positions on the data sheet come
 * from the order of entries in two lists, so those lists are part of the template's layout.
 */
#include "documents/workorder.h"

#include "calc/estimate.h"
#include "documents/creportgenerator.h"
#include "documents/documentstore.h"
#include "documents/orderbuyer.h"
#include "documents/russianwords.h"
#include "platform/numtext.h"
#include "platform/records/client.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"
#include "orders/textids.h"
#include "documents/textids.h"

#include <QDir>

#include <algorithm>

#include <cmath>

namespace vls::documents {

namespace client = vls::records::client;
namespace zakaz = vls::records::zakaz;

namespace {

constexpr TextId kTextOrderPrefix = txt::C;
constexpr TextId kTextEmptyInvoice = txt::InvoiceHoldsNoOrder;

// The last value, 0, marks a line that is not a numbered position; the unused columns hold one
// space, not an empty value.
QVariantList HeadingRow(const QString& name) {
  const QString blank = QStringLiteral(" ");
  return {name, blank, blank, blank, blank, 0};
}

// Like HeadingRow, but the fifth column, the amount, carries `total`. It is an invalid QVariant
// when the caller hides the prices.
QVariantList TotalRow(const QString& name, const QVariant& total) {
  const QString blank = QStringLiteral(" ");
  return {name, blank, blank, blank, total, 0};
}

// Quantities and total texts go to hundredths, an exact half to the even
// hundredth, as every rounding of the estimates does.
double RoundTo2(double v) { return calc::MoneyRound(v, -2); }

}  // namespace

// Only index 0 selects the Russian names; any other value, a negative one included, gets the
// English set.
DocumentNames WorkOrderNames(int langIndex) {
  if (langIndex == 0)
    return {QStringLiteral("наряды"), QStringLiteral("наряд_заказ.xlsx"), QStringLiteral("наряд_заказ")};
  return {QStringLiteral("work_order"), QStringLiteral("work_order.xlsx"), QStringLiteral("work_order")};
}

// `services.text` may be unset, which gives an empty string here; a caller that must show
// something brings its own fallback, as EmptyInvoiceError does.
QString DocumentText(const DocumentServices& services, vls::TextId id) {
  return services.text ? services.text(id) : QString();
}

QString OrderDocumentFile(const QString& dataFolder, const DocumentNames& names, const QString& fileId,
                          const DocumentServices& services) {
  return QDir(DocumentFolder(dataFolder, names.folder, services)).filePath(fileId + QStringLiteral(".xlsx"));
}

void SetOrderDocumentDialog(CreportGenerator& engine, const DocumentServices& services, const QString& existsLabel) {
  engine.ExistsLabel = existsLabel;
  engine.LoadCaption = DocumentText(services, kTextLoadDocument);
  engine.NewLabel = DocumentText(services, kTextChooseTemplate);
  engine.SheetCount = 2;
}

QString TotalText(double value) {
  QString t = QString::number(RoundTo2(value), 'f', 2);
  t.replace(u'.', u',');
  return t;
}

// Only appends, so an invoice can call it once per estimate on the same table. Hidden prices keep
// every row and leave just the price and amount columns without a value.
void AddEstimateRows(WorkOrderTable& table, const calc::MCalcData& e, bool showPrices, int digits,
                     const QString& componentsHeading) {
  using namespace vls::calc;
  // The estimate's title stands in front of the first section heading only.
  QString prefix = e.title + u' ';
  // `prefix` is captured by reference and emptied after its first use. If the film section is
  // skipped, the title moves to the next section that does appear.
  auto heading = [&](const QString& name) {
    table.append(HeadingRow(prefix + name));
    prefix.clear();
  };
  // Only the amount is rounded to `digits`; the unit price goes in as the estimate holds it.
  auto item = [&](const calcdataS& l) {
    table.append({l.name, RoundTo2(l.quantity), l.unit, showPrices ? QVariant(l.price) : QVariant(),
                  showPrices ? QVariant(MoneyRound(l.amount, digits)) : QVariant(), 1});
  };
  // The section's sum decides, not the presence of lines: at a sum of zero or less its lines are
  // left out as well. Inside a section the lines keep the estimate's order, so harpoon and
  // component lines may alternate.
  auto section = [&](double sum, const QString& name, std::initializer_list<int> kinds) {
    if (sum <= 0) return;
    heading(name);
    for (const calcdataS& l : e.lines)
      if (std::find(kinds.begin(), kinds.end(), l.kind) != kinds.end()) item(l);
  };
  section(e.sumFilm, QStringLiteral("Пленка"), {KindFilm});
  section(e.sumWorks, QStringLiteral("Производство"), {KindWorks});
  section(e.sumComp, componentsHeading, {KindHarpoon, KindComponent});
  section(e.sumMount, QStringLiteral("Монтаж"), {KindMounting});

  // The heading shows only with a percentage discount or a positive fixed
  // sum; the markup and discount lines are listed either way.
  if (e.pctDiscFilm + e.pctDiscCeiling + e.pctDiscComp + e.pctDiscMount + e.pctDiscOrder + e.absDisc > 0)
    table.append(HeadingRow(QStringLiteral("Скидки и наценки")));
  // Looping over the kinds on the outside puts all markups before all discounts, however they are
  // mixed in the estimate.
  for (int kind : {int(KindMarkup), int(KindDiscount)})
    for (const calcdataS& l : e.lines)
      if (l.kind == kind) {
        // These lines show the same rounded amount in both the price and the amount column.
        const QVariant amount = showPrices ? QVariant(MoneyRound(l.amount, digits)) : QVariant();
        table.append({l.name, RoundTo2(l.quantity), l.unit, amount, amount, 1});
      }

  // A total of zero or less gets no line, so an estimate without mounting has no mounting total.
  auto total = [&](const QString& name, double value) {
    if (value > 0) table.append(TotalRow(name, showPrices ? QVariant(TotalText(value)) : QVariant()));
  };
  // `digits` is a power of ten, as the -2 in RoundTo2 shows, while TotalText still prints two
  // decimals: with digits 0 a sum of 1234.56 appears as "1235,00".
  total(QStringLiteral("Итого за изделие"), MoneyRound(e.totalCeiling, digits));
  total(QStringLiteral("Итого за комплектующие"), e.totalComp);
  total(QStringLiteral("Итого за монтаж"), MoneyRound(e.totalMount, digits));
}

WorkOrderTable OrderWorkOrderTable(const calc::MCalcData& estimate, bool showPrices, int digits,
                                   const QString& componentsHeading) {
  WorkOrderTable table;
  // Must come before the closing lines are added, otherwise an estimate without lines would still
  // give a table of two rows.
  if (estimate.lines.isEmpty()) return table;
  AddEstimateRows(table, estimate, showPrices, digits, componentsHeading);
  table.append(TotalRow(QStringLiteral("Авансовый платеж"), QStringLiteral(" ")));
  table.append(TotalRow(QStringLiteral("Итого по заказу"),
                        showPrices ? QVariant(TotalText(calc::MoneyRound(estimate.total, digits))) : QVariant()));
  return table;
}

// `invoiceTotal` is passed in and rounded by itself, not summed from the rows. With digits 0, two
// estimates of 10.4 each show "10,00" while their invoice total of 20.8 shows "21,00".
WorkOrderTable InvoiceWorkOrderTable(const calc::TSchetData& invoice, double invoiceTotal, bool showPrices, int digits,
                                     const QString& componentsHeading, const QString& totalCaption) {
  WorkOrderTable table;
  if (invoice.estimates.isEmpty()) return table;
  auto total = [&](double value) {
    return showPrices ? QVariant(TotalText(calc::MoneyRound(value, digits))) : QVariant();
  };
  for (const calc::MCalcData& estimate : invoice.estimates) {
    // An estimate without lines gives neither rows nor a total line; `invoiceTotal` is not
    // adjusted for it.
    if (estimate.lines.isEmpty()) continue;
    AddEstimateRows(table, estimate, showPrices, digits, componentsHeading);
    table.append(TotalRow(QStringLiteral("Итого по заказу"), total(estimate.total)));
  }
  table.append(TotalRow(QStringLiteral("Авансовый платеж"), QStringLiteral(" ")));
  table.append(TotalRow(totalCaption, total(invoiceTotal)));
  return table;
}

// Returns the error and leaves the throw to the caller. The English sentence stands in when the
// text table has no entry.
DocumentError EmptyInvoiceError(const DocumentServices& services) {
  const QString text = DocumentText(services, kTextEmptyInvoice);
  return DocumentError(text.isEmpty() ? QStringLiteral("The invoice holds no order: no document is made") : text);
}

int InvoiceFirstOrder(Database& db, int invoiceIndex, const DocumentServices& services) {
  // An invoice line keeps the order's server key in id_zakaz.
  const RowSet first = DocumentStore(db).InvoiceFirstLineOrder(invoiceIndex);
  if (first.isEmpty()) throw EmptyInvoiceError(services);
  return variantToInt(zakaz::id_zakaz.value(first));
}

// The order of the columns is a contract with QueueWorkOrderRequisites, which writes entry i to
// row 14 + i. The 15 columns fill rows 14 to 28; inserting one moves every later value down a row.
QStringList ClientRequisites(Database& db, int idServer) {
  // 0 names no client, whatever row an older version left without its server key.
  if (idServer == 0) return {};
  const RowSet client = DocumentStore(db).ClientRequisites(idServer);
  QStringList out;
  if (!client.isEmpty())
    for (const records::Column<QString>& column :
         {client::nik, client::company, client::name, client::gorod, client::ulica, client::postind, client::email,
          client::tel, client::telmob, client::codokpo, client::codinn, client::bank, client::codks, client::codrs,
          client::codbik})
      out << column.in(client);
  return out;
}

bool QueueWorkOrderRequisites(CreportGenerator& engine, Database& db, int orderId, double documentTotal,
                              const DocumentServices& services) {
  const RowSet order = DocumentStore(db).OrderRequisites(orderId);
  // Leaves before the first AddCell, so a missing order queues no cell at all, not even the total.
  if (order.isEmpty()) return false;
  auto s = [&](const auto& column) { return variantToString(column.value(order)); };
  auto date = [&](const auto& column) { return FieldDateText(column.value(order)); };
  const QString number = DocumentOrderNumber(order, DocumentText(services, kTextOrderPrefix));
  QString amount = FloatToSqlText(documentTotal);
  amount.replace(u'.', u',');
  // Entry i goes to row i + 1, so the position here is the row the template reads. The delivery
  // date `datedost` is listed twice on purpose of that layout, for rows 9 and 12.
  const QStringList rows = {
      number,
      s(zakaz::proizvnum),
      s(zakaz::ndogovor),
      date(zakaz::datedogovor),
      s(zakaz::name),
      s(zakaz::ulica),
      amount,
      u'(' + AmountInWords(documentTotal, services.KopeckCurrency(), services.kopeckWord) + u')',
      date(zakaz::datedost),
      s(zakaz::gorod),
      s(zakaz::tel),
      date(zakaz::datedost),
      s(zakaz::dvers),
  };
  // Index 6 is `amount`, the one cell written as a number. An entry inserted above it in `rows`
  // has to move this test too.
  for (int i = 0; i < rows.size(); ++i)
    engine.AddCell(1, i + 1, 1, 0, i == 6 ? CreportGenerator::Number : CreportGenerator::Literal, rows[i]);

  // A client that is not found gives an empty list, and rows 14 to 28 are then not queued.
  const QStringList client = ClientRequisites(db, zakaz::id_client.in(order));
  for (int i = 0; i < client.size(); ++i) engine.AddCell(1, 14 + i, 1, 0, CreportGenerator::Literal, client[i]);
  // Queued whether or not the client was found; the order's own name, company, town and street go
  // along with the client key.
  engine.QueueBuyer(OrderBuyer(db, zakaz::id_client.in(order),
                               {s(zakaz::name), s(zakaz::company), s(zakaz::gorod), s(zakaz::ulica)}));
  return true;
}

CNaryadPrint::CNaryadPrint(bool useExcel, WorkOrderTable lines) : m_useExcel(useExcel), m_lines(std::move(lines)) {}

int InvoiceFirstListedOrder(Database& db, int invoiceIndex) {
  // An invoice line keeps the order's server key in id_zakaz; a line whose
  // order is gone gives way to the next one.
  const RowSet orders = DocumentStore(db).InvoiceFirstListedOrder(invoiceIndex);
  return orders.isEmpty() ? 0 : variantToInt(zakaz::id_zakaz.value(orders));
}

// With an invoice index above 0 the context's `orderId` is ignored and the invoice's lines choose
// the order.
int CNaryadPrint::Print(Database& db, const WorkOrderContext& context, const DocumentServices& services) {
  int orderId = context.orderId;
  if (context.invoiceIndex > 0) {
    // An invoice none of whose lines names an existing order still gives
    // its work order: the (empty) table under the template's own data
    // sheet, as no order names the requisites.
    orderId = InvoiceFirstListedOrder(db, context.invoiceIndex);
  }
  const DocumentNames names = WorkOrderNames(context.langIndex);
  // Set before the engine runs, so OutputFile gives this path even when Print returns 1 or 2.
  m_outputFile = OrderDocumentFile(context.dataFolder, names, DocumentFileName(context.displayedNumber), services);

  CreportGenerator engine(m_outputFile, names.templateFile, context.dataFolder, names.baseName, m_useExcel, services);
  SetOrderDocumentDialog(engine, services, DocumentText(services, kTextDocumentExists));

  QueueWorkOrderRequisites(engine, db, orderId, context.documentTotal, services);
  // The lines are not moved out, so the same printer can be asked to print again.
  engine.Block = m_lines;
  // Comes after the cells and the table are in place; the result code is read only once it has
  // returned.
  engine.ExpandWorkOrderRows(12);
  return engine.ResultCode;
}

}  // namespace vls::documents
