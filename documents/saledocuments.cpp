/*
 * Collects the values of an act, a warranty or a contract from one order and hands them to the
 * sheet engine as a column of cells. Print chooses the names, has SaleDocumentRows read the order
 * and the client, queues a cell for each row and generates the file. A value's place in the list
 * is its row in the sheet, so adding or moving one shifts those after it.
 */
#include "documents/saledocuments.h"

#include "documents/creportgenerator.h"
#include "documents/documentstore.h"
#include "documents/orderbuyer.h"
#include "documents/russianwords.h"
#include "platform/numtext.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"

#include <QDir>

#include <cmath>

namespace vls::documents {

namespace zakaz = vls::records::zakaz;

namespace {

// Counted from 1, so it is rows[6], the FloatToSqlText amount; the constant has to follow if a row
// is put before it.
constexpr int kAmountRow = 7;

}  // namespace

// Index 0 gives the Russian names, and every other index the English ones.
DocumentNames SaleDocumentNames(SaleDocument kind, int langIndex) {
  const bool ru = langIndex == 0;
  switch (kind) {
    case SaleDocument::Act:
      return ru ? DocumentNames{QStringLiteral("акт_сдачи_приемки"), QStringLiteral("акт_сдачи_приемки.xlsx"),
                                QStringLiteral("акт_сдачи_приемки")}
                : DocumentNames{QStringLiteral("act_acceptance"), QStringLiteral("act_acceptance.xlsx"),
                                QStringLiteral("act_acceptance")};
    case SaleDocument::Warranty:
      return ru ? DocumentNames{QStringLiteral("гарантии"), QStringLiteral("гарантия.xlsx"), QStringLiteral("гарантия")}
                : DocumentNames{QStringLiteral("warranty"), QStringLiteral("warranty.xlsx"),
                                QStringLiteral("warranty")};
    case SaleDocument::Contract:
      return ru ? DocumentNames{QStringLiteral("договора"), QStringLiteral("договор.xlsx"), QStringLiteral("договор")}
                : DocumentNames{QStringLiteral("contracts"), QStringLiteral("contract.xlsx"),
                                QStringLiteral("contract")};
  }
  return {};
}

QStringList SaleDocumentRows(Database& db, SaleDocument kind, const SaleDocumentContext& context,
                             const DocumentServices& services, DocumentBuyer* buyer) {
  const bool invoice = context.invoiceIndex > 0;
  // An invoice is described through its first order, and context.orderId is not read then.
  const int orderId = invoice ? InvoiceFirstOrder(db, context.invoiceIndex, services) : context.orderId;
  const RowSet order = DocumentStore(db).OrderRequisites(orderId);
  // Returns before `buyer` is touched, so the caller's value stays as it was.
  if (order.isEmpty()) return {};
  auto s = [&](const auto& column) { return variantToString(column.value(order)); };
  auto date = [&](const auto& column) { return FieldDateText(column.value(order)); };
  // The invoice's own total, or the order's (null reads as 0).
  const double amount = invoice ? context.invoiceTotal : zakaz::allprice.value(order).toDouble();
  const QString number = invoice ? DocumentOrderNumber(order, context.orderPrefix) : context.displayedNumber;
  QStringList rows = {number,
                      s(zakaz::proizvnum),
                      s(zakaz::ndogovor),
                      date(zakaz::datedogovor),
                      s(zakaz::name),
                      s(zakaz::ulica),
                      FloatToSqlText(amount),
                      u'(' + AmountInWords(amount, services.KopeckCurrency(), services.kopeckWord) + u')'};
  if (kind == SaleDocument::Act) {
    // Kopecks to the even neighbour on an exact half (0.125 gives 0.12).
    const double hundredths = std::nearbyint(amount * 100.0) / 100.0;
    // Four more rows for the act, 9 to 12, where the other kinds add one; the client's requisites
    // therefore start at row 13 here and at row 10 there.
    rows << s(zakaz::tel) << context.textureText + QStringLiteral(" / ") + context.colorText
         << u'(' + QString::number(amount, 'f', 2) + u')' +
                AmountInWords(hundredths, services.KopeckCurrency(), services.kopeckWord)
         << s(zakaz::name) + u',' + s(zakaz::ulica);
  } else {
    rows << date(zakaz::datedost);
  }
  rows << ClientRequisites(db, zakaz::id_client.in(order));
  if (buyer)
    *buyer = OrderBuyer(db, zakaz::id_client.in(order),
                        {s(zakaz::name), s(zakaz::company), s(zakaz::gorod), s(zakaz::ulica)});
  return rows;
}

int CSalePrint::Print(Database& db, const SaleDocumentContext& context, const DocumentServices& services) {
  const DocumentNames names = SaleDocumentNames(m_kind, context.langIndex);
  // An invoice without an order is refused before anything is made.
  DocumentBuyer buyer;
  const QStringList rows = SaleDocumentRows(db, m_kind, context, services, &buyer);
  // The file is named by the displayed number even for an invoice, whose row 1 shows the order's
  // own number.
  m_outputFile = OrderDocumentFile(context.dataFolder, names, DocumentFileName(context.displayedNumber), services);

  CreportGenerator engine(m_outputFile, names.templateFile, context.dataFolder, names.baseName, m_useExcel, services);
  SetOrderDocumentDialog(engine, services, DocumentText(services, kTextDocumentExists));
  // Only the amount goes in as a number; the other rows are literal text even when they look like
  // numbers.
  for (int i = 0; i < rows.size(); ++i)
    engine.AddCell(1, i + 1, 1, 0, i + 1 == kAmountRow ? CreportGenerator::Number : CreportGenerator::Literal, rows[i]);
  // Without an order there are neither cells nor a buyer, but Generate still runs and its code is
  // returned.
  if (!rows.isEmpty()) engine.QueueBuyer(buyer);
  engine.Generate();
  return engine.ResultCode;
}

}  // namespace vls::documents
