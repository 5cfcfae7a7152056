/*
 * Holds the SQL with which invoices, payments and shipping specifications are read and updated,
 * one store class for each, with results handed back as row sets or plain values. No method opens
 * a transaction, so a caller that combines several updates has to wrap them itself. Two kinds of
 * key run through the queries: lines point to their invoice or specification by its id_index
 * (schindex), while links to orders, clients, invoices and incoming payments hold the other row's
 * id_server. Both are plain ints, so a mixed-up key compiles and finds a wrong row or none. The
 * payment queries build their conditions from a MoneyScope through the small Where helpers, and
 * the lists share one client join.
 */
#include "finance/invoicestore.h"

#include "catalog/clientname.h"
#include "clients/clientmoneystore.h"
#include "finance/paymentstore.h"
#include "finance/shippingstore.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/records/opldata.h"
#include "platform/records/zakaz.h"

namespace vls::finance {

namespace zakaz = vls::records::zakaz;

// The min() subquery settles on one client row, so several live rows with the same id_server can't
// repeat a list row, and the left join keeps a row whose client isn't found. `clientKey` goes into
// the SQL as text, so it must be a column expression such as s.id_client. The blanks at both ends
// matter: callers put "where" directly after the result.
QString ListedClientJoin(const QString& clientKey, bool ordinaryOnly) {
  return QStringLiteral(
             " left join client c on c.id_client=(select min(k.id_client) from client k where k.id_server=%1 and "
             "k.id_server<>0 and k.status=0%2) ")
      .arg(clientKey, ordinaryOnly ? QStringLiteral(" and (k.typeclient is null or k.typeclient<>1)") : QString());
}

// Asks whether sdparam has a row at all; the counter values in it aren't looked at.
bool InvoiceStore::HasNumberCounters() {
  return vls::variantToInt(m_db.scalar(QStringLiteral("select count(*) from sdparam"))) > 0;
}

std::optional<RowSet> InvoiceStore::List(const QString& search, int searchKind, std::optional<QDate> from,
                                         std::optional<QDate> to) {
  // "nik" is the client as every list shows it (nick, else name, else
  // company); "name" his full name, for the buyer's name. An invoice booked
  // to the dealer's own client row (a networked dealer's orders are), or to
  // a row that names no one, is named by its orders' own copy of the
  // client's fields (no full name: the nick holds the order's name).
  const QString ownCustomer = QStringLiteral("(s.id_client=%1 or %2='')")
                                  .arg(catalog::DealersOwnClient)
                                  .arg(catalog::ClientDisplayNameSql(QStringLiteral("c.")));
  // A template for one column of the orders: min() reduces the live lines to a single value, so an
  // invoice with orders for "Boris" and "Anna" shows "Anna". Blank values are turned into null by
  // the expressions put in for %1, and min() skips nulls, so a blank can't win.
  const QString ordersCopy = QStringLiteral(
      "(select min(%1) from pricedata p inner join zakaz z on z.id_server=p.id_zakaz where p.schindex=s.id_index and "
      "p.status=0)");
  // All five texts go in with one arg() call, which doesn't scan the inserted SQL for placeholders
  // again. No blank stands between %5 and "where" because the join text brings its own.
  QString sql = QStringLiteral(
                    "select s.id_index,s.id_server,s.numschet,s.schetdate,s.allprice,s.id_client,s.stateopl,s.dateopl,"
                    "s.testprice,case when %2 then %3 else %1 end as nik,case when %2 then '' else c.name end as name,"
                    "case when %2 then %4 else c.company end as company from schetdata s%5where s.status=0")
                    .arg(catalog::ClientDisplayNameSql(QStringLiteral("c.")), ownCustomer,
                         // The order's nick is the dealer's: its customer is its name, else its company.
                         ordersCopy.arg(QStringLiteral("coalesce(nullif(trim(z.name),''),nullif(trim(z.company),''))")),
                         ordersCopy.arg(QStringLiteral("nullif(trim(z.company),'')")),
                         ListedClientJoin(QStringLiteral("s.id_client"), true));
  QVariantList params;
  // A search text replaces the period: the dates count only when the text is empty, and then
  // `searchKind` isn't looked at.
  if (!search.isEmpty()) {
    switch (searchKind) {
      case 0:
        sql += QStringLiteral(" and s.numschet like ?");
        break;
      case 1:
        sql += QStringLiteral(" and s.id_client in (select id_server from client where status=0 and %1 like ?)")
                   .arg(catalog::ClientDisplayNameSql());
        break;
      case 2:
        sql += QStringLiteral(" and s.id_client in (select id_server from client where status=0 and company like ?)");
        break;
      // An unknown kind leaves before the database is asked, so the caller can tell "no search
      // made" from a search that found nothing.
      default:
        return std::nullopt;
    }
    // Matches from the start of the field: "12" finds "12" and "125" but not "312". The three
    // kinds each add exactly one placeholder, which this value fills.
    params << search + QLatin1Char('%');
  } else {
    if (from) {
      sql += QStringLiteral(" and s.schetdate>=?");
      params << vls::toDayNumber(*from);
    }
    // The last day counts whole: for day number 45000 the bound is "<45001", so an invoice stored
    // with a time of day, 45000.75, is still in.
    if (to) {
      sql += QStringLiteral(" and s.schetdate<?");
      params << vls::toDayNumber(*to) + 1;
    }
  }
  // Newest first; an invoice downloaded without its date last on both
  // backends, as SQLite sorts it.
  return m_db.query(sql + QStringLiteral(" order by s.schetdate desc nulls last,s.numschet desc,s.id_index desc"),
                    params);
}

// Status isn't tested, so an invoice already marked deleted is returned as well.
RowSet InvoiceStore::Invoice(int invoiceIndex) {
  return m_db.query(QStringLiteral("select id_index,id_server,numschet,schetdate,id_client from schetdata where "
                                   "id_index=?"),
                    {invoiceIndex});
}

RowSet InvoiceStore::NumberAndState(int invoiceIndex) {
  return m_db.query(QStringLiteral("select numschet,stateopl from schetdata where id_index=?"), {invoiceIndex});
}

// Both the line and its invoice must be live. Should several invoices hold the order, the highest
// id_index wins; max() also makes the query give one row, holding null, when there is none.
int InvoiceStore::InvoiceOfOrder(int orderServerId) {
  return vls::variantToInt(m_db.scalar(
      QStringLiteral("select max(p.schindex) from pricedata p inner join schetdata s on s.id_index=p.schindex "
                     "where p.status=0 and s.status=0 and p.id_zakaz=?"),
      {orderServerId}));
}

// Looks at the line alone, unlike InvoiceOfOrder: a live line counts whatever the state of its
// invoice. Deleting an invoice therefore has to mark its lines too, or their orders still count as
// billed.
bool InvoiceStore::OrderBilled(int orderServerId) {
  return vls::variantToInt(m_db.scalar(QStringLiteral("select count(*) from pricedata where status=0 and id_zakaz=?"),
                                       {orderServerId})) > 0;
}

RowSet InvoiceStore::Lines(int invoiceIndex) {
  return m_db.query(QStringLiteral("select id_index,id_zakaz from pricedata where status=0 and schindex=? "
                                   "order by id_index"),
                    {invoiceIndex});
}

// `schindex` tells the caller which invoice to recompute after a removal. A line already marked
// deleted gives an empty set, so removing it twice can be noticed.
RowSet InvoiceStore::LiveLine(int lineIndex) {
  return m_db.query(QStringLiteral("select id_zakaz,schindex from pricedata where id_index=? and status=0"),
                    {lineIndex});
}

// Children without a positive id_server are left out here, since lines refer to orders by that key
// and adding stops at the first value below 1.
QList<int> InvoiceStore::ChildOrderServerIds(int parent) {
  const RowSet children = m_db.query(
      QStringLiteral("select id_server from zakaz where status=0 and parent=? and id_server>0 order by id_zakaz"),
      {parent});
  QList<int> ids;
  for (int i = 0; i < children.recordCount(); ++i) ids << vls::variantToInt(zakaz::id_server.valueAt(children, i));
  return ids;
}

// The order is read whatever its status. Sorting by id_zakaz fixes which row comes first if more
// than one has this id_server.
RowSet InvoiceStore::BilledOrder(int orderServerId) {
  return m_db.query(
      QStringLiteral("select fmultfakt,nik,numzaks,dvers,allprice from zakaz where id_server=? order by id_zakaz"),
      {orderServerId});
}

// Takes the id_server but also returns id_zakaz, the key DocumentPositions needs for the same
// order. Status is returned instead of filtered, so the caller has to look at it.
RowSet InvoiceStore::DocumentOrder(int orderServerId) {
  return m_db.query(QStringLiteral("select id_server,fmultfakt,nik,numzak,dvers,id_zakaz,allprice,status,pform,pusad,"
                                   "splen,sopl,numzaks,zakulica from zakaz where id_server=?"),
                    {orderServerId});
}

// `orderId` is zakaz.id_zakaz, not the id_server that invoice lines hold.
RowSet InvoiceStore::DocumentPositions(int orderId, bool withHarpoon) {
  QString sql = QStringLiteral(
      "select sopl,id_spec,Lprezerv,typecomp,sprice,id_compnm,id_col,id_fakt,id_index,id_comp,id_sclad,"
      "Lisp,Lspisan,status from speccomp where id_zakaz=? and (status=0 or status=3)");
  // A position whose id_spec is null goes too, because in SQL null<>2 isn't true. The condition
  // must be added before the "order by" below.
  if (!withHarpoon) sql += QStringLiteral(" and id_spec<>2");
  sql += QStringLiteral(" order by typecomp,id_spec,id_index");
  return m_db.query(sql, {orderId});
}

// Positions of every status come back, with the status among the columns, so the caller decides
// which to reprice.
RowSet InvoiceStore::PositionsToReprice(int orderId) {
  return m_db.query(QStringLiteral("select id_index,typecomp,id_fakt,id_compnm,id_comp,status from speccomp where "
                                   "id_zakaz=? order by id_spec,id_index"),
                    {orderId});
}

// Gives one entry per key in the order of the keys, repeated keys included, so the result lines up
// with `orderKeys` by position.
QList<int> InvoiceStore::OrderServerIds(const QList<int>& orderKeys) {
  QList<int> ids;
  for (const int key : orderKeys)
    ids << vls::variantToInt(m_db.scalar(QStringLiteral("select id_server from zakaz where id_zakaz=?"), {key}));
  return ids;
}

}  // namespace vls::finance

