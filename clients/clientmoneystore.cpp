/*
 * Computes the money figures with conditional sums, so that one pass over opldata and one over
 * schetdata give both the period and the days before it. Sums gathers the columns with the values
 * they bind, Days supplies the date conditions, and Read runs the two statements and merges their
 * rows by client. Read leaves only the movement before the period in opening; its two callers add
 * the typed saldo. The order of the add calls fixes the column numbers read back, so the two must
 * change together.
 */
#include "clients/clientmoneystore.h"

#include "platform/daynumber.h"
#include "platform/database.h"
#include "platform/rowset.h"

#include <QStringList>
#include <QVariantList>

namespace vls::clients {

namespace {

// A sum of `allprice` over the rows that meet `condition`, as one column of a
// statement; `params` receives what its marks bind, in order.
struct Sums {
  QStringList columns;
  QVariantList params;

  // Condition and values are added in one call to keep the marks in step. The columns stand before
  // the where clause in the statement, so these params are bound before whereParams.
  void add(const QString& condition, const QVariantList& bound = {}) {
    columns << QStringLiteral("sum(case when %1 then allprice else 0 end)").arg(condition);
    params << bound;
  }
};

// The date conditions of the two halves: before the period and within it.
struct Days {
  std::optional<MoneyPeriod> period;
  QString before(const QString& column) const { return QStringLiteral("%1<?").arg(column); }
  // The upper limit is the day after the last one, excluded, so a time within the last day still
  // counts: days 100 to 102 bind 100 and 103, and 102.5 is inside.
  QString within(const QString& column) const {
    return period ? QStringLiteral("%1>=? and %1<?").arg(column) : QStringLiteral("1=1");
  }
  // Needs a period; Read calls it only when there is one.
  QVariantList beforeParams() const { return {vls::toDayNumber(period->from)}; }
  QVariantList withinParams() const {
    if (!period) return {};
    return {vls::toDayNumber(period->from), vls::toDayNumber(period->to) + 1};
  }
};

// Reads the figures keyed by `id_client` (or all under key 0 when `grouped`
// is false), the rows narrowed by `where` with `whereParams`.
QHash<int, ClientMoney> Read(vls::Database& db, const QString& where, const QVariantList& whereParams,
                             const std::optional<MoneyPeriod>& period, bool grouped) {
  const Days days{period};
  QHash<int, ClientMoney> out;
  // The constant 0 takes the place of id_client, so the figures start at column 1 in both forms.
  const QString key = grouped ? QStringLiteral("id_client,") : QStringLiteral("0,");
  const QString group = grouped ? QStringLiteral(" group by id_client") : QString();

  Sums money;
  money.add(kReceivedCondition + QStringLiteral(" and ") + days.within(QStringLiteral("opldate")), days.withinParams());
  money.add(kRefundCondition + QStringLiteral(" and ") + days.within(QStringLiteral("opldate")), days.withinParams());
  money.add(kAppliedCondition + QStringLiteral(" and ") + days.within(QStringLiteral("opldate")), days.withinParams());
  if (period) {
    money.add(kReceivedCondition + QStringLiteral(" and ") + days.before(QStringLiteral("opldate")),
              days.beforeParams());
    money.add(kRefundCondition + QStringLiteral(" and ") + days.before(QStringLiteral("opldate")), days.beforeParams());
  }
  for (vls::RowReader r = db.stream(QStringLiteral("select ") + key + money.columns.join(u',') +
                                        QStringLiteral(" from opldata where ") + where + group,
                                    money.params + whereParams);
       r.next();) {
    ClientMoney& m = out[r.intAt(0)];
    m.received = r.doubleAt(1);
    m.refunded = r.doubleAt(2);
    m.applied = r.doubleAt(3);
    // Columns 4 and 5 exist only with a period. Earlier receipts of 500 and refunds of 100 give an
    // opening of 400 at this point.
    if (period) m.opening += r.doubleAt(4) - r.doubleAt(5);
  }

  Sums bills;
  bills.add(kInvoicedCondition + QStringLiteral(" and ") + days.within(QStringLiteral("schetdate")),
            days.withinParams());
  if (period)
    bills.add(kInvoicedCondition + QStringLiteral(" and ") + days.before(QStringLiteral("schetdate")),
              days.beforeParams());
  for (vls::RowReader r = db.stream(QStringLiteral("select ") + key + bills.columns.join(u',') +
                                        QStringLiteral(" from schetdata where ") + where + group,
                                    bills.params + whereParams);
       r.next();) {
    // A client with invoices but no payments gets its entry here; one that has both keeps the
    // figures of the first pass.
    ClientMoney& m = out[r.intAt(0)];
    m.invoiced = r.doubleAt(1);
    // Earlier invoices lower the opening: 400 less 300 leaves 100.
    if (period) m.opening -= r.doubleAt(2);
  }
  return out;
}

}  // namespace

ClientMoney ComputeClientMoney(vls::Database& db, std::optional<int> clientServerId,
                               const std::optional<MoneyPeriod>& period) {
  QString where = QStringLiteral("status=0");
  QVariantList params;
  if (clientServerId) {
    where += QStringLiteral(" and id_client=?");
    params << *clientServerId;
  }
  ClientMoney m = Read(db, where, params, period, false).value(0);
  m.saldo = clientServerId
                ? vls::variantToDouble(db.scalar(
                      QStringLiteral("select saldo from client where id_server=? and status=0 order by id_client"),
                      {*clientServerId}))
                : vls::variantToDouble(db.scalar(QStringLiteral("select sum(saldo) from client where status=0")));
  // The typed balance comes last: a saldo of 50 on a movement of 100 opens the period at 150.
  m.opening += m.saldo;
  return m;
}

QHash<int, ClientMoney> ClientMoneyOfEach(vls::Database& db, const std::optional<MoneyPeriod>& period) {
  QHash<int, ClientMoney> out = Read(db, QStringLiteral("status=0 and id_client is not null"), {}, period, true);
  // A server key two client rows share takes the first row's saldo, as the
  // one-client figures do.
  QHash<int, bool> seen;
  // Sorting by id_client within id_server makes the first row seen the one with the lowest key.
  for (vls::RowReader r =
           db.stream(QStringLiteral("select id_server,saldo from client where status=0 and id_server is not null "
                                    "order by id_server,id_client"));
       r.next();) {
    const int id = r.intAt(0);
    if (seen.contains(id)) continue;
    seen.insert(id, true);
    const double saldo = r.doubleAt(1);
    // A zero saldo makes no entry of its own, which keeps clients without any money out of the
    // result.
    if (saldo == 0 && !out.contains(id)) continue;
    ClientMoney& m = out[id];
    m.saldo = saldo;
    m.opening += saldo;
  }
  return out;
}

}  // namespace vls::clients
