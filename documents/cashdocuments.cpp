/*
 * Turns an order, an invoice or a chosen payment into a short list of numbered values and writes
 * them into column A of the template's second sheet, from which the printed form takes its
 * contents. CashOrderCells and SalesReceiptCells read the database and return the values;
 * CCashPrint::Print picks one of them, queues its cells on the engine and starts it. An empty list
 * is a valid result: the document is still made, with its data sheet as the template has it. The
 * row numbers are a contract with each template.
 */
#include "documents/cashdocuments.h"

#include "documents/creportgenerator.h"
#include "documents/documentstore.h"
#include "documents/orderbuyer.h"
#include "documents/russianwords.h"
#include "platform/numtext.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"
#include "platform/records/opldata.h"
#include "platform/records/pricedata.h"
#include "print/textids.h"
#include "documents/textids.h"

#include <QDir>

namespace vls::documents {

namespace opldata = vls::records::opldata;
namespace pricedata = vls::records::pricedata;
namespace zakaz = vls::records::zakaz;

namespace {

constexpr TextId kTextCustomer = txt::CompanyDocuments;
constexpr TextId kTextNoPayment = txt::NoPaymentSelectedNo;

QString TextOr(const DocumentServices& services, vls::TextId id, const char* fallback) {
  const QString t = DocumentText(services, id);
  return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}

// The invoice's live lines, first line first (by key).
RowSet InvoiceLines(Database& db, int invoiceIndex) { return DocumentStore(db).InvoiceLines(invoiceIndex); }

// The order a cash document describes: the order of the invoice's first
// live line (by key), or the current order. None when the invoice has no
// line or its first line's order is gone: the document is then the template
// with its data sheet untouched, for the user to fill in.
RowSet DescribedOrder(Database& db, const CashDocumentContext& context) {
  // A positive invoice index wins over orderId. The two lookups are not interchangeable: the
  // context carries the order's local key, while an invoice line names its order by server id.
  if (context.invoiceIndex <= 0) return DocumentStore(db).CashDocumentOrder(context.orderId);
  const RowSet lines = InvoiceLines(db, context.invoiceIndex);
  if (lines.isEmpty()) return {};
  return DocumentStore(db).CashDocumentOrderOfServerId(pricedata::id_zakaz.in(lines));
}

void AddClientRows(Database& db, int clientServerId, QList<DataCell>& cells) {
  const QStringList client = ClientRequisites(db, clientServerId);
  // Requisites start at row 10 in list order, so the name at index 2 lands on row 12 and the
  // street at index 4 on row 14. An unknown client gives an empty list and adds no rows.
  for (int i = 0; i < client.size(); ++i) cells.append({10 + i, client[i]});
}

// The buyer of the order the document describes, in his rows of the data column.
DocumentBuyer BuyerOf(Database& db, const RowSet& order) {
  return OrderBuyer(db, zakaz::id_client.in(order),
                    {zakaz::name.in(order), zakaz::company.in(order), zakaz::gorod.in(order), zakaz::ulica.in(order)});
}

void AddBuyerRows(const DocumentBuyer& buyer, QList<DataCell>& cells) {
  cells.append({kBuyerRow, buyer.name});
  cells.append({kBuyerAddressRow, buyer.address});
}

}  // namespace

DocumentNames CashOrderNames(int langIndex) {
  if (langIndex == 0) return {QStringLiteral("ордера"), QStringLiteral("ордер.xlsx"), QStringLiteral("ордер")};
  return {QStringLiteral("check_order"), QStringLiteral("check_order.xlsx"), QStringLiteral("check_order")};
}

DocumentNames SalesReceiptNames(int langIndex) {
  if (langIndex == 0) return {QStringLiteral("чеки"), QStringLiteral("чек.xlsx"), QStringLiteral("чек")};
  return {QStringLiteral("checks"), QStringLiteral("check.xlsx"), QStringLiteral("check")};
}

// The percentage is applied to the whole amount given: 1200 at 20 % gives 240.
double VatOf(double amount, double percent) { return RoundHalfEven(amount * percent / 100.0, 2); }

QList<DataCell> CashOrderCells(Database& db, const CashDocumentContext& context, const DocumentServices& services) {
  const RowSet order = DescribedOrder(db, context);
  if (order.isEmpty()) return {};
  auto s = [&](const auto& column) { return variantToString(column.value(order)); };
  const bool invoice = context.invoiceIndex > 0;
  // In invoice mode the sum is that of the whole invoice, although the contract, name and address
  // rows describe just the order of its first line.
  const double amount = invoice ? context.invoiceTotal : zakaz::allprice.value(order).toDouble();
  QList<DataCell> cells = {
      {1,
       invoice ? QStringLiteral("Счет №") + context.invoiceNumber : QStringLiteral("Заказ ") + context.displayedNumber},
      {2, s(zakaz::proizvnum)},
      {3, s(zakaz::ndogovor)},
      {4, FieldDateText(zakaz::datedogovor.value(order))},
      {5, s(zakaz::name)},
      {6, s(zakaz::ulica)},
      {7, FloatToSqlText(amount), true},
      {8, u'(' + AmountInWords(amount, services.KopeckCurrency(), services.kopeckWord) + u')'},
      {9, FieldDateText(zakaz::datedost.value(order))},
      {26, QStringLiteral("НДС (%1%) ").arg(FloatToSqlText(context.vatPercent)) +
               FormatKopecks(VatOf(amount, context.vatPercent), services.KopeckCurrency(), services.kopeckWord)},
  };
  // Cells are written in list order and a later one replaces an earlier one on the same row.
  // Sixteen requisites would end at row 25; a seventeenth would replace the VAT text in row 26.
  AddClientRows(db, zakaz::id_client.in(order), cells);
  AddBuyerRows(BuyerOf(db, order), cells);
  return cells;
}

// Payment mode is decided first and ignores the invoice and order fields of the context; after it
// a positive invoice index wins over the current order.
QList<DataCell> SalesReceiptCells(Database& db, const CashDocumentContext& context, const DocumentServices& services) {
  auto customer = [&](const QString& name) {
    return TextOr(services, kTextCustomer, "ЗАКАЗЧИК") + QStringLiteral("  ____________ /") + name +
           QStringLiteral(" /");
  };
  auto words = [&](double amount) {
    return u'(' + AmountInWords(amount, services.KopeckCurrency(), services.kopeckWord) + u')';
  };
  if (context.paymentMode) {
    // The payment chosen on the payments tab; its client's rows only when
    // the tab's client is found.
    const RowSet payment = DocumentStore(db).LivePayment(context.paymentIndex);
    // Thrown while the cells are still being gathered, which Print does before it sets up the
    // engine, so a refused payment gets no document file.
    if (payment.isEmpty())
      throw DocumentError(TextOr(services, kTextNoPayment, "No payment is chosen: no document is made"));
    const double amount = opldata::allprice.value(payment).toDouble();
    // The function may be unset, and calling an empty std::function throws, hence the test. An
    // empty name falls back to the text stored with the payment.
    QString form = context.paymentFormName ? context.paymentFormName(opldata::id_formopl.in(payment)) : QString();
    if (form.isEmpty()) form = opldata::formopl.in(payment);
    QList<DataCell> cells = {{1, QStringLiteral(" ")},
                             {2, opldata::prim.in(payment)},
                             {3, form},
                             {8, FieldDateText(opldata::opldate.value(payment))}};
    const QStringList client = ClientRequisites(db, context.paymentClient);
    // Besides leaving out the client's rows, this return protects the fixed indexes below:
    // client[kStreet] needs a list of at least five entries.
    if (client.isEmpty()) return cells;
    const int kName = 2, kStreet = 4;  // positions in the requisites
    cells << DataCell{4, FloatToSqlText(amount), true} << DataCell{5, words(amount)}
          << DataCell{6, customer(client[kName])} << DataCell{7, QStringLiteral(" ")} << DataCell{9, client[kStreet]};
    AddClientRows(db, context.paymentClient, cells);
    return cells;
  }
  const bool invoice = context.invoiceIndex > 0;
  QString numbers = context.displayedNumber;
  RowSet order;
  if (invoice) {
    // The numbers of the invoice's orders, ";" between them; the first
    // line's order gives the other rows. An invoice without lines, or
    // whose first line's order is gone, leaves the data sheet as the
    // template has it.
    const RowSet lines = InvoiceLines(db, context.invoiceIndex);
    if (lines.isEmpty()) return {};
    DocumentStore store(db);
    QStringList parts;
    RowSet orders = store.InvoiceOrderNumbers(context.invoiceIndex);
    // Two orders numbered 125 and 126 give "125;126" in row 2, in place of the displayed number.
    for (orders.first(); !orders.eof(); orders.next()) parts << DocumentOrderNumber(orders, context.orderPrefix);
    numbers = parts.join(u';');
    // The same choice of order as in DescribedOrder, made from the lines already read. A missing
    // order is caught by the common check below.
    order = store.CashDocumentOrderOfServerId(pricedata::id_zakaz.in(lines));
  } else {
    order = DescribedOrder(db, context);
  }
  if (order.isEmpty()) return {};
  auto s = [&](const auto& column) { return variantToString(column.value(order)); };
  const double amount = invoice ? context.invoiceTotal : zakaz::allprice.value(order).toDouble();
  const DocumentBuyer buyer = BuyerOf(db, order);
  // The layout differs from the cash order's: the amount is in row 4 here and row 7 there, and row
  // 8 holds the contract date instead of the words. Moving a row means changing the template with
  // it.
  QList<DataCell> cells = {
      {1, s(zakaz::ndogovor)},
      {2, numbers},
      {3, s(zakaz::formopl)},
      {4, FloatToSqlText(amount), true},
      {5, words(amount)},
      {6, customer(s(zakaz::name))},
      // The columns' texts, as the cash order's: the delivery keeps its mounting hour.
      {7, FieldDateText(zakaz::datedost.value(order))},
      {8, FieldDateText(zakaz::datedogovor.value(order))},
      {9, s(zakaz::ulica)},
  };
  AddClientRows(db, zakaz::id_client.in(order), cells);
  AddBuyerRows(buyer, cells);
  return cells;
}

int CCashPrint::Print(Database& db, const CashDocumentContext& context, const DocumentServices& services) {
  const DocumentNames names =
      m_kind == CashDocument::CashOrder ? CashOrderNames(context.langIndex) : SalesReceiptNames(context.langIndex);
  // The cells come before the output path and the engine, so a database error or a missing payment
  // ends the call before the user is asked anything.
  const QList<DataCell> cells = m_kind == CashDocument::CashOrder ? CashOrderCells(db, context, services)
                                                                  : SalesReceiptCells(db, context, services);
  m_outputFile = OrderDocumentFile(context.dataFolder, names, DocumentFileName(context.displayedNumber), services);

  CreportGenerator engine(m_outputFile, names.templateFile, context.dataFolder, names.baseName, m_useExcel, services);
  SetOrderDocumentDialog(engine, services, DocumentText(services, kTextDocumentExists));
  // Sheets count from 0 and columns from 1, so this is column A of the second sheet. Literal keeps
  // a contract number such as "1/2" as text, while the amount goes in as a number the form can
  // calculate with. With no cells the loop queues nothing and Generate still makes the document.
  for (const DataCell& c : cells)
    engine.AddCell(1, c.row, 1, 0, c.number ? CreportGenerator::Number : CreportGenerator::Literal, c.text);
  engine.Generate();
  return engine.ResultCode;
}

}  // namespace vls::documents