namespace opldata = vls::records::opldata;

namespace vls::finance {

namespace {

// Taken from clients instead of being spelled out again, so the received sums and the incoming
// list here pick rows by the same rule as the code there that uses it.
const QString& kReceived = clients::kReceivedCondition;

// The conditions of a scope: live rows of its client (the columns named
// with `prefix`), then its period's whole days on `dateColumn` unless
// `inPeriod` is false.
struct Where {
  // Each "?" in `sql` takes the next value of `params`, so whatever adds a placeholder must add
  // its value at the same moment and in the same order.
  QString sql;
  QVariantList params;
};

// The status test is there in any case, so callers can append " and ..." without checking for an
// empty condition. With prefix "s." and client 7 the result is "s.status=0 and s.id_client=?" with
// 7 as its value; a scope without a client covers all of them.
Where ClientWhere(const MoneyScope& scope, const QString& prefix = QString()) {
  Where w{prefix + QStringLiteral("status=0"), {}};
  if (scope.client) {
    w.sql += QStringLiteral(" and ") + prefix + QStringLiteral("id_client=?");
    w.params << *scope.client;
  }
  return w;
}

// Both end days count whole: day numbers 45000 to 45002 are bound as 45000 and 45003, which covers
// three days. A scope without a period leaves the condition as it is.
void AddPeriod(Where& w, const MoneyScope& scope, const QString& dateColumn) {
  if (!scope.period) return;
  w.sql += QStringLiteral(" and %1>=? and %1<?").arg(dateColumn);
  w.params << vls::toDayNumber(scope.from) << vls::toDayNumber(scope.to) + 1;
}

// `prefix` reaches the status and client columns but not `dateColumn`, which must come already
// qualified, as Invoices passes "s.schetdate".
Where ScopeWhere(const MoneyScope& scope, const QString& dateColumn, bool inPeriod, const QString& prefix = QString()) {
  Where w = ClientWhere(scope, prefix);
  if (inPeriod) AddPeriod(w, scope, dateColumn);
  return w;
}

}  // namespace

// Finds incoming payments with money left, oldest first. A null priceopl counts as nothing used:
// 100 with null has 100 left and is listed, 100 with 100 used is not. Rows need a positive
// id_server because outgoing rows name the payment they draw on by that key, in id_opl.
RowSet PaymentStore::OpenIncoming(int formId, int client) {
  // A row downloaded without its date first on both backends, as SQLite sorts it.
  return m_db.query(QStringLiteral("select id_index,id_server,allprice,priceopl from opldata where id_formopl=? and "
                                   "status=0 and id_client=? and "
                                   "(typeopl=1 or typeopl=2) and (allprice-coalesce(priceopl,0))>0 and id_server>0 "
                                   "order by opldate nulls first,id_index"),
                    {formId, client});
}

RowSet PaymentStore::LiveIncoming(int incomingServerId) {
  return m_db.query(
      QStringLiteral("select allprice,priceopl,id_client from opldata where id_server=? and status=0 and typeopl<>0"),
      {incomingServerId});
}

// Empty means there is no such row, which differs from a row whose id_server is 0. Deleted rows
// are found too.
std::optional<int> PaymentStore::ServerKeyOf(int rowIndex) {
  const RowSet row = m_db.query(QStringLiteral("select id_server from opldata where id_index=?"), {rowIndex});
  if (row.isEmpty()) return std::nullopt;
  return opldata::id_server.in(row);
}

// Gives the two server keys an outgoing payment ties together, the incoming payment and the
// invoice. Status isn't tested, so they can still be read after the row was marked deleted.
RowSet PaymentStore::OutgoingRow(int rowIndex) {
  return m_db.query(QStringLiteral("select id_opl,id_schet from opldata where id_index=? and typeopl=0"), {rowIndex});
}

// Stores the whole used amount, not an addition, so a repeated call does no harm; the caller has
// to sum up first. The typeopl test keeps an outgoing row with the same id_server unchanged.
void PaymentStore::SetIncomingUsed(int incomingServerId, double used) {
  m_db.exec(QStringLiteral("update opldata set canupdate=1,priceopl=? where id_server=? and typeopl<>0"),
            {used, incomingServerId});
}

// Invoices of deleted outgoing rows are included, and so is 0 when a row drawn on this payment
// belongs to no invoice.
QList<int> PaymentStore::InvoicesDrawnOn(int incomingServerId) {
  const RowSet drawn = m_db.query(QStringLiteral("select distinct id_schet from opldata where id_opl=? and typeopl=0"),
                                  {incomingServerId});
  QList<int> invoices;
  for (int i = 0; i < drawn.recordCount(); ++i) invoices << vls::variantToInt(opldata::id_schet.valueAt(drawn, i));
  return invoices;
}

// Sums every live row that names this payment, whatever its typeopl; SettledOn restricts the same
// sum to outgoing rows.
double PaymentStore::DrawnOn(int incomingServerId) {
  return vls::variantToDouble(
      m_db.scalar(QStringLiteral("select sum(allprice) from opldata where status=0 and id_opl=?"), {incomingServerId}));
}

double PaymentStore::PaidTowards(int invoiceServerId) {
  return vls::variantToDouble(m_db.scalar(
      QStringLiteral("select sum(allprice) from opldata where status=0 and id_schet=?"), {invoiceServerId}));
}

// The flag chooses the link column: id_opl for what was drawn from an incoming payment, id_schet
// for what was paid towards an invoice. `serverId` must be of the matching kind.
double PaymentStore::SettledOn(bool incoming, int serverId) {
  return vls::variantToDouble(m_db.scalar(
      incoming ? QStringLiteral("select sum(allprice) from opldata where typeopl=0 and status=0 and id_opl=?")
               : QStringLiteral("select sum(allprice) from opldata where typeopl=0 and status=0 and "
                                "id_schet=?"),
      {serverId}));
}

// The amount as stored on the row itself, where SettledOn adds it up from the outgoing rows;
// comparing the two shows whether the stored figure is up to date.
double PaymentStore::StoredPaid(bool incoming, int serverId) {
  return vls::variantToDouble(m_db.scalar(incoming
                                              ? QStringLiteral("select max(priceopl) from opldata where id_server=?")
                                              : QStringLiteral("select max(priceopl) from schetdata where id_server=?"),
                                          {serverId}));
}

RowSet PaymentStore::InvoiceToPay(int invoiceIndex) {
  return m_db.query(
      QStringLiteral("select numschet,allprice,priceopl,id_client from schetdata where id_index=? and status=0"),
      {invoiceIndex});
}

// A null stateopl counts as open, which "<>1" alone would not give, since comparing null is never
// true. An invoice of another client gives an empty set.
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

// States 0 and 2 are those that SetInvoiceUnpaid and SetInvoicePartPaid store.
bool PaymentStore::HasOpenInvoices(int client) {
  return vls::variantToInt(m_db.scalar(QStringLiteral("select count(*) from schetdata where status=0 and "
                                                      "(stateopl=0 or stateopl=2) and id_client=?"),
                                       {client})) > 0;
}

// The paid sum is copied from the row's own allprice, so the invoice closes at its stored total
// even if the caller read an older one.
void PaymentStore::PayInvoiceInFull(int invoiceIndex, double day) {
  m_db.exec(QStringLiteral("update schetdata set canupdate=1,priceopl=allprice,priceost=0,stateopl=1,dateopl=? "
                           "where id_index=?"),
            {day, invoiceIndex});
}

// Adds to what was paid before, so it must run once per payment. `left` is stored as given and has
// to fit: with a total of 1000 and 300 paid, a part of 200 needs `left` 500, giving 500 paid and
// 500 open.
void PaymentStore::PayInvoicePart(int invoiceIndex, double part, double left, double day) {
  m_db.exec(QStringLiteral("update schetdata set canupdate=1,priceopl=coalesce(priceopl,0)+?,priceost=?,"
                           "stateopl=2,dateopl=? where id_index=?"),
            {part, left, day, invoiceIndex});
}

// The invoice is closed with nothing left to pay whatever `total` is; the amount is added to
// priceopl without being compared with allprice.
void PaymentStore::PostInvoiceReturn(int invoiceIndex, double total, double day) {
  m_db.exec(QStringLiteral("update schetdata set canupdate=1,priceopl=coalesce(priceopl,0)+?,priceost=0,stateopl=1,"
                           "dateopl=? where id_index=?"),
            {total, day, invoiceIndex});
}

// Sets the paid amount outright instead of adding, and works out the rest from the stored total:
// 400 paid of 1000 leaves 600. The key here is the id_server, and dateopl keeps its value.
void PaymentStore::SetInvoicePartPaid(int invoiceServerId, double paid) {
  m_db.exec(QStringLiteral("update schetdata set canupdate=1,stateopl=2,priceost=allprice-?,priceopl=? where "
                           "id_server=?"),
            {paid, paid, invoiceServerId});
}

void PaymentStore::SetInvoiceUnpaid(int invoiceServerId) {
  m_db.exec(QStringLiteral("update schetdata set canupdate=1,priceost=allprice,priceopl=0,stateopl=0,dateopl=null "
                           "where id_server=?"),
            {invoiceServerId});
}

// Differs from PayInvoiceInFull in leaving priceost null instead of 0, so code that reads priceost
// must be ready for null on a paid invoice.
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
  const Where w = ScopeWhere(scope, QStringLiteral("opldate"), inPeriod);
  QString sql = QStringLiteral("select sum(%1) from opldata where %2").arg(expression, w.sql);
  if (!extra.isEmpty()) sql += QStringLiteral(" and ") + extra;
  // The scope's values come before the extra ones because its condition stands first in the text;
  // `expression` must not hold a placeholder, as it would come before both.
  return vls::variantToDouble(db.scalar(sql, w.params + extraParams));
}

}  // namespace

