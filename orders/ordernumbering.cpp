#include "orders/ordernumbering.h"

#include "catalog/clientname.h"
#include "orders/ordernumbercounters.h"
#include "orders/orderscontext.h"
#include "orders/orderstore.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/rowset.h"
#include "platform/settings.h"
#include "platform/sqldialect.h"
#include "platform/transaction.h"
#include "platform/records/client.h"
#include "platform/records/zakaz.h"

namespace client = vls::records::client;
namespace zakaz = vls::records::zakaz;

namespace vls::orders {

Period MonthPeriod(const QDate& today) {
  const QDate first(today.year(), today.month(), 1);
  return {first, first.addMonths(1).addDays(-1)};
}

Period QuarterPeriod(const QDate& today) {
  const int firstMonth = (today.month() - 1) / 3 * 3 + 1;
  const QDate first(today.year(), firstMonth, 1);
  return {first, first.addMonths(3).addDays(-1)};
}

Period YearPeriod(const QDate& today) { return {QDate(today.year(), 1, 1), QDate(today.year(), 12, 31)}; }

QString PeriodCondition(const Period& period, const SqlDialect& dialect) {
  const qint64 shift = dialect.sqlDateShift();
  return QStringLiteral("(zakdate>=%1)and(zakdate<%2)")
      .arg(qint64(toDayNumber(period.first)) - shift)
      .arg(qint64(toDayNumber(period.last)) + 1 - shift);
}

void LockNumbering(Database& db) {
  // A write to the one parameter row: a second workstation's numbering waits
  // here until this transaction ends, and then sees its rows and counters.
  db.exec(QStringLiteral("update sdparam set numzak=numzak"));
}

QString OrderLabelSql(const SqlDialect& dialect, const QString& nickColumn, const QString& numberExpression) {
  return QStringLiteral("(case when trim(coalesce(%1,''))='' then %2 else %3 end)")
      .arg(nickColumn, numberExpression, dialect.concat({nickColumn, QStringLiteral("'-'"), numberExpression}));
}

QString OrderNumberText(const QString& listPrefix, const QString& number, const QString& version) {
  return OrderLabel(listPrefix, QString(), number, version);
}

TakenNumber TakeOrderNumber(const OrdersContext& ctx, int clientId, bool peek, EmptyCounter empty) {
  Database& db = ctx.db;
  Transaction tx(db);
  OrderNumberCounters counters(db);
  TakenNumber out;
  if (ctx.settings.type_k == GlobalNumbering) {
    out.number = counters.Take(SdparamCounter::OrderNumber, peek, &out.prefix);
  } else {
    out.prefix = counters.GetOrderNumberPrefix();
    // Read and raised in one statement, an empty counter taken as 0 or 1.
    const int first = empty == EmptyCounter::StartsAtOne ? 1 : 0;
    const QVariant v =
        peek ? db.scalar(QStringLiteral("select case when coalesce(numzak,0)<? then ? else coalesce(numzak,0) end "
                                        "from client where id_client=?"),
                         {first, first, clientId})
             : db.scalar(QStringLiteral("update client set numzak=(case when coalesce(numzak,0)<? then ? else "
                                        "coalesce(numzak,0) end)+1 where id_client=? returning numzak-1"),
                         {first, first, clientId});
    // An order without a client row (an import with no client) has no
    // counter of its own: it is numbered from the shared one, not 0 each time.
    out.number = v.isNull() ? counters.Take(SdparamCounter::OrderNumber, peek, nullptr) : variantToInt(v);
  }
  tx.commit();
  return out;
}

QString OrderNumberName(Database& db, const QString& nick, int clientServerId, const QString& name,
                        const QString& company) {
  if (!nick.trimmed().isEmpty()) return nick;
  if (clientServerId != 0) {
    const RowSet client = db.query(
        QStringLiteral("select nik,name,company from client where id_server=? and status=0 order by id_client"),
        {clientServerId});
    if (!client.isEmpty()) {
      const QString shown =
          catalog::ClientDisplayName(client::nik.in(client), client::name.in(client), client::company.in(client));
      if (!shown.isEmpty()) return shown;
    }
  }
  return catalog::ClientDisplayName(QString(), name, company);
}

void StartClientOrderCounter(Database& db, int clientId) {
  // A client row written without its counter (imports, exchanges, old
  // bases) would hand out 0 and then go on from 1: it starts at 1, as a
  // client added with a new order does.
  db.exec(QStringLiteral("update client set numzak=1 where id_client=? and (numzak is null or numzak<1)"), {clientId});
}

int NetworkedOrderNumber(const OrdersContext& ctx, bool newClientPage, int fmultfakt) {
  Database& db = ctx.db;
  const Settings& s = ctx.settings;
  const SqlDialect& d = db.dialect();
  const int kind = s.type_k;
  const bool legacy = s.old_numzak == 1;
  const bool separate = s.fl_num_k == 1;
  const QDate today = ctx.today();

  Transaction tx(db);
  LockNumbering(db);
  QStringList conds;
  QVariantList params;
  const QString live = QStringLiteral("status=0");
  const QString kindCond = QStringLiteral("fmultfakt=%1").arg(fmultfakt);
  // A missing nick (the own client row of a fresh networked database has
  // none) is the empty nick on both sides: otherwise "nik = NULL" would match
  // no order and every order would get the first number again.
  auto dealer = [&] {
    conds << d.equalsNoCase(QStringLiteral("coalesce(nik,'')"), QStringLiteral("coalesce(?,'')"));
    params << s.nikdealer;
  };
  bool counterStatement = false;
  if (kind == 4 || kind == 5) {
    if (!legacy) {
      counterStatement = true;
    } else if (kind == 4) {
      if (separate)
        conds << live << kindCond;
      else if (!newClientPage)
        conds << live;
    } else {
      conds << PeriodCondition(YearPeriod(today), d);
      if (separate) conds << live << kindCond;
    }
  } else {
    if (kind == 1) conds << PeriodCondition(MonthPeriod(today), d);
    if (kind == 2) conds << PeriodCondition(QuarterPeriod(today), d);
    if (kind == 3) conds << PeriodCondition(YearPeriod(today), d);
    if (separate) {
      conds << live;
      dealer();
      conds << kindCond;
    } else {
      dealer();
    }
  }

  int number = 1;
  QVariant max;
  bool hasRow = true;
  if (counterStatement) {
    const RowSet rows = db.query(QStringLiteral("select numzak as maxnum from sdparam"));
    hasRow = !rows.isEmpty();
    if (hasRow) max = rows.value(0);
  } else {
    QString sql = QStringLiteral("select max(zakaz.numzak) as maxnum from zakaz");
    if (!conds.isEmpty()) {
      QStringList wrapped;
      for (const QString& c : conds) wrapped << QLatin1Char('(') + c + QLatin1Char(')');
      sql += QStringLiteral(" where ") + wrapped.join(QStringLiteral("and"));
    }
    max = db.scalar(sql, params);
  }
  if (hasRow) {
    const int m = variantToInt(max);
    number = (legacy || kind == 0) ? m + 1 : m;
  }
  // Only the plain rules keep the global counter ahead; an unknown legacy
  // value neither adds one to the maximum nor moves the counter.
  if (s.old_numzak == 0) OrderNumberCounters(db).SetOrderNumberCounter(number + 1);
  tx.commit();
  return number;
}

int LegacyLocalOrderNumber(const OrdersContext& ctx) {
  QString sql = QStringLiteral("select max(numzak) from zakaz where (status=0)");
  if (ctx.settings.old_type_k == 5)
    sql += QStringLiteral("and") + QLatin1Char('(') + PeriodCondition(YearPeriod(ctx.today()), ctx.db.dialect()) +
           QLatin1Char(')');
  return variantToInt(ctx.db.scalar(sql)) + 1;
}

namespace {

// The number text of order `orderId` renumbered with `taken`. The networked
// dealer mode numbers from the service's counter alone: prefix "-" number.
// The local mode numbers as it numbers every order it makes: with the
// numbering settings, the name in the number the order's copy would carry.
QString RenumberedText(const OrdersContext& ctx, int orderId, const TakenNumber& taken) {
  QString name;
  if (!ctx.networked()) {
    const RowSet row =
        ctx.db.query(QStringLiteral("select nik,id_client,name,company from zakaz where id_zakaz=?"), {orderId});
    if (!row.isEmpty())
      name = OrderNumberName(ctx.db, zakaz::nik.in(row), zakaz::id_client.in(row), zakaz::name.in(row),
                             zakaz::company.in(row));
  }
  return MakeOrderNumberText(taken.number, name, taken.prefix, ctx.settings);
}

}  // namespace

QString PeekServerOrderNumber(const OrdersContext& ctx, int orderId, int clientId) {
  return RenumberedText(ctx, orderId, TakeOrderNumber(ctx, clientId, true));
}

QString AssignServerOrderNumber(const OrdersContext& ctx, int orderId, int clientId) {
  Transaction tx(ctx.db);
  LockNumbering(ctx.db);
  const TakenNumber taken = TakeOrderNumber(ctx, clientId, false);
  const QString text = RenumberedText(ctx, orderId, taken);
  OrderStore(ctx.db).SetNumber(orderId, text.isEmpty() ? QVariant() : QVariant(text), taken.number);
  tx.commit();
  return text;
}

}  // namespace vls::orders
