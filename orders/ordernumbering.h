#pragma once

// Order numbers: the number (`numzak`) and the number text (`numzaks`) that a
// new, copied or re-numbered order gets, from the global counter of sdparam,
// from the client's own counter (`client.numzak`) or, in the networked dealer
// mode, from the largest number of the dealer's orders.
//
// Every routine that hands out a number raises its counter in the same
// statement that reads it; the callers run numbering, insert and counter write
// in one transaction and take LockNumbering() first, so two workstations on one
// server database never get the same number.

#include <QDate>
#include <QString>

#include "files/ordernumbertext.h"

namespace vls {
class Database;
class SqlDialect;
struct Settings;
}  // namespace vls

namespace vls::orders {

struct OrdersContext;

// Numbering kinds of the setting `type_k`: 6 numbers from the global counter,
// 7 gives no number text, every other kind numbers per client.
inline constexpr int GlobalNumbering = 6;
inline constexpr int NoNumbering = 7;

// A calendar period as whole days, both ends included.
struct Period {
  QDate first;
  QDate last;
};
Period MonthPeriod(const QDate& today);
Period QuarterPeriod(const QDate& today);
Period YearPeriod(const QDate& today);
// "(zakdate>=first)and(zakdate<last+1)" with whole day numbers.
QString PeriodCondition(const Period& period, const vls::SqlDialect& dialect);

// Waits until no other workstation is numbering (locks the sdparam row until
// the caller's transaction ends). Call it first inside the transaction.
void LockNumbering(vls::Database& db);

// The number text of a new or renumbered order (files/ordernumbertext.h).
using vls::files::MakeOrderNumberText;
using vls::files::OrderLabel;

// The displayed order number of the lists and the card: the list-mode prefix
// (components "К-", returns "B-", else none), the number text, then "-" and
// the version when there is one.
QString OrderNumberText(const QString& listPrefix, const QString& number, const QString& version);

// The order label of OrderLabel as an SQL expression over a nick column and a
// number expression, for the searches by number: a missing or blank nick
// leaves the number alone (a null nick must not hide the order).
QString OrderLabelSql(const vls::SqlDialect& dialect, const QString& nickColumn, const QString& numberExpression);

struct TakenNumber {
  int number = 0;
  QString prefix;  // sdparam.forenumzak
};

// How a client row written without its counter (imports, the exchange, old
// bases) numbers: 0, which the store transfer replaces by the number its
// orders give, or 1, as a client added with a new order starts.
enum class EmptyCounter { GivesZero, StartsAtOne };

// The next number: the global counter with kind 6, else the counter of the
// client row `clientId` (`id_client`); an order without a client row (0, or
// a row that is gone) takes the global counter's. The counter is raised
// unless `peek`.
TakenNumber TakeOrderNumber(const OrdersContext& ctx, int clientId, bool peek,
                            EmptyCounter empty = EmptyCounter::GivesZero);

// The name an order's number carries when the client's name goes into the
// number (`name_numzak`): `nick` (the dealer's nick, or the client's, as the
// numbering names it) when it is not blank; else the client `clientServerId`
// by the name every list shows it by (its nick, else its full name, else its
// company); else the order's own `name`, else its `company`. Empty when none
// of them names anyone.
QString OrderNumberName(vls::Database& db, const QString& nick, int clientServerId, const QString& name = QString(),
                        const QString& company = QString());

// Gives the client row `clientId` its first number, 1, when its counter was
// never started (empty or below 1); a started counter and a missing row stay.
void StartClientOrderCounter(Database& db, int clientId);

// The networked dealer mode's number for a new order, found before its insert
// (the largest number of the dealer's orders in the kind's period, or the
// global counter); unless the legacy rules (`old_numzak`) are on, the global
// counter is then set past it. `newClientPage`: the order is for a new client.
int NetworkedOrderNumber(const OrdersContext& ctx, bool newClientPage, int fmultfakt);

// The legacy override of the local global numbering (`old_numzak` 1): the
// largest number of the live orders (of this year with `old_type_k` 5) plus one.
int LegacyLocalOrderNumber(const OrdersContext& ctx);

// Gives an existing order a fresh number from the counters ("Назначить номер
// заказа с сервера"), the counter of the client row `clientId` or the shared
// one as TakeOrderNumber chooses. The number text: in the networked dealer
// mode prefix "-" number; in the local mode the text MakeOrderNumberText
// makes with the name the order's copy would carry (OrderNumberName of its
// nick, client, name and company), as every number the local mode hands
// out (kind 7: none). Returns the number text written (empty for null).
// One transaction.
QString AssignServerOrderNumber(const OrdersContext& ctx, int orderId, int clientId);
// The number text AssignServerOrderNumber would write now, nothing changed:
// what the command asks about before it renumbers.
QString PeekServerOrderNumber(const OrdersContext& ctx, int orderId, int clientId);

}  // namespace vls::orders