// The period is ignored on purpose of the `false` argument, so older prepayments count as well.
// Overdrawn rows are skipped rather than netted: remainders of 50 and -20 give 50, not 30.
double PaymentStore::Prepayment(const MoneyScope& scope) {
  return OplSum(m_db, QStringLiteral("allprice-coalesce(priceopl,0)"),
                QStringLiteral("typeopl=1 and allprice-coalesce(priceopl,0)>0"), scope, false);
}

// The manager's value goes in before the form's, the order in which their conditions are added.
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

// Unlike Prepayment this keeps to the period and has no test for a positive remainder, so an
// overdrawn row lowers the sum.
double PaymentStore::Unallocated(const MoneyScope& scope) {
  return OplSum(m_db, QStringLiteral("allprice-coalesce(priceopl,0)"), kReceived, scope, true);
}

// ost_sol is worked out from the total and the paid sum instead of read from priceost, which can
// be null on a paid invoice.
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
  // `orderBy` is pasted in after "s.", so it has to start with a bare schetdata column and must
  // not come from typed text. The id_index at the end gives invoices with equal values a fixed
  // order.
  return m_db.query(sql + QStringLiteral(" order by s.") + orderBy + QStringLiteral(",s.id_index"), w.params);
}

RowSet PaymentStore::Incoming(const MoneyScope& scope, const QString& orderBy) {
  const Where w = ScopeWhere(scope, QStringLiteral("opldate"), true);
  return m_db.query(QStringLiteral("select id_index,id_client,opldate,allprice,status,prim,prim2,id_server,id_opl,"
                                   "priceopl,id_formopl,id_man from opldata where ") +
                        w.sql + QStringLiteral(" and ") + kReceived + QStringLiteral(" order by ") + orderBy +
                        QStringLiteral(",id_index"),
                    w.params);
}

