/*
 * Holds the SQL for payment rows, invoice payment state and client balances. The first part serves
 * single commands by key: it finds open money and invoices, sums what is drawn on them and writes
 * the paid columns. The second part answers reports over a MoneyScope, building the condition text
 * and its bound values side by side in a Where. No transaction is opened here, so a caller that
 * needs several statements to hold together must open one.
 */
#include "finance/paymentstore.h"

#include "catalog/clientname.h"
#include "finance/invoicestore.h"
#include "clients/clientmoneystore.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/records/opldata.h"

namespace opldata = vls::records::opldata;

namespace vls::finance {

namespace {

// Shared with the clients' code, so a change to the condition there also changes the received sums
// and the incoming list here.
const QString& kReceived = clients::kReceivedCondition;

// The conditions of a scope: live rows of its client (the columns named
// with `prefix`), then its period's whole days on `dateColumn` unless
// `inPeriod` is false.
struct Where {
  // Holds one ? for each entry of params, in the same order. Code that extends the text must
  // append its values at the same time.
  QString sql;
  QVariantList params;
};

// Without a client in the scope the condition covers the rows of every client.
Where ClientWhere(const MoneyScope& scope, const QString& prefix = QString()) {
  Where w{prefix + QStringLiteral("status=0"), {}};
  if (scope.client) {
    w.sql += QStringLiteral(" and ") + prefix + QStringLiteral("id_client=?");
    w.params << *scope.client;
  }
  return w;
}

// The end is exclusive at the day after `to`, so a value with a time part on the last day still
// counts. For days 100 to 102 the test is >=100 and <103.
void AddPeriod(Where& w, const MoneyScope& scope, const QString& dateColumn) {
  if (!scope.period) return;
  w.sql += QStringLiteral(" and %1>=? and %1<?").arg(dateColumn);
  w.params << vls::toDayNumber(scope.from) << vls::toDayNumber(scope.to) + 1;
}

// The prefix applies to the status and client columns only. `dateColumn` must already carry its
// own, as Invoices does with s.schetdate.
Where ScopeWhere(const MoneyScope& scope, const QString& dateColumn, bool inPeriod, const QString& prefix = QString()) {
  Where w = ClientWhere(scope, prefix);
  if (inPeriod) AddPeriod(w, scope, dateColumn);
  return w;
}

}  // namespace

// Gives the order in which earlier money is spent and refunded: oldest first, with id_index
// settling equal dates. A positive server key is required because allocations refer to the row by
// it.
RowSet PaymentStore::OpenIncoming(int formId, int client) {
  // A row downloaded without its date first on both backends, as SQLite sorts it.
  return m_db.query(QStringLiteral("select id_index,id_server,allprice,priceopl from opldata where id_formopl=? and "
                                   "status=0 and id_client=? and "
                                   "(typeopl=1 or typeopl=2) and (allprice-coalesce(priceopl,0))>0 and id_server>0 "
                                   "order by opldate nulls first,id_index"),
                    {formId, client});
}

// The kind test keeps allocation and refund rows from being used as a source of money.
RowSet PaymentStore::LiveIncoming(int incomingServerId) {
  return m_db.query(
      QStringLiteral("select allprice,priceopl,id_client from opldata where id_server=? and status=0 and typeopl<>0"),
      {incomingServerId});
}

// No value means the row does not exist, while 0 means it exists without a server key.
// DeleteIncoming treats the two differently.
std::optional<int> PaymentStore::ServerKeyOf(int rowIndex) {
  const RowSet row = m_db.query(QStringLiteral("select id_server from opldata where id_index=?"), {rowIndex});
  if (row.isEmpty()) return std::nullopt;
  return opldata::id_server.in(row);
}

// An incoming row's key gives an empty result, so DeleteOutgoing cannot delete incoming money by
// mistake.
RowSet PaymentStore::OutgoingRow(int rowIndex) {
  return m_db.query(QStringLiteral("select id_opl,id_schet from opldata where id_index=? and typeopl=0"), {rowIndex});
}

// Replaces the used sum instead of adding to it, so callers pass the full total.
void PaymentStore::SetIncomingUsed(int incomingServerId, double used) {
  m_db.exec(QStringLiteral("update opldata set canupdate=1,priceopl=? where id_server=? and typeopl<>0"),
            {used, incomingServerId});
}

// Status is not tested, so invoices of rows already marked deleted are listed too. Refunds
// contribute the key 0, which the caller must skip. With distinct, an invoice paid twice from one
// row is repaired once.
QList<int> PaymentStore::InvoicesDrawnOn(int incomingServerId) {
  const RowSet drawn = m_db.query(QStringLiteral("select distinct id_schet from opldata where id_opl=? and typeopl=0"),
                                  {incomingServerId});
  QList<int> invoices;
  for (int i = 0; i < drawn.recordCount(); ++i) invoices << vls::variantToInt(opldata::id_schet.valueAt(drawn, i));
  return invoices;
}

// Sums live rows by id_opl whatever their kind, while SettledOn also requires kind 0.
double PaymentStore::DrawnOn(int incomingServerId) {
  return vls::variantToDouble(
      m_db.scalar(QStringLiteral("select sum(allprice) from opldata where status=0 and id_opl=?"), {incomingServerId}));
}

// The same sum by invoice, again without a test of the kind.
double PaymentStore::PaidTowards(int invoiceServerId) {
  return vls::variantToDouble(m_db.scalar(
      QStringLiteral("select sum(allprice) from opldata where status=0 and id_schet=?"), {invoiceServerId}));
}

// `incoming` chooses the key column: true sums what was drawn on an incoming row, false what was
// paid towards an invoice. Refunds carry id_schet 0, so they count in the first sum and not in an
// invoice's.
double PaymentStore::SettledOn(bool incoming, int serverId) {
  return vls::variantToDouble(m_db.scalar(
      incoming ? QStringLiteral("select sum(allprice) from opldata where typeopl=0 and status=0 and id_opl=?")
               : QStringLiteral("select sum(allprice) from opldata where typeopl=0 and status=0 and "
                                "id_schet=?"),
      {serverId}));
}

// The aggregate gives a single value even when several rows share the server key.
double PaymentStore::StoredPaid(bool incoming, int serverId) {
  return vls::variantToDouble(m_db.scalar(incoming
                                              ? QStringLiteral("select max(priceopl) from opldata where id_server=?")
                                              : QStringLiteral("select max(priceopl) from schetdata where id_server=?"),
                                          {serverId}));
}

// The payment state is not tested, so invoices already paid are returned as well. They add nothing
// to the amount due when priceopl equals allprice.
RowSet PaymentStore::InvoiceToPay(int invoiceIndex) {
  return m_db.query(
      QStringLiteral("select numschet,allprice,priceopl,id_client from schetdata where id_index=? and status=0"),
      {invoiceIndex});
}

// The null test is needed because in SQL null<>1 is not true, and an invoice without a state would
// otherwise drop out.
RowSet PaymentStore::OpenInvoiceOf(int invoiceIndex, int client) {
  return m_db.query(
      QStringLiteral("select id_server,numschet,allprice,priceopl,id_client from schetdata where id_index=? and "
                     "status=0 and (stateopl is null or stateopl<>1) and id_client=?"),
      {invoiceIndex, client});
}

RowSet PaymentStore::ReturnInvoice(int invoiceIndex) {
  return m_db.query(QStringLiteral("select allprice,id_client from schetdata where id_index=? and status=0"),
                    {invoiceIndex});
}

bool PaymentStore::HasOpenInvoices(int client) {
  return vls::variantToInt(m_db.scalar(QStringLiteral("select count(*) from schetdata where status=0 and "
                                                      "(stateopl=0 or stateopl=2) and id_client=?"),
                                       {client})) > 0;
}

// Copies allprice instead of adding the payment, so a rounding difference accepted by the caller
// does not remain as an open amount.
void PaymentStore::PayInvoiceInFull(int invoiceIndex, double day) {
  m_db.exec(QStringLiteral("update schetdata set canupdate=1,priceopl=allprice,priceost=0,stateopl=1,dateopl=? "
                           "where id_index=?"),
            {day, invoiceIndex});
}

// Adds to what was paid before, with null counting as 0. For an invoice of 1000 with 200 paid, a
// part of 300 and a `left` of 500 give a paid sum of 500. The caller works out `left` from the sum
// before this update.
void PaymentStore::PayInvoicePart(int invoiceIndex, double part, double left, double day) {
  m_db.exec(QStringLiteral("update schetdata set canupdate=1,priceopl=coalesce(priceopl,0)+?,priceost=?,"
                           "stateopl=2,dateopl=? where id_index=?"),
            {part, left, day, invoiceIndex});
}

// `total` keeps its negative sign, so the paid sum moves down to meet the negative invoice total.
void PaymentStore::PostInvoiceReturn(int invoiceIndex, double total, double day) {
  m_db.exec(QStringLiteral("update schetdata set canupdate=1,priceopl=coalesce(priceopl,0)+?,priceost=0,stateopl=1,"
                           "dateopl=? where id_index=?"),
            {total, day, invoiceIndex});
}

// Sets the paid sum to the given total, unlike PayInvoicePart, which adds. It finds the invoice by
// server key and leaves dateopl alone.
void PaymentStore::SetInvoicePartPaid(int invoiceServerId, double paid) {
  m_db.exec(QStringLiteral("update schetdata set canupdate=1,stateopl=2,priceost=allprice-?,priceopl=? where "
                           "id_server=?"),
            {paid, paid, invoiceServerId});
}

// Makes the whole total open again and removes the payment date.
void PaymentStore::SetInvoiceUnpaid(int invoiceServerId) {
  m_db.exec(QStringLiteral("update schetdata set canupdate=1,priceost=allprice,priceopl=0,stateopl=0,dateopl=null "
                           "where id_server=?"),
            {invoiceServerId});
}

// Leaves priceost null where PayInvoiceInFull writes 0. No payment row stands behind this mark.
void PaymentStore::MarkInvoicePaid(int invoiceIndex, double day) {
  m_db.exec(QStringLiteral("update schetdata set canupdate=1,priceost=null,priceopl=allprice,stateopl=1,dateopl=? "
                           "where id_index=?"),
            {day, invoiceIndex});
}

namespace {

// The sum of `expression` over the live opldata rows of the scope that
// meet `extra`.
double OplSum(vls::Database& db, const QString& expression, const QString& extra, const MoneyScope& scope,
              bool inPeriod, const QVariantList& extraParams = {}) {
  // The scope's conditions come first in the text, so its values must also precede those of
  // `extra` in the final list.
  const Where w = ScopeWhere(scope, QStringLiteral("opldate"), inPeriod);
  QString sql = QStringLiteral("select sum(%1) from opldata where %2").arg(expression, w.sql);
  if (!extra.isEmpty()) sql += QStringLiteral(" and ") + extra;
  return vls::variantToDouble(db.scalar(sql, w.params + extraParams));
}

}  // namespace

// Passes false for the period, because money still unused counts whenever it came in. Testing each
// row for a positive rest keeps an overdrawn row from reducing the others: rests of 300 and -50
// give 300.
double PaymentStore::Prepayment(const MoneyScope& scope) {
  return OplSum(m_db, QStringLiteral("allprice-coalesce(priceopl,0)"),
                QStringLiteral("typeopl=1 and allprice-coalesce(priceopl,0)>0"), scope, false);
}

// The form's placeholder and value are added together after the manager's, which keeps the two
// lists in the same order.
double PaymentStore::ReceivedByManager(const MoneyScope& scope, int manager, std::optional<int> form) {
  QString extra = kReceived + QStringLiteral(" and id_man=?");
  QVariantList params{manager};
  if (form) {
    extra += QStringLiteral(" and id_formopl=?");
    params << *form;
  }
  return OplSum(m_db, QStringLiteral("allprice"), extra, scope, true, params);
}

double PaymentStore::ReceivedInForm(const MoneyScope& scope, int form) {
  return OplSum(m_db, QStringLiteral("allprice"), kReceived + QStringLiteral(" and id_formopl=?"), scope, true, {form});
}

// Unlike Prepayment this keeps to the period and has no test for a positive rest, so overdrawn
// rows lower the sum.
double PaymentStore::Unallocated(const MoneyScope& scope) {
  return OplSum(m_db, QStringLiteral("allprice-coalesce(priceopl,0)"), kReceived, scope, true);
}

// `orderBy` follows "s." in the text, so it must name a column of schetdata and not an alias such
// as nik. The id_index after it gives rows with equal values a fixed order. The join text has to
// bring its own spaces, as it stands directly between "s" and "where".
RowSet PaymentStore::Invoices(const MoneyScope& scope, const QString& orderBy, bool unpaidOnly) {
  const Where w = ScopeWhere(scope, QStringLiteral("s.schetdate"), true, QStringLiteral("s."));
  // "Клиент" shows the client by its display name, "Компания" its company.
  QString sql = QStringLiteral(
                    "select s.id_index,s.numschet,s.schetdate,s.allprice,s.id_client,s.stateopl,s.dateopl,s.priceost,"
                    "s.priceopl,s.id_server,%1 as nik,c.company as clientname,"
                    "s.allprice-coalesce(s.priceopl,0) as ost_sol "
                    "from schetdata s%2where ")
                    .arg(catalog::ClientDisplayNameSql(QStringLiteral("c.")),
                         ListedClientJoin(QStringLiteral("s.id_client"), true)) +
                w.sql;
  if (unpaidOnly) sql += QStringLiteral(" and not (s.stateopl=1)");
  return m_db.query(sql + QStringLiteral(" order by s.") + orderBy + QStringLiteral(",s.id_index"), w.params);
}

// `orderBy` goes into the text as it is, so it must be a column of opldata.
RowSet PaymentStore::Incoming(const MoneyScope& scope, const QString& orderBy) {
  const Where w = ScopeWhere(scope, QStringLiteral("opldate"), true);
  return m_db.query(QStringLiteral("select id_index,id_client,opldate,allprice,status,prim,prim2,id_server,id_opl,"
                                   "priceopl,id_formopl,id_man from opldata where ") +
                        w.sql + QStringLiteral(" and ") + kReceived + QStringLiteral(" order by ") + orderBy +
                        QStringLiteral(",id_index"),
                    w.params);
}

// Kind 0 takes in both allocations to invoices and refunds. They differ by id_schet, which is 0
// for a refund.
RowSet PaymentStore::Outgoing(const MoneyScope& scope, const QString& orderBy) {
  const Where w = ScopeWhere(scope, QStringLiteral("opldate"), true);
  return m_db.query(QStringLiteral("select id_index,id_client,opldate,allprice,status,prim,prim2,id_server,id_opl,"
                                   "id_schet,id_formopl,id_man from opldata where ") +
                        w.sql + QStringLiteral(" and typeopl=0 order by ") + orderBy + QStringLiteral(",id_index"),
                    w.params);
}

// Returns incoming and outgoing rows together, with typeopl to tell them apart. No order is set,
// so a caller that needs one must sort.
RowSet PaymentStore::ActMoney(const MoneyScope& scope) {
  const Where w = ScopeWhere(scope, QStringLiteral("opldate"), true);
  return m_db.query(
      QStringLiteral("select prim,prim2,formopl,id_formopl,allprice,opldate,typeopl,id_schet from opldata where ") +
          w.sql,
      w.params);
}

// id_server is selected so that these invoices can be matched with id_schet in the rows of
// ActMoney.
RowSet PaymentStore::ActInvoices(const MoneyScope& scope) {
  const Where w = ScopeWhere(scope, QStringLiteral("schetdate"), true);
  return m_db.query(QStringLiteral("select numschet,allprice,schetdate,id_server from schetdata where ") + w.sql,
                    w.params);
}

// Allocations are left out because they only move money already listed as received. If 1000 came
// in, 600 went to an invoice and 100 was refunded, the rows are 1000 and 100.
RowSet PaymentStore::StatementMoney(const MoneyScope& scope) {
  Where w = ClientWhere(scope);
  // The outer brackets are needed: "and" binds tighter than "or", and without them the client and
  // period conditions would not cover every kind.
  w.sql += QStringLiteral(" and (typeopl=1 or typeopl=2 or (typeopl=0 and id_schet=0))");
  AddPeriod(w, scope, QStringLiteral("opldate"));
  return m_db.query(
      QStringLiteral("select id_index,opldate,allprice,typeopl,id_schet,prim from opldata where ") + w.sql, w.params);
}

RowSet PaymentStore::StatementInvoices(const MoneyScope& scope) {
  const Where w = ScopeWhere(scope, QStringLiteral("schetdate"), true);
  return m_db.query(QStringLiteral("select id_index,schetdate,allprice,numschet from schetdata where ") + w.sql,
                    w.params);
}

// Takes the client from the scope and ignores its period, using the one day given instead. The
// half-open range includes values with a time part.
double PaymentStore::ReceivedOnDay(const MoneyScope& scope, double day) {
  const Where w = ClientWhere(scope);
  return vls::variantToDouble(
      m_db.scalar(QStringLiteral("select sum(allprice) from opldata where ") + w.sql +
                      QStringLiteral(" and (typeopl=1 or typeopl=2) and opldate>=? and opldate<?"),
                  w.params + QVariantList{day, day + 1}));
}

// Touches a row only if the balance differs. The null test is separate because a comparison with
// null is never true, and a first balance would not be stored.
void PaymentStore::StoreBalance(int clientServerId, double balance) {
  m_db.exec(QStringLiteral("update client set balance=? where id_server=? and (balance is null or balance<>?)"),
            {balance, clientServerId, balance});
}

// The same write by id_client instead of the server key, which client rows can share.
void PaymentStore::StoreBalanceOfKey(const QVariant& clientKey, double balance) {
  m_db.exec(QStringLiteral("update client set balance=? where id_client=? and (balance is null or balance<>?)"),
            {balance, clientKey, balance});
}

// Leaves out server key 0 but keeps negative ones, which belong to clients still waiting for their
// server number.
RowSet PaymentStore::LiveClientKeys() {
  return m_db.query(
      QStringLiteral("select id_client,id_server from client where status=0 and id_server<>0 order by id_server"));
}

// Clients of groups 4 and 7 and of type 1 are left out, while those with a null group or type
// stay. Debtors are clients with a balance below -0.01, so a null balance or a debt of a cent does
// not list them.
RowSet PaymentStore::PaymentClients(bool debtors) {
  const QString shown = catalog::ClientDisplayNameSql();
  const QString select =
      QStringLiteral(
          "select id_client,id_server,nik,name,company,saldo,balance,%1 as shown from client where status=0 "
          "and (id_clgroup is null or id_clgroup not in (4,7)) and (typeclient is null or "
          "typeclient<>1)")
          .arg(shown);
  return m_db.query(debtors ? select + QStringLiteral(" and balance<-0.01 order by id_server")
                            : select + QStringLiteral(" order by %1,id_client").arg(shown));
}

// Excludes group 4 alone, so this list is wider than that of PaymentClients. The name expression
// serves as both column and sort key, with id_client settling equal names.
RowSet PaymentStore::ClientsByShownName() {
  return m_db.query(QStringLiteral("select id_client,%1 as shown from client where status=0 and "
                                   "(id_clgroup is null or id_clgroup<>4) order by %1,id_client")
                        .arg(catalog::ClientDisplayNameSql()));
}

// Several client rows can share one server key, and the order by id_client keeps the choice among
// them steady.
QString PaymentStore::ClientNik(int serverId) {
  return variantToString(m_db.scalar(
      QStringLiteral("select %1 from client where id_server=? order by id_client").arg(catalog::ClientDisplayNameSql()),
      {serverId}));
}

}  // namespace vls::finance
