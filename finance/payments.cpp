/*
 * Records client money in opldata and keeps the paid sums of invoices and the payment state of
 * their orders in step with it. PayInvoices spends earlier incoming rows first and then a new one,
 * both through Distribute, which writes one allocation row for each invoice it pays. Allocations
 * and refunds name their incoming row in id_opl and the invoice in id_schet, both by server key,
 * so rows without such a key cannot be linked. Used sums are recounted from live rows, so a row
 * must be written or marked deleted before the recount.
 */
#include "finance/payments.h"

#include "finance/paymentstore.h"
#include "orders/store/orderstore.h"
#include "platform/daynumber.h"
#include "platform/transaction.h"
#include "platform/records/schetdata.h"
#include "platform/records/opldata.h"
#include "platform/schema/rowwrite.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace schetdata = vls::records::schetdata;
namespace opldata = vls::records::opldata;
using vls::records::Holds;
using vls::records::Set;

namespace vls::finance {

namespace {

// Amounts up to this size count as nothing, so the rounding error of a floating-point subtraction
// neither keeps an invoice open nor raises a question.
constexpr double kTiny = 0.001;

// What row i still holds. The row set must have been read with both allprice and priceopl.
double Remainder(const vls::RowSet& rows, int i) {
  return opldata::allprice.valueAt(rows, i).toDouble() - opldata::priceopl.valueAt(rows, i).toDouble();
}

}  // namespace

PaymentBook::PaymentBook(vls::Database& db, FinanceSession session, QString billsText, QString returnText)
    : m_db(db), m_session(session), m_billsText(std::move(billsText)), m_returnText(std::move(returnText)) {}

// Invoices that are gone or deleted are skipped, so the lists of the result can be shorter than
// the input. Return invoices lower the sum: 1000 with 300 paid and a return of -200 give due 700 -
// 200 = 500 and returnInvoices 1.
InvoiceChoice PaymentBook::Examine(const QList<int>& invoiceIndexes) {
  InvoiceChoice choice;
  for (int index : invoiceIndexes) {
    const vls::RowSet inv = PaymentStore(m_db).InvoiceToPay(index);
    if (inv.isEmpty()) continue;
    const int client = schetdata::id_client.in(inv);
    // The first invoice found sets the client, and later ones are compared with it. This must run
    // before the append below, which ends the empty state.
    if (choice.invoices.isEmpty())
      choice.client = client;
    else if (client != choice.client)
      choice.mixedClients = true;
    choice.invoices.append(index);
    choice.numbers.append(schetdata::numschet.in(inv));
    const double total = schetdata::allprice.in(inv);
    if (total < 0) ++choice.returnInvoices;
    choice.due += total - schetdata::priceopl.in(inv);
  }
  return choice;
}

double PaymentBook::PrepaymentAvailable(int client, int formId) {
  const vls::RowSet rows = PaymentStore(m_db).OpenIncoming(formId, client);
  double sum = 0;
  for (int i = 0; i < rows.recordCount(); ++i) sum += Remainder(rows, i);
  return sum;
}

bool PaymentBook::HasOpenInvoices(int client) { return PaymentStore(m_db).HasOpenInvoices(client); }

// Compares what is left after the prepayment with the typed amount. With 1000 due, typing 1500
// gives 0.67 and MoreThanDue, 1200 gives 0.83 and no question, and 900 gives 1.11 and LessThanDue.
// With 300 of prepayment, typing 700 leaves exactly 700, so nothing is asked.
PaymentQuestion PaymentBook::QuestionFor(double due, double typed, double prepayment) {
  if (typed > due) prepayment = 0;
  // The prepayment is held between 0 and due, so a negative one adds nothing and a large one
  // leaves 0.
  const double left = due - std::min(std::max(prepayment, 0.0), due);
  // This also keeps the division below away from a typed amount of zero.
  if (left <= kTiny || typed <= kTiny) return PaymentQuestion::None;
  const double r = left / typed;
  if (r < 0.7) return PaymentQuestion::MoreThanDue;
  if (r > 1.0001) return PaymentQuestion::LessThanDue;
  return PaymentQuestion::None;
}

// Callers pass id_server 0. The row's own key is known only after the insert, so the server key
// follows in a second update, and without AssignsOwnKeys it stays 0.
int PaymentBook::InsertRow(const vls::records::Assignments<opldata::Table>& values) {
  const int key = int(vls::records::Insert(m_db, values));
  // The row's own key is its server key at once.
  if (m_session.AssignsOwnKeys())
    vls::records::Update(m_db, opldata::id_index, key,
                         {Set(opldata::id_server, key), Set(opldata::canupdate, !m_session.OwnKeyServer())});
  return key;
}

// Writes the sum anew instead of adding to it, so it can be repeated without counting a row twice.
// Call it after the kind-0 rows have changed.
void PaymentBook::RecountUsed(int incomingServerId) {
  PaymentStore store(m_db);
  store.SetIncomingUsed(incomingServerId, Cents(store.SettledOn(true, incomingServerId)));
}

// `state` uses the invoice's own values: 1 for paid in full, 2 for part-paid.
void PaymentBook::MarkOrders(int invoiceIndex, int state, const PaymentEntry& entry) {
  vls::orders::OrderStore(m_db).SetInvoiceOrdersPayment(invoiceIndex, state, vls::toDayNumber(entry.day),
                                                        TextOrNull(entry.formName));
}

// Pays the invoices in the given order until the money runs out. With 1000 to spend on invoices
// owing 600 and 700, the first is paid in full, the second gets 400 and keeps 300 open, and the
// result is 1000.
double PaymentBook::Distribute(int incomingServerId, double amount, const QList<int>& invoiceIndexes,
                               const PaymentEntry& entry) {
  vls::Transaction tx(m_db);
  // Never more than the incoming row still holds.
  PaymentStore store(m_db);
  const vls::RowSet incoming = store.LiveIncoming(incomingServerId);
  if (incoming.isEmpty()) return 0;
  double x = std::min(amount, Remainder(incoming, 0));
  const int client = opldata::id_client.in(incoming);
  const double day = vls::toDayNumber(entry.day);
  double used = 0;
  for (int index : invoiceIndexes) {
    // Past a part payment nothing is left; a remainder too small for a part
    // payment still pays an invoice it covers in full.
    if (x <= 0) break;
    // The invoice must belong to the client of the incoming row, so in a mixed choice the other
    // clients' invoices are passed over.
    const vls::RowSet inv = store.OpenInvoiceOf(index, client);
    // The allocation row names the invoice by its server key, so an invoice without one cannot be
    // paid here.
    if (inv.isEmpty() || schetdata::id_server.in(inv) <= 0) continue;
    const double due = schetdata::allprice.in(inv)-schetdata::priceopl.in(inv);
    if (due <= kTiny) continue;
    // The tolerance lets money that falls short by a rounding error still close the invoice.
    const bool full = due < x + kTiny;
    if (!full && x <= 0.01) continue;
    const double part = Cents(full ? due : x);
    if (full)
      store.PayInvoiceInFull(index, day);
    else
      store.PayInvoicePart(index, part, Cents(due - part), day);
    // The allocation: kind 0, drawn on the incoming row by id_opl and tied to the invoice by
    // id_schet. DeleteIncoming and DeleteOutgoing find their way back through these two keys.
    InsertRow({Set(opldata::id_server, 0), Set(opldata::id_client, client), Set(opldata::allprice, part),
               Set(opldata::id_formopl, entry.formId), Set(opldata::opldate, day),
               Set(opldata::prim, m_billsText + QStringLiteral(": ") + schetdata::numschet.in(inv)),
               Set(opldata::prim2, NullIfEmpty(entry.note)), Set(opldata::status, 0), Set(opldata::canupdate, true),
               Set(opldata::typeopl, 0), Set(opldata::id_opl, incomingServerId),
               Set(opldata::id_schet, schetdata::id_server.in(inv)), Set(opldata::id_man, m_session.userId),
               Set(opldata::id_group, m_session.userGroup)});
    MarkOrders(index, full ? 1 : 2, entry);
    used += part;
    x -= part;
    if (!full) break;
  }
  // Runs after the loop because it sums the allocation rows just inserted.
  RecountUsed(incomingServerId);
  tx.commit();
  return used;
}

// Suppose 1000 is due, 300 lies in earlier rows and 700 is typed. The prepayment covers 300, due
// falls to 700, and a new incoming row of 700 pays the rest.
PaymentBook::PayResult PaymentBook::PayInvoices(const InvoiceChoice& choice, const PaymentEntry& entry,
                                                bool usePrepayment) {
  PayResult result;
  vls::Transaction tx(m_db);
  double due = choice.due;
  // The same rule as in QuestionFor: a typed amount above what is due leaves the prepayment
  // untouched.
  if (usePrepayment && entry.amount <= due) {
    const vls::RowSet rows = PaymentStore(m_db).OpenIncoming(entry.formId, choice.client);
    for (int i = 0; i < rows.recordCount(); ++i) {
      const double got = Distribute(vls::variantToInt(opldata::id_server.valueAt(rows, i)), Remainder(rows, i),
                                    choice.invoices, entry);
      // A row that pays nothing ends the search through the earlier money.
      if (got == 0) break;
      result.fromPrepayment += got;
    }
    if (result.fromPrepayment > kTiny) due -= result.fromPrepayment;
  }
  if (due > kTiny && entry.amount > kTiny && !m_session.AssignsOwnKeys()) {
    result.noServerKey = true;
  } else if (due > kTiny && entry.amount > kTiny) {
    // The row holds the whole typed amount even if the invoices need less. What Distribute leaves
    // unused remains on it and counts as prepayment later.
    result.incomingRow =
        InsertRow({Set(opldata::id_server, 0), Set(opldata::id_client, choice.client),
                   Set(opldata::allprice, Cents(entry.amount)), Set(opldata::id_formopl, entry.formId),
                   Set(opldata::opldate, vls::toDayNumber(entry.day)), Set(opldata::prim, NullIfEmpty(entry.note)),
                   Set(opldata::status, 0), Set(opldata::canupdate, true), Set(opldata::typeopl, 1),
                   Set(opldata::id_man, m_session.userId), Set(opldata::id_group, m_session.userGroup),
                   Set(opldata::priceopl, 0.0), Set(opldata::prim2, NullIfEmpty(entry.note))});
    // Distribute looks the row up by server key, so the key InsertRow has just assigned is read
    // back first.
    const int serverId = PaymentStore(m_db).ServerKeyOf(result.incomingRow).value_or(0);
    if (serverId > 0) result.allocated = Distribute(serverId, Cents(entry.amount), choice.invoices, entry);
  }
  tx.commit();
  return result;
}

// A total of -500 gives an incoming row of 500 with nothing used, so the client can spend it or
// have it refunded. The invoice's paid sum takes the signed -500, which brings its open amount to
// 0.
int PaymentBook::PostReturnInvoice(int invoiceIndex, const QDate& today, int cashFormId) {
  vls::Transaction tx(m_db);
  PaymentStore store(m_db);
  const vls::RowSet inv = store.ReturnInvoice(invoiceIndex);
  if (inv.isEmpty()) return 0;
  const double total = Cents(schetdata::allprice.in(inv));
  const double day = vls::toDayNumber(today);
  const int row = InsertRow(
      {Set(opldata::id_server, 0), Set(opldata::canupdate, true), Set(opldata::id_client, schetdata::id_client.in(inv)),
       Set(opldata::allprice, std::fabs(total)), Set(opldata::id_formopl, cashFormId), Set(opldata::opldate, day),
       Set(opldata::prim, m_returnText), Set(opldata::status, 0), Set(opldata::typeopl, 1), Set(opldata::priceopl, 0.0),
       Set(opldata::id_opl, 0), Set(opldata::id_man, m_session.userId), Set(opldata::id_group, m_session.userGroup)});
  store.PostInvoiceReturn(invoiceIndex, total, day);
  tx.commit();
  return row;
}

// In a session that does not number its own rows the new row keeps server key 0, and
// PrepaymentAvailable does not count it until it has a positive one.
int PaymentBook::AddPrepayment(int client, const PaymentEntry& entry, const QString& note) {
  if (entry.amount <= 0 || client == 0) return 0;
  vls::Transaction tx(m_db);
  const int row =
      InsertRow({Set(opldata::id_server, 0), Set(opldata::canupdate, true), Set(opldata::id_client, client),
                 Set(opldata::allprice, entry.amount), Set(opldata::id_formopl, entry.formId),
                 Set(opldata::opldate, vls::toDayNumber(entry.day)), Set(opldata::prim, NullIfEmpty(note)),
                 Set(opldata::status, 0), Set(opldata::typeopl, 1), Set(opldata::priceopl, 0.0),
                 Set(opldata::id_opl, 0), Set(opldata::id_man, m_session.userId),
                 Set(opldata::id_group, m_session.userGroup), Set(opldata::prim2, NullIfEmpty(entry.note))});
  tx.commit();
  return row;
}

// The sign of the amount does not matter. Asking for 500 from rows holding 300 and 400 writes
// refunds of 300 and 200. If the rows hold less than asked, the result is the smaller sum.
double PaymentBook::Refund(int client, const PaymentEntry& entry) {
  const double asked = std::fabs(entry.amount);
  if (asked <= 0 || client == 0) return 0;
  vls::Transaction tx(m_db);
  const vls::RowSet rows = PaymentStore(m_db).OpenIncoming(entry.formId, client);
  double left = asked;
  double refunded = 0;
  for (int i = 0; i < rows.recordCount() && left > 0.01; ++i) {
    const double r = Remainder(rows, i);
    const double part = Cents(std::min(r, left));
    const int incoming = vls::variantToInt(opldata::id_server.valueAt(rows, i));
    // id_schet 0 tells a refund from an allocation, and StatementMoney picks refunds by it.
    InsertRow({Set(opldata::canupdate, true), Set(opldata::id_client, client), Set(opldata::allprice, part),
               Set(opldata::id_formopl, entry.formId), Set(opldata::opldate, vls::toDayNumber(entry.day)),
               Set(opldata::prim, m_returnText), Set(opldata::prim2, NullIfEmpty(entry.note)), Set(opldata::status, 0),
               Set(opldata::typeopl, 0), Set(opldata::id_opl, incoming), Set(opldata::id_schet, 0),
               Set(opldata::id_man, m_session.userId), Set(opldata::id_group, m_session.userGroup),
               Set(opldata::id_server, 0)});
    RecountUsed(incoming);
    refunded += part;
    left -= part;
  }
  tx.commit();
  return refunded;
}

// Sets the invoice from its remaining live allocations. If 300 of 1000 is still covered it becomes
// part-paid with 700 open, and with nothing left it becomes unpaid. Key 0, which refund rows
// carry, is ignored.
void PaymentBook::RepairInvoice(int invoiceServerId) {
  if (invoiceServerId == 0) return;
  PaymentStore store(m_db);
  const double paid = store.SettledOn(false, invoiceServerId);
  if (paid > 0)
    store.SetInvoicePartPaid(invoiceServerId, paid);
  else
    store.SetInvoiceUnpaid(invoiceServerId);
}

// Rows are marked with status 1 and stay in the table. A row without a positive server key has
// nothing drawn on it, so marking the row itself is enough.
void PaymentBook::DeleteIncoming(int rowIndex) {
  vls::Transaction tx(m_db);
  PaymentStore store(m_db);
  const std::optional<int> key = store.ServerKeyOf(rowIndex);
  if (!key) return;
  vls::records::Update(m_db, opldata::id_index, rowIndex, {Set(opldata::canupdate, true), Set(opldata::status, 1)});
  const int serverId = *key;
  if (serverId > 0) {
    const QList<int> drawn = store.InvoicesDrawnOn(serverId);
    // The kind condition limits the mark to allocations and refunds drawn on this row.
    vls::records::Update(m_db, opldata::id_opl, serverId, {Set(opldata::canupdate, true), Set(opldata::status, 1)},
                         Holds(opldata::typeopl, 0));
    // Must follow the update above, since the repair sums rows with status 0.
    for (const int invoice : drawn) RepairInvoice(invoice);
  }
  tx.commit();
}

void PaymentBook::DeleteOutgoing(int rowIndex) {
  vls::Transaction tx(m_db);
  const vls::RowSet row = PaymentStore(m_db).OutgoingRow(rowIndex);
  if (row.isEmpty()) return;
  vls::records::Update(m_db, opldata::id_index, rowIndex, {Set(opldata::status, 1), Set(opldata::canupdate, true)});
  // id_opl above 0 means the row was drawn on an incoming one. The recount gives that money back,
  // and for a refund the invoice repair does nothing.
  if (opldata::id_opl.in(row) > 0) {
    RecountUsed(opldata::id_opl.in(row));
    RepairInvoice(opldata::id_schet.in(row));
  }
  tx.commit();
}

void PaymentBook::SetPaidMark(int invoiceIndex, bool paid, const QDate& today) {
  vls::Transaction tx(m_db);
  if (paid) {
    PaymentStore(m_db).MarkInvoicePaid(invoiceIndex, vls::toDayNumber(today));
    vls::orders::OrderStore(m_db).SetInvoiceOrdersPaid(invoiceIndex);
  } else {
    // Clearing the mark resets the paid sum, open sum, state and date together, then the orders'
    // payment marks.
    vls::records::Update(
        m_db, schetdata::id_index, invoiceIndex,
        {Set(schetdata::canupdate, true), Set(schetdata::priceopl, 0.0), Set(schetdata::priceost, std::nullopt),
         Set(schetdata::stateopl, 0), Set(schetdata::dateopl, std::nullopt)});
    vls::orders::OrderStore(m_db).ClearInvoiceOrdersPayment(invoiceIndex);
  }
  tx.commit();
}

// Corrects priceopl alone. The state, open sum and date of an invoice stay as they were.
int PaymentBook::ReconcileSums(const QList<int>& incomingServerIds, const QList<int>& invoiceServerIds) {
  vls::Transaction tx(m_db);
  int corrected = 0;
  PaymentStore store(m_db);
  auto reconcile = [&](bool incoming, int id) {
    if (id <= 0) return;
    const double sum = Cents(store.SettledOn(incoming, id));
    // Both sums pass through Cents before the exact comparison, and equal ones are left unwritten
    // and unmarked.
    const double stored = Cents(store.StoredPaid(incoming, id));
    if (sum == stored) return;
    if (incoming)
      vls::records::Update(m_db, opldata::id_server, id, {Set(opldata::canupdate, true), Set(opldata::priceopl, sum)});
    else
      vls::records::Update(m_db, schetdata::id_server, id,
                           {Set(schetdata::canupdate, true), Set(schetdata::priceopl, sum)});
    ++corrected;
  };
  for (int id : incomingServerIds) reconcile(true, id);
  for (int id : invoiceServerIds) reconcile(false, id);
  tx.commit();
  return corrected;
}

// Writes the sum without comparing it first. The state and open amount of the invoice do not
// change.
void PaymentBook::RecountInvoicePaid(int invoiceServerId) {
  if (invoiceServerId <= 0) return;
  const double sum = PaymentStore(m_db).PaidTowards(invoiceServerId);
  vls::records::Update(m_db, schetdata::id_server, invoiceServerId,
                       {Set(schetdata::canupdate, true), Set(schetdata::priceopl, Cents(sum))});
}

void PaymentBook::RecountIncomingUsed(int incomingServerId) {
  if (incomingServerId <= 0) return;
  PaymentStore store(m_db);
  store.SetIncomingUsed(incomingServerId, Cents(store.DrawnOn(incomingServerId)));
}

}  // namespace vls::finance