// Carries id_schet where Incoming carries priceopl: an outgoing row is described by the invoice it
// pays, an incoming one by how much of it is used.
RowSet PaymentStore::Outgoing(const MoneyScope& scope, const QString& orderBy) {
  const Where w = ScopeWhere(scope, QStringLiteral("opldate"), true);
  return m_db.query(QStringLiteral("select id_index,id_client,opldate,allprice,status,prim,prim2,id_server,id_opl,"
                                   "id_schet,id_formopl,id_man from opldata where ") +
                        w.sql + QStringLiteral(" and typeopl=0 order by ") + orderBy + QStringLiteral(",id_index"),
                    w.params);
}

// Takes incoming and outgoing rows alike; typeopl is among the columns so that the caller can
// separate them. No sorting is asked for, so the row order can't be relied on.
RowSet PaymentStore::ActMoney(const MoneyScope& scope) {
  const Where w = ScopeWhere(scope, QStringLiteral("opldate"), true);
  return m_db.query(
      QStringLiteral("select prim,prim2,formopl,id_formopl,allprice,opldate,typeopl,id_schet from opldata where ") +
          w.sql,
      w.params);
}

RowSet PaymentStore::ActInvoices(const MoneyScope& scope) {
  const Where w = ScopeWhere(scope, QStringLiteral("schetdate"), true);
  return m_db.query(QStringLiteral("select numschet,allprice,schetdate,id_server from schetdata where ") + w.sql,
                    w.params);
}

