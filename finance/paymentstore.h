#pragma once
// Every statement the payments, the balances and the reconciliation read
// and write with: the payment rows (`opldata`) and what they settle of the
// invoices (`schetdata`), the sums the balances and the reconciliation act
// add up, and the clients' stored balances and the lists of the payments
// tab. Writes whose values are their own stay here as statements (a sum
// left computed from another column, a balance stored only where it
// differs); every other row is written through the typed columns
// (platform/schema/rowwrite.h) by the code that decides it. Every value is
// bound; an order of a list comes from the tab's fixed table. Failures
// throw vls::DatabaseError.
// Its statements are in finance/invoicestore.cpp with the subsystem's others.

#include "platform/rowset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace vls {
class Database;
}

namespace vls::finance {

// Whose money and over which days.
struct MoneyScope {
  std::optional<int> client;  // the client's id_server; none: every client
  bool period = false;        // from `from` through the whole of `to`
  QDate from, to;
};

class PaymentStore {
 public:
  explicit PaymentStore(vls::Database& db) : m_db(db) {}

  // ---- money received and its use
  // The client's unallocated money of a form that has its server key
  // (id_index, id_server, allprice, priceopl), oldest first.
  RowSet OpenIncoming(int formId, int client);
  // A live incoming row by its server key (allprice, priceopl, id_client).
  RowSet LiveIncoming(int incomingServerId);
  // The server key of a payment row; nothing when there is none.
  std::optional<int> ServerKeyOf(int rowIndex);
  // A settlement or refund row (id_opl, id_schet).
  RowSet OutgoingRow(int rowIndex);
  // The incoming row's used sum.
  void SetIncomingUsed(int incomingServerId, double used);
  // The invoices settled from an incoming row, each once.
  QList<int> InvoicesDrawnOn(int incomingServerId);
  // The sums of the live rows drawn on an incoming row or paying an
  // invoice (by their server keys): of every kind, and of the settlements
  // and refunds (kind 0) alone.
  double DrawnOn(int incomingServerId);
  double PaidTowards(int invoiceServerId);
  double SettledOn(bool incoming, int serverId);
  // The stored used sum of an incoming row, or paid sum of an invoice.
  double StoredPaid(bool incoming, int serverId);

  // ---- invoices as payments settle them
  // A live invoice as the payment command sees it (numschet, allprice,
  // priceopl, id_client); one not yet paid in full of the client (with
  // id_server); a return invoice (allprice, id_client).
  RowSet InvoiceToPay(int invoiceIndex);
  RowSet OpenInvoiceOf(int invoiceIndex, int client);
  RowSet ReturnInvoice(int invoiceIndex);
  // Whether the client has a live invoice that is unpaid or part-paid.
  bool HasOpenInvoices(int client);
  // The invoice paid in full on `day` (its whole total), or in part by
  // `part` more with `left` still due.
  void PayInvoiceInFull(int invoiceIndex, double day);
  void PayInvoicePart(int invoiceIndex, double part, double left, double day);
  // A return invoice posted: `total` more paid, nothing left, paid on `day`.
  void PostInvoiceReturn(int invoiceIndex, double total, double day);
  // The invoice (by server key) part-paid by `paid`, or unpaid again.
  void SetInvoicePartPaid(int invoiceServerId, double paid);
  void SetInvoiceUnpaid(int invoiceServerId);
  // The paid mark set by hand: the whole total paid on `day`.
  void MarkInvoicePaid(int invoiceIndex, double day);

  // ---- the figures of the balances and the act
  // The open remainder of the money received in advance, any date.
  double Prepayment(const MoneyScope& scope);
  // The money received by a manager (in a form too, where given), in one
  // form, and what is left of the money received unallocated.
  double ReceivedByManager(const MoneyScope& scope, int manager, std::optional<int> form);
  double ReceivedInForm(const MoneyScope& scope, int form);
  double Unallocated(const MoneyScope& scope);
  // The live invoices with their client's shown name ("nik"), company
  // ("clientname") and what is left to pay ("ost_sol"), ordered by `orderBy`
  // of the tab's fixed table; only those not paid in full with `unpaidOnly`.
  RowSet Invoices(const MoneyScope& scope, const QString& orderBy, bool unpaidOnly);
  // The money received (kinds 1 and 2) and applied or refunded (kind 0).
  RowSet Incoming(const MoneyScope& scope, const QString& orderBy);
  RowSet Outgoing(const MoneyScope& scope, const QString& orderBy);
  // The reconciliation act's money rows and invoices.
  RowSet ActMoney(const MoneyScope& scope);
  RowSet ActInvoices(const MoneyScope& scope);
  // The payment statement's money received and refunds, and invoices; the
  // money received on the whole day of `day`.
  RowSet StatementMoney(const MoneyScope& scope);
  RowSet StatementInvoices(const MoneyScope& scope);
  double ReceivedOnDay(const MoneyScope& scope, double day);

  // ---- clients
  // The stored balance of a client by its server key or its own key, where
  // it differs: an unchanged balance is no change of the client rows,
  // which every client list would reload for.
  void StoreBalance(int clientServerId, double balance);
  void StoreBalanceOfKey(const QVariant& clientKey, double balance);
  // The live clients with a server key (id_client, id_server), by server key.
  RowSet LiveClientKeys();
  // The payments tab's client list (see Balances::PaymentClients).
  RowSet PaymentClients(bool debtors);
  // The live clients outside group 4 by shown name (id_client, "shown").
  RowSet ClientsByShownName();
  // The shown name of the client with this server key; empty for none.
  QString ClientNik(int serverId);

 private:
  vls::Database& m_db;
};

}  // namespace vls::finance
