/*
 * Creates, changes and retires invoices, keeping three places in step: the invoice in schetdata,
 * its order lines in pricedata, and the invoice number noted on the orders themselves. Methods
 * that write to several of them do so in one transaction. Nothing is deleted here: status 1
 * retires an invoice or a line, and canupdate marks a row as changed. When lines are added or
 * removed, ContentsBuilder works out the invoice again and its total is stored in allprice.
 */
#include "finance/invoicerecords.h"

#include "catalog/clientname.h"
#include "files/ordernumbertext.h"
#include "finance/invoicestore.h"
#include "orders/store/orderstore.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/records/client.h"
#include "platform/records/zakaz.h"
#include "platform/transaction.h"
#include "platform/records/pricedata.h"
#include "platform/records/schetdata.h"
#include "platform/schema/rowwrite.h"

namespace vls::finance {

namespace pricedata = vls::records::pricedata;
namespace schetdata = vls::records::schetdata;
namespace zakaz = vls::records::zakaz;
using vls::records::Holds;
using vls::records::Set;

InvoiceRecords::InvoiceRecords(vls::Database& db, FinanceSession session) : m_db(db), m_session(session) {}

std::optional<vls::RowSet> InvoiceRecords::List(const InvoiceListFilter& filter) {
  return InvoiceStore(m_db).List(filter.searchText, filter.searchKind, filter.from, filter.to);
}

QString InvoiceRecords::ListedBuyer(const vls::RowSet& rows, int row) {
  namespace client = vls::records::client;
  return catalog::ClientBuyerName(vls::variantToString(kListedNik.valueAt(rows, row)),
                                  vls::variantToString(client::name.valueAt(rows, row)),
                                  vls::variantToString(client::company.valueAt(rows, row)));
}

// The number is drawn inside the transaction that inserts the row, so the raised counter and the
// invoice using it are committed together. Without counters the number is stored as null and the
// invoice is still created.
int InvoiceRecords::NewInvoice(const QDate& today) {
  vls::Transaction tx(m_db);
  const QString number = TakeCounterNumber(m_db, vls::orders::SdparamCounter::InvoiceNumber);
  // The server key starts as 0 because the row's own key is known only after the insert; the
  // update below then copies it where the session allows that.
  const int key = int(vls::records::Insert(
      m_db, {Set(schetdata::id_server, 0), Set(schetdata::canupdate, false),
             Set(schetdata::numschet, NullIfEmpty(number)), Set(schetdata::schetdate, vls::toDayNumber(today)),
             Set(schetdata::status, 0), Set(schetdata::priceopl, 0.0), Set(schetdata::id_man, m_session.userId),
             Set(schetdata::id_group, m_session.userGroup), Set(schetdata::priceost, 0.0)}));
  // Its own key is its server key at once.
  if (m_session.AssignsOwnKeys())
    vls::records::Update(m_db, schetdata::id_index, key, {Set(schetdata::id_server, key)});
  tx.commit();
  return key;
}

// The invoice, its orders' number and its lines change together, so no order keeps the number of a
// retired invoice.
void InvoiceRecords::DeleteInvoice(int invoiceIndex) {
  vls::Transaction tx(m_db);
  vls::records::Update(m_db, schetdata::id_index, invoiceIndex,
                       {Set(schetdata::status, 1), Set(schetdata::canupdate, true)});
  vls::orders::OrderStore(m_db).SetInvoiceNumberOfInvoiceOrders(invoiceIndex, TextOrNull(QString()));
  // Limited to live lines: those removed earlier have status 1 already and are not marked as
  // changed again.
  vls::records::Update(m_db, pricedata::schindex, invoiceIndex,
                       {Set(pricedata::status, 1), Set(pricedata::canupdate, 1)}, Holds(pricedata::status, 0));
  tx.commit();
}

void InvoiceRecords::ChangeClient(int invoiceIndex, int clientServerId) {
  // Marked changed: a new client must reach the other workstations too.
  vls::records::Update(m_db, schetdata::id_index, invoiceIndex,
                       {Set(schetdata::id_client, clientServerId), Set(schetdata::canupdate, true)});
}

// Opens no transaction of its own; AddOrders calls it inside one. A false result means the order
// is billed already and nothing was written, so it is not an error and the caller just leaves it
// out of its count.
bool InvoiceRecords::AddOrder(int orderServerId, int invoiceIndex, const QString& number, int invoiceServerId) {
  if (InvoiceStore(m_db).OrderBilled(orderServerId)) return false;
  // The line refers to its invoice twice: schindex holds the local key and id_schet the server
  // key.
  vls::records::Insert(
      m_db, {Set(pricedata::id_zakaz, orderServerId), Set(pricedata::schindex, invoiceIndex),
             Set(pricedata::id_schet, invoiceServerId), Set(pricedata::status, 0), Set(pricedata::canupdate, 0)});
  vls::orders::OrderStore(m_db).SetInvoiceNumberByServerId(orderServerId, TextOrNull(number));
  return true;
}

// Returns how many orders were really added, child orders included. The total and state are
// written even if that is 0, as long as the invoice exists.
int InvoiceRecords::AddOrders(int invoiceIndex, const QList<int>& orderServerIds, int parentServerId, int orderClient,
                              ContentsBuilder& contents) {
  vls::Transaction tx(m_db);
  const vls::RowSet invoice = InvoiceStore(m_db).Invoice(invoiceIndex);
  if (invoice.isEmpty()) {
    tx.commit();  // nothing written: a caller's transaction goes on
    return 0;
  }
  const QString number = schetdata::numschet.in(invoice);
  const int invoiceServer = schetdata::id_server.in(invoice);
  int added = 0;
  bool stopped = false;
  for (int order : orderServerIds) {
    // A key below 1 ends the list but does not undo it. With 12, 15, 0, 18 the orders 12 and 15
    // are tried, 18 is not, and the child orders are skipped too; what was added is still totalled
    // and committed.
    if (order < 1) {
      stopped = true;
      break;
    }
    if (AddOrder(order, invoiceIndex, number, invoiceServer)) ++added;
  }
  // Brings in the orders under the parent, after the chosen ones. One that is billed already,
  // perhaps because it was chosen by itself, is refused by AddOrder and not counted twice.
  if (!stopped && parentServerId > 0 && invoiceServer > 0) {
    for (const int child : InvoiceStore(m_db).ChildOrderServerIds(parentServerId))
      if (AddOrder(child, invoiceIndex, number, invoiceServer)) ++added;
  }
  // Must follow the inserts: the builder is given just the invoice's key, so it finds the new
  // lines only if they are written by now.
  const double total = Cents(contents.Invoice(invoiceIndex, number, QDateTime()).total);
  // An invoice without a client takes the order's; one whose order has no
  // client in the base either still gets its total and its unpaid state, so
  // it can be paid once its client is chosen ("...").
  records::Assignments<schetdata::Table> sets;
  // The client goes into the list only when it is to change, so one chosen earlier is not
  // overwritten.
  if (schetdata::id_client.in(invoice) == 0 && orderClient != 0) sets.push_back(Set(schetdata::id_client, orderClient));
  sets.push_back(Set(schetdata::stateopl, 0));
  sets.push_back(Set(schetdata::allprice, total));
  sets.push_back(Set(schetdata::canupdate, true));
  vls::records::Update(m_db, schetdata::id_index, invoiceIndex, sets);
  tx.commit();
  return added;
}

// Invoice lines hold server keys, so the local order keys are translated first. The rule of
// AddOrders that a key below 1 ends the list applies to the translated keys.
int InvoiceRecords::AddChosenOrders(int invoiceIndex, const QList<int>& orderKeys, int parentServerId, int orderClient,
                                    ContentsBuilder& contents) {
  return AddOrders(invoiceIndex, InvoiceStore(m_db).OrderServerIds(orderKeys), parentServerId, orderClient, contents);
}

bool InvoiceRecords::RemoveLine(int lineIndex, ContentsBuilder& contents) {
  vls::Transaction tx(m_db);
  // Only a live line is found, so removing the same line twice gives false the second time and
  // leaves the total alone.
  const vls::RowSet line = InvoiceStore(m_db).LiveLine(lineIndex);
  if (line.isEmpty()) {
    tx.commit();  // nothing written: a caller's transaction goes on
    return false;
  }
  const int invoiceIndex = pricedata::schindex.in(line);
  // The line is retired before the contents are built again; in the other order the total would
  // still include it.
  vls::records::Update(m_db, pricedata::id_index, lineIndex, {Set(pricedata::status, 1), Set(pricedata::canupdate, 1)});
  if (pricedata::id_zakaz.in(line) > 0)
    vls::orders::OrderStore(m_db).SetInvoiceNumberByServerId(pricedata::id_zakaz.in(line), TextOrNull(QString()));
  // The stored total follows the lines left, so a payment never bills a removed order.
  const double total = Cents(contents.Invoice(invoiceIndex, QString(), QDateTime()).total);
  vls::records::Update(m_db, schetdata::id_index, invoiceIndex,
                       {Set(schetdata::allprice, total), Set(schetdata::canupdate, true)});
  tx.commit();
  return true;
}

// Stores the fields as they are given: the total is rounded but not worked out again from the
// lines. The number goes to the invoice and to its orders in one transaction, so the two cannot
// differ. The paid state in stateopl is not written here.
void InvoiceRecords::Accept(int invoiceIndex, const InvoiceFields& fields) {
  vls::Transaction tx(m_db);
  // The paid date only with "оплачен" chosen.
  vls::records::Update(
      m_db, schetdata::id_index, invoiceIndex,
      {Set(schetdata::canupdate, true), Set(schetdata::allprice, Cents(fields.total)),
       Set(schetdata::numschet, NullIfEmpty(fields.number)), Set(schetdata::schetdate, vls::toDayNumber(fields.date)),
       fields.paid ? Set(schetdata::dateopl, vls::toDayNumber(fields.paidDate))
                   : Set(schetdata::dateopl, std::nullopt)});
  // The live lines are marked as changed along with their invoice.
  vls::records::Update(m_db, pricedata::schindex, invoiceIndex, {Set(pricedata::canupdate, 1)},
                       Holds(pricedata::status, 0));
  vls::orders::OrderStore(m_db).SetInvoiceNumberOfInvoiceOrders(invoiceIndex, TextOrNull(fields.number));
  tx.commit();
}

// Copies what is stored on the invoice to its orders, so changes to the invoice must be saved
// first. A missing invoice writes nothing.
void InvoiceRecords::Ready(int invoiceIndex, bool withPaidState) {
  const vls::RowSet invoice = InvoiceStore(m_db).NumberAndState(invoiceIndex);
  if (invoice.isEmpty()) return;
  vls::orders::OrderStore(m_db).SetInvoiceOfInvoiceOrders(
      invoiceIndex, TextOrNull(schetdata::numschet.in(invoice)),
      withPaidState ? std::optional<int>(schetdata::stateopl.in(invoice)) : std::nullopt);
}

// Gives 0 for an order without a server key and spares the query.
int InvoiceRecords::InvoiceOfOrder(int orderServerId) {
  if (orderServerId < 1) return 0;
  return InvoiceStore(m_db).InvoiceOfOrder(orderServerId);
}

// Gives one pair of number and price for each line, in the order of the lines.
QList<QStringList> InvoiceRecords::OrdersOf(int invoiceIndex, const QString& multiPrefix, const QString& currency) {
  InvoiceStore store(m_db);
  const vls::RowSet lines = store.Lines(invoiceIndex);
  QList<QStringList> out;
  for (int i = 0; i < lines.recordCount(); ++i) {
    const vls::RowSet order = store.BilledOrder(vls::variantToInt(pricedata::id_zakaz.valueAt(lines, i)));
    if (order.isEmpty()) {
      // An order that cannot be read still takes its place with two empty texts, so entry i of the
      // result belongs to line i.
      out << QStringList{QString(), QString()};
      continue;
    }
    const QString number =
        vls::files::OrderLabel(variantToInt(zakaz::fmultfakt.value(order)) != 0 ? multiPrefix : QString(),
                               zakaz::nik.in(order), zakaz::numzaks.in(order), zakaz::dvers.in(order));
    out << QStringList{number, vls::FloatToSqlText(zakaz::allprice.in(order)) + currency};
  }
  return out;
}

}  // namespace vls::finance