// Outgoing rows tied to an invoice are left out, since they spend incoming money that has a row of
// its own; listing both would show the same money twice.
RowSet PaymentStore::StatementMoney(const MoneyScope& scope) {
  Where w = ClientWhere(scope);
  w.sql += QStringLiteral(" and (typeopl=1 or typeopl=2 or (typeopl=0 and id_schet=0))");
  // Added last so that the client's value stays ahead of the two dates; the condition above brings
  // no placeholder and can't shift them.
  AddPeriod(w, scope, QStringLiteral("opldate"));
  return m_db.query(
      QStringLiteral("select id_index,opldate,allprice,typeopl,id_schet,prim from opldata where ") + w.sql, w.params);
}

RowSet PaymentStore::StatementInvoices(const MoneyScope& scope) {
  const Where w = ScopeWhere(scope, QStringLiteral("schetdate"), true);
  return m_db.query(QStringLiteral("select id_index,schetdate,allprice,numschet from schetdata where ") + w.sql,
                    w.params);
}

// Uses `day` and not the scope's period. `day` should be a whole day number: 45000 covers up to
// but not including 45001, while 45000.5 would straddle two days.
double PaymentStore::ReceivedOnDay(const MoneyScope& scope, double day) {
  const Where w = ClientWhere(scope);
  return vls::variantToDouble(
      m_db.scalar(QStringLiteral("select sum(allprice) from opldata where ") + w.sql +
                      QStringLiteral(" and (typeopl=1 or typeopl=2) and opldate>=? and opldate<?"),
                  w.params + QVariantList{day, day + 1}));
}

