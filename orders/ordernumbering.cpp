#include "orders/ordernumbering.h"

#include "catalog/clientname.h"
#include "orders/ordernumbercounters.h"
#include "orders/orderscontext.h"
#include "orders/orderchangestore.h"
#include "orders/store/orderstore.h"
#include "orders/store/orderwriter.h"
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

void LockNumbering(Database& db) {
  // A write to the one parameter row: a second workstation's numbering waits
  // here until this transaction ends, and then sees its rows and counters.
  OrderChangeStore(db).LockNumbering();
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
    const qint64 end = qint64(LastOrderNumber) + 1;
    OrderChangeStore store(db);
    const RowSet taken = store.TakeClientNumber(clientId, first, peek, end);
    // A client's counter at its end gives no number, nor does the shared
    // one stand in for it: the client's orders would leave his numbering.
    if (!peek && taken.isEmpty()) {
      const QVariant at = store.ClientCounter(clientId);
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
    const RowSet client = OrderChangeStore(db).LiveClientNames(clientServerId);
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
  OrderChangeStore(db).StartClientCounter(clientId);
}

namespace {

// The networked dealer's number by the kind's rule, without moving a counter.
int NetworkedNumberByKind(const OrdersContext& ctx, bool newClientPage, int fmultfakt) {
  Database& db = ctx.db;
  const Settings& s = ctx.settings;
  const int kind = s.type_k;
  const bool legacy = s.old_numzak == 1;
  const bool separate = s.fl_num_k == 1;
  const QDate today = ctx.today();

  // An order waiting in the upload queue is live too: left out, the next
  // order would take its number again.
  OrderChangeStore::NumberScope scope;
  const Period year = YearPeriod(today);
  const Period month = MonthPeriod(today);
  const Period quarter = QuarterPeriod(today);
  // A missing nick (the own client row of a fresh networked database has
  // none) is the empty nick on both sides: otherwise "nik = NULL" would match
  // no order and every order would get the first number again.
  auto dealer = [&] { scope.dealerNick = s.nikdealer; };
  bool counterStatement = false;
  if (kind == 4 || kind == 5) {
    if (!legacy) {
      counterStatement = true;
    } else if (kind == 4) {
      if (separate) {
        scope.liveOnly = true;
        scope.kind = fmultfakt;
      } else if (!newClientPage) {
        scope.liveOnly = true;
      }
    } else {
      scope.period = &year;
      if (separate) {
        scope.liveOnly = true;
        scope.kind = fmultfakt;
      }
    }
  } else {
    if (kind == 1) scope.period = &month;
    if (kind == 2) scope.period = &quarter;
    if (kind == 3) scope.period = &year;
    if (separate) {
      scope.liveOnly = true;
      dealer();
      scope.kind = fmultfakt;
    } else {
      dealer();
    }
  }

  int number = 1;
  QVariant max;
  bool hasRow = true;
  OrderChangeStore store(db);
  if (counterStatement) {
    const RowSet rows = store.SharedCounterRow();
    hasRow = !rows.isEmpty();
    if (hasRow) max = rows.value(0);
  } else {
    max = store.LargestNumber(scope);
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
    OrderChangeStore(db).RaiseClientCounterPast(taken.fromClient, number);
  else
    OrderChangeStore(db).RaiseSharedCounterPast(number);
}

// The first number from `number` on whose text (`textOf`) no live order of
// the kind holds: the number itself, as a rule, in one look-up; past a run
// of numbers held already (orders numbered by another rule, or by hand), a
// few dozen a look-up.
int FirstFreeNumber(Database& db, int number, const std::function<QString(int)>& textOf, std::optional<int> fmultfakt,
                    int orderId) {
  if (!NumberTextTaken(db, textOf(number), fmultfakt, orderId)) return number;
  constexpr int kBatch = 64;
  OrderChangeStore store(db);
  // Past the last number no number is free: the refusal says so.
  for (int from = NumberAfter(number);;) {
    const int last = int(std::min<qint64>(qint64(from) + kBatch - 1, LastOrderNumber));
    QStringList texts;
    for (int n = from; n <= last; ++n) texts << textOf(n);
    const RowSet taken = store.LiveNumberTextsAmong(texts, fmultfakt, orderId);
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
  return OrderChangeStore(db).LiveNumberTextHeld(text, fmultfakt, orderId);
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
  const Period year = YearPeriod(ctx.today());
  const QVariant largest = OrderChangeStore(ctx.db).LargestLiveNumber(
      orderId, ctx.settings.old_type_k == 5 ? &year : nullptr,
      ctx.settings.fl_num_k == 1 ? std::optional<int>(fmultfakt) : std::nullopt);
  return NumberAfter(variantToInt(largest));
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
    numbering.fmultfakt = OrderChangeStore(ctx.db).OrderKind(orderId);
    return numbering;
  }
  const RowSet row = OrderChangeStore(ctx.db).OrderClientNames(orderId);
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
