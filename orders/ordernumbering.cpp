#include "orders/ordernumbering.h"

#include "catalog/clientname.h"
#include "orders/ordernumbercounters.h"
#include "orders/orderscontext.h"
#include "orders/orderstore.h"
#include "orders/orderwriter.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/rowset.h"
#include "platform/settings.h"
#include "platform/sqldialect.h"
#include "platform/transaction.h"
#include "platform/records/client.h"
#include "platform/records/zakaz.h"
#include "texts/textedfailure.h"
#include "orders/textids.h"

#include <QSet>

#include <algorithm>
#include <functional>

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

int NumberAfter(int largest) {
  if (largest >= LastOrderNumber)
    throw vls::TextedFailure(txt::LargestOrderNumberTaken, {QString::number(largest)},
                             QStringLiteral("An order has the number %1, the end of the numbers: the number after "
                                            "the largest cannot be given")
                                 .arg(largest));
  return largest + 1;
}

TakenNumber TakeOrderNumber(const OrdersContext& ctx, int clientId, bool peek, EmptyCounter empty) {
  Database& db = ctx.db;
  Transaction tx(db);
  OrderNumberCounters counters(db);
  TakenNumber out;
  if (ctx.settings.type_k == GlobalNumbering) {
    out.number = counters.Take(SdparamCounter::OrderNumber, peek, &out.prefix);
  } else {
    // Read and raised in one statement with the prefix, an empty counter
    // taken as 0 or 1.
    const int first = empty == EmptyCounter::StartsAtOne ? 1 : 0;
    const QString current = QStringLiteral("(case when coalesce(numzak,0)<? then ? else coalesce(numzak,0) end)");
    const qint64 end = qint64(LastOrderNumber) + 1;
    const RowSet taken =
        peek
            ? db.query(QStringLiteral("select %1 from client where id_client=?").arg(current), {first, first, clientId})
            : db.query(QStringLiteral("update client set numzak=%1+1 where id_client=? and %1<? returning numzak-1")
                           .arg(current),
                       {first, first, clientId, first, first, end});
    // A client's counter at its end gives no number, nor does the shared
    // one stand in for it: the client's orders would leave his numbering.
    if (!peek && taken.isEmpty()) {
      const QVariant at = db.scalar(QStringLiteral("select numzak from client where id_client=?"), {clientId});
      if (at.isValid() && at.toLongLong() >= end) OrderCounterAtEnd(at.toLongLong(), true);
    }
    if (peek && !taken.isEmpty() && taken.value(0).toLongLong() >= end)
      OrderCounterAtEnd(taken.value(0).toLongLong(), true);
    // An order without a client row (an import with no client) has no
    // counter of its own: it is numbered from the shared one, not 0 each time.
    if (taken.isEmpty() || taken.value(0).isNull()) {
      out.number = counters.Take(SdparamCounter::OrderNumber, peek, &out.prefix);
    } else {
      out.number = variantToInt(taken.value(0));
      out.prefix = ctx.numberPrefix();
      out.fromClient = clientId;
    }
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

namespace {

// The networked dealer's number by the kind's rule, without moving a counter.
int NetworkedNumberByKind(const OrdersContext& ctx, bool newClientPage, int fmultfakt) {
  Database& db = ctx.db;
  const Settings& s = ctx.settings;
  const SqlDialect& d = db.dialect();
  const int kind = s.type_k;
  const bool legacy = s.old_numzak == 1;
  const bool separate = s.fl_num_k == 1;
  const QDate today = ctx.today();

  QStringList conds;
  QVariantList params;
  // An order waiting in the upload queue is live too: left out, the next
  // order would take its number again.
  const QString live = QStringLiteral("status=0 or status=7");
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
    if (counterStatement && max.toLongLong() > LastOrderNumber) OrderCounterAtEnd(max.toLongLong(), false);
    number = (legacy || kind == 0) ? NumberAfter(m) : m;
    // The largest number taken as it is: the counter kept past it could not rise.
    if (number > LastOrderNumber) NumberAfter(number);
  }
  return number;
}

// The number text of the networked dealer's order: the number alone, with
// the dealer's nick in front for a client typed in on «Новый клиент».
QString NetworkedNumberText(const Settings& s, int number, bool newClient) {
  return files::JoinOrderNumber(newClient && s.name_numzak != 0 ? s.nikdealer : QString(), QString(), number);
}

// Only the plain rules keep the global counter ahead; an unknown legacy
// value neither adds one to the maximum nor moves the counter.
void KeepNetworkedCounterPast(const OrdersContext& ctx, int number) {
  if (ctx.settings.old_numzak == 0) OrderNumberCounters(ctx.db).SetOrderNumberCounter(number + 1);
}

// The counter that gave `taken` is set past `number`, a number beyond it
// that was taken instead of those in between.
void RaiseCounterPast(Database& db, const TakenNumber& taken, int number) {
  if (taken.fromClient > 0)
    db.exec(QStringLiteral("update client set numzak=? where id_client=? and coalesce(numzak,0)<=?"),
            {number + 1, taken.fromClient, number});
  else
    db.exec(QStringLiteral("update sdparam set numzak=? where coalesce(numzak,0)<=?"), {number + 1, number});
}

// The kind condition of the number look-ups: the kind given, or the stored
// kind of the order `orderId` (0 without one), and its value.
QString KindCondition(std::optional<int> fmultfakt) {
  return QStringLiteral("coalesce(fmultfakt,0)=") +
         (fmultfakt ? QStringLiteral("?")
                    : QStringLiteral("(select coalesce(max(fmultfakt),0) from zakaz where "
                                     "id_zakaz=?)"));
}
QVariant KindValue(std::optional<int> fmultfakt, int orderId) {
  return fmultfakt ? QVariant(*fmultfakt) : QVariant(orderId);
}

// The first number from `number` on whose text (`textOf`) no live order of
// the kind holds: the number itself, as a rule, in one look-up; past a run
// of numbers held already (orders numbered by another rule, or by hand), a
// few dozen a look-up.
int FirstFreeNumber(Database& db, int number, const std::function<QString(int)>& textOf, std::optional<int> fmultfakt,
                    int orderId) {
  if (!NumberTextTaken(db, textOf(number), fmultfakt, orderId)) return number;
  constexpr int kBatch = 64;
  const QString sql = QStringLiteral(
      "select numzaks from zakaz where numzaks in (%1) and (status=0 or status=7) and id_zakaz<>? and %2");
  // Past the last number no number is free: the refusal says so.
  for (int from = NumberAfter(number);;) {
    const int last = int(std::min<qint64>(qint64(from) + kBatch - 1, LastOrderNumber));
    QVariantList params;
    QStringList texts;
    for (int n = from; n <= last; ++n) {
      texts << textOf(n);
      params << texts.last();
    }
    params << orderId << KindValue(fmultfakt, orderId);
    const RowSet taken = db.query(sql.arg(SqlDialect::bindMarks(int(texts.size())), KindCondition(fmultfakt)), params);
    QSet<QString> held;
    for (int r = 0; r < taken.recordCount(); ++r) held.insert(variantToString(taken.row(r).value(0)));
    for (int i = 0; i < texts.size(); ++i)
      if (!held.contains(texts[i])) return from + i;
    from = NumberAfter(last);
  }
}

}  // namespace

int NetworkedOrderNumber(const OrdersContext& ctx, bool newClientPage, int fmultfakt) {
  Transaction tx(ctx.db);
  LockNumbering(ctx.db);
  const int number = NetworkedNumberByKind(ctx, newClientPage, fmultfakt);
  KeepNetworkedCounterPast(ctx, number);
  tx.commit();
  return number;
}

bool NumberTextTaken(Database& db, const QString& text, std::optional<int> fmultfakt, int orderId) {
  if (text.isEmpty()) return false;
  return db
      .scalar(QStringLiteral("select 1 from zakaz where numzaks=? and (status=0 or status=7) and id_zakaz<>? and ") +
                  KindCondition(fmultfakt) + db.dialect().limit(1),
              {text, orderId, KindValue(fmultfakt, orderId)})
      .isValid();
}

QString KeptNumberText(const OrdersContext& ctx, int number, const QString& name) {
  return MakeOrderNumberText(number, name, OrderNumberCounters(ctx.db).GetOrderNumberPrefix(), ctx.settings);
}

OrderNumber NumberOrder(const OrdersContext& ctx, const NumberingRequest& r, bool peek) {
  Database& db = ctx.db;
  const Settings& s = ctx.settings;
  Transaction tx(db);
  // The legacy number counts the live orders, the new one not yet among
  // them: it is never below 1.
  const bool legacy = !ctx.networked() && s.old_numzak == 1 && s.type_k == GlobalNumbering;
  if (ctx.networked() || legacy) LockNumbering(db);
  OrderNumber out;
  // Kind 7 numbers nothing: what it gives is no number to keep apart.
  const bool unique = s.type_k != NoNumbering;
  if (ctx.networked()) {
    // The kinds that take the period's largest number as it is give 0 on a
    // period without orders: a numbered order is never numbered 0.
    out.number = NetworkedNumberByKind(ctx, r.newClient, r.fmultfakt.value_or(0));
    if (unique) out.number = std::max(1, out.number);
    const auto textOf = [&](int n) { return NetworkedNumberText(s, n, r.newClient); };
    if (unique) out.number = FirstFreeNumber(db, out.number, textOf, r.fmultfakt, r.orderId);
    out.text = textOf(out.number);
    if (!peek) KeepNetworkedCounterPast(ctx, out.number);
  } else {
    const TakenNumber taken = TakeOrderNumber(ctx, r.countingClient, peek, r.empty);
    out.number = legacy ? std::max(1, LegacyLocalOrderNumber(ctx, r.fmultfakt.value_or(0), r.orderId)) : taken.number;
    const int first = out.number;
    const auto textOf = [&](int n) { return MakeOrderNumberText(n, r.name, taken.prefix, s); };
    if (unique) out.number = FirstFreeNumber(db, out.number, textOf, r.fmultfakt, r.orderId);
    out.text = textOf(out.number);
    if (!peek && !legacy && out.number != first) RaiseCounterPast(db, taken, out.number);
  }
  tx.commit();
  return out;
}

int LegacyLocalOrderNumber(const OrdersContext& ctx, int fmultfakt, int orderId) {
  QString sql = QStringLiteral("select max(numzak) from zakaz where (status=0)and(id_zakaz<>?)");
  QVariantList params{orderId};
  if (ctx.settings.old_type_k == 5)
    sql += QStringLiteral("and") + QLatin1Char('(') + PeriodCondition(YearPeriod(ctx.today()), ctx.db.dialect()) +
           QLatin1Char(')');
  if (ctx.settings.fl_num_k == 1) {
    sql += QStringLiteral("and(fmultfakt=?)");
    params << fmultfakt;
  }
  return NumberAfter(variantToInt(ctx.db.scalar(sql, params)));
}

namespace {

// A fresh number for the order `orderId`, numbered as a new order is: the
// networked dealer mode counts within the order's kind and puts no dealer in
// its text; the local mode puts the name in the number the order's copy of
// its client would carry, by the numbering settings.
NumberingRequest RenumberingOf(const OrdersContext& ctx, int orderId, int clientId) {
  NumberingRequest numbering;
  numbering.countingClient = clientId;
  numbering.empty = EmptyCounter::GivesZero;
  numbering.orderId = orderId;
  if (ctx.networked()) {
    numbering.fmultfakt =
        variantToInt(ctx.db.scalar(QStringLiteral("select fmultfakt from zakaz where id_zakaz=?"), {orderId}));
    return numbering;
  }
  const RowSet row =
      ctx.db.query(QStringLiteral("select nik,id_client,name,company from zakaz where id_zakaz=?"), {orderId});
  if (!row.isEmpty())
    numbering.name = OrderNumberName(ctx.db, zakaz::nik.in(row), zakaz::id_client.in(row), zakaz::name.in(row),
                                     zakaz::company.in(row));
  return numbering;
}

}  // namespace

QString PeekServerOrderNumber(const OrdersContext& ctx, int orderId, int clientId) {
  return NumberOrder(ctx, RenumberingOf(ctx, orderId, clientId), true).text;
}

QString AssignServerOrderNumber(const OrdersContext& ctx, int orderId, int clientId) {
  Transaction tx(ctx.db);
  const OrderNumber taken = NumberOrder(ctx, RenumberingOf(ctx, orderId, clientId));
  OrderStore(ctx.db).SetNumber(orderId, TextValue(taken.text), taken.number);
  tx.commit();
  return taken.text;
}

}  // namespace vls::orders