// A row that already holds this balance isn't written again. The null test is needed because
// null<>x isn't true, so a client without a balance would never get one.
void PaymentStore::StoreBalance(int clientServerId, double balance) {
  m_db.exec(QStringLiteral("update client set balance=? where id_server=? and (balance is null or balance<>?)"),
            {balance, clientServerId, balance});
}

// For a caller that holds the client's row key, id_client, as LiveClientKeys returns it; only that
// row can change, where StoreBalance reaches every row with the id_server.
void PaymentStore::StoreBalanceOfKey(const QVariant& clientKey, double balance) {
  m_db.exec(QStringLiteral("update client set balance=? where id_client=? and (balance is null or balance<>?)"),
            {balance, clientKey, balance});
}

RowSet PaymentStore::LiveClientKeys() {
  return m_db.query(
      QStringLiteral("select id_client,id_server from client where status=0 and id_server<>0 order by id_server"));
}

// The null tests keep clients without a group or type, which "not in" and "<>" would drop on their
// own.
RowSet PaymentStore::PaymentClients(bool debtors) {
  const QString shown = catalog::ClientDisplayNameSql();
  const QString select =
      QStringLiteral(
          "select id_client,id_server,nik,name,company,saldo,balance,%1 as shown from client where status=0 "
          "and (id_clgroup is null or id_clgroup not in (4,7)) and (typeclient is null or "
          "typeclient<>1)")
          .arg(shown);
  // Debt is a negative balance, and the margin hides rounding remains: -0.005 isn't listed, -0.50
  // is. A null balance fails the comparison, so such a client isn't a debtor.
  return m_db.query(debtors ? select + QStringLiteral(" and balance<-0.01 order by id_server")
                            : select + QStringLiteral(" order by %1,id_client").arg(shown));
}

RowSet PaymentStore::ClientsByShownName() {
  return m_db.query(QStringLiteral("select id_client,%1 as shown from client where status=0 and "
                                   "(id_clgroup is null or id_clgroup<>4) order by %1,id_client")
                        .arg(catalog::ClientDisplayNameSql()));
}

// Returns the display name, not the bare nik column. Status isn't tested, so documents of a
// deleted client can still name him.
QString PaymentStore::ClientNik(int serverId) {
  return variantToString(m_db.scalar(
      QStringLiteral("select %1 from client where id_server=? order by id_client").arg(catalog::ClientDisplayNameSql()),
      {serverId}));
}

}  // namespace vls::finance

namespace vls::finance {

// Clients with typeclient 1 are named here too, as the join is asked for without the ordinary-only
// limit. Search kind 1 means the company, whereas in InvoiceStore::List it means the display name.
std::optional<RowSet> ShippingStore::List(const QString& search, int searchKind, std::optional<QDate> from,
                                          std::optional<QDate> to) {
  // "nik" is the client as every list shows it (nick, else name, else
  // company); "name" his full name, for the buyer's name.
  QString sql =
      QStringLiteral(
          "select d.id_index,d.id_server,d.numschet,d.dateotgr,d.allprice,d.primotgr,d.id_client,d.datenakl,d.datesf,"
          "d.numnakl,d.numsf,d.zakazstr,d.type,d.prim,%1 as nik,c.name,c.company from specdata d%2where d.status=0")
          .arg(catalog::ClientDisplayNameSql(QStringLiteral("c.")),
               ListedClientJoin(QStringLiteral("d.id_client"), false));
  QVariantList params;
  if (!search.isEmpty()) {
    if (searchKind == 0)
      sql += QStringLiteral(" and d.numschet like ?");
    else if (searchKind == 1)
      sql += QStringLiteral(" and d.id_client in (select id_server from client where status=0 and company like ?)");
    else
      return std::nullopt;
    params << search + QLatin1Char('%');
  } else {
    if (from) {
      sql += QStringLiteral(" and d.dateotgr>=?");
      params << vls::toDayNumber(*from);
    }
    // The same whole-day rule as for invoices: the bound is the start of the following day.
    if (to) {
      sql += QStringLiteral(" and d.dateotgr<?");
      params << vls::toDayNumber(*to) + 1;
    }
  }
  // Newest first; one downloaded without its date last on both backends.
  return m_db.query(sql + QStringLiteral(" order by d.dateotgr desc nulls last,d.numschet desc,d.id_index desc"),
                    params);
}

RowSet ShippingStore::Header(int specIndex) {
  return m_db.query(
      QStringLiteral("select numschet,dateotgr,numnakl,datenakl,numsf,datesf,id_client from specdata where id_index=?"),
      {specIndex});
}

RowSet ShippingStore::WayAndDay(int specIndex) {
  return m_db.query(QStringLiteral("select primotgr,dateotgr from specdata where id_index=?"), {specIndex});
}

// The inner join drops lines whose order has no zakaz row, so this can return fewer lines than
// speczak holds; LiveLine and FirstOrder read speczak alone.
RowSet ShippingStore::Lines(int specIndex) {
  return m_db.query(
      QStringLiteral("select s.id_index,s.id_zakaz from speczak s inner join zakaz z on z.id_server=s.id_zakaz "
                     "where s.status=0 and s.schindex=? order by s.id_index"),
      {specIndex});
}

RowSet ShippingStore::LiveLine(int lineIndex) {
  return m_db.query(QStringLiteral("select id_zakaz,schindex from speczak where id_index=? and status=0"), {lineIndex});
}

QVariant ShippingStore::FirstOrder(int specIndex) {
  return m_db.scalar(QStringLiteral("select id_zakaz from speczak where status=0 and schindex=? order by id_index"),
                     {specIndex});
}

// Excludes status 1 instead of asking for 0, so orders in other states can be shipped as well.
RowSet ShippingStore::OrderToShip(int orderServerId) {
  return m_db.query(QStringLiteral("select nsatzak,id_client from zakaz where id_server=? and status<>1"),
                    {orderServerId});
}

// The test sits inside the update, so a client already set is kept and no separate read is needed.
// Called for one order after another, the first client given stays.
void ShippingStore::TakeClientIfNone(int specIndex, int clientServerId) {
  m_db.exec(QStringLiteral("update specdata set id_client=? where id_index=? and (id_client is null or "
                           "id_client=0)"),
            {clientServerId, specIndex});
}

// Returns the name fields separately, unlike the lists, so the caller chooses how to name the
// buyer. A deleted client is still found.
RowSet ShippingStore::BuyerRequisites(int clientServerId) {
  return m_db.query(
      QStringLiteral("select nik,name,company,gorod,ulica,tel,codinn,codrs,bank,codbik,codks from client where "
                     "id_server=? order by id_client"),
      {clientServerId});
}

}  // namespace vls::finance
