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

#include <limits>
#include <optional>

#include "files/ordernumbertext.h"
#include "orders/numberconditions.h"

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

// The largest number an order is given. A counter stands at the number it
// hands out next, and the number columns hold 32-bit integers: the counter
// can rise past this one number only. A counter at its end, or a rule that
// numbers after the largest order number when that is the largest, refuses
// with a vls::TextedFailure that says so and what to do (a lower next
// number), never a number that wraps to a negative one.
inline constexpr int LastOrderNumber = std::numeric_limits<int>::max() - 1;

// The number after `largest`, the largest number of the orders a rule counts;
// refused (LargestOrderNumberTaken) past LastOrderNumber.
int NumberAfter(int largest);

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

struct TakenNumber {
  int number = 0;
  QString prefix;      // sdparam.forenumzak
  int fromClient = 0;  // the client row whose counter gave it; 0: the shared counter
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
// largest number of the live orders (of this year with `old_type_k` 5, of the
// order's kind `fmultfakt` with separate numbering `fl_num_k` 1) plus one;
// the order `orderId` itself (written before it is numbered) is not counted.
int LegacyLocalOrderNumber(const OrdersContext& ctx, int fmultfakt = 0, int orderId = 0);

// Gives an existing order a fresh number ("Назначить номер заказа с
// сервера"), numbered as a new order is (NumberOrder): the counting client
// `clientId`; in the local mode the number text carries the name the order's
// copy of its client would (OrderNumberName of its nick, client, name and
// company); in the networked dealer mode no dealer's nick. Returns the number
// text written (empty for null). One transaction.
QString AssignServerOrderNumber(const OrdersContext& ctx, int orderId, int clientId);
// The number text AssignServerOrderNumber would write now, nothing changed:
// what the command asks about before it renumbers.
QString PeekServerOrderNumber(const OrdersContext& ctx, int orderId, int clientId);

// ---- the one numbering of every path that makes an order
//
// The window's new order on either page of its dialog, a copy, a contour
// copied into a new order, an order file, the store transfer, the
// automation service's NewOrder and a client chosen on the card all number
// through NumberOrder: the same rule from the same counters, by the mode:
//  - the networked dealer mode: the largest number of the dealer's orders in
//    the kind's period (NetworkedOrderNumber), the number alone as its text,
//    the dealer's nick in front for a client typed in on «Новый клиент»;
//  - the local mode: the global counter (kind 6) or the counting client's
//    (TakeOrderNumber), the text by MakeOrderNumberText with the name.
// Whatever the rule gives, the number text never equals the text of another
// live order of the same kind (an order queued for upload is live): the
// next number is taken instead and the counter set past it. Kind 7 ("без
// нумерации") numbers nothing and so checks nothing.
//
// Call it inside the transaction that writes the order. A rule that reads
// the orders (the networked one, the legacy one) takes the numbering lock
// (LockNumbering) first, which holds until that transaction ends; a counter
// is read and raised by one statement, so no two callers get one number.

// What an order is numbered for.
struct NumberingRequest {
  // The client row (`id_client`) whose counter numbers the order where the
  // numbering counts per client; 0 (or a row that is gone): the shared counter.
  int countingClient = 0;
  // How that client's counter starts when it was never started.
  EmptyCounter empty = EmptyCounter::StartsAtOne;
  // The name the number text carries (`name_numzak`), blank for none.
  QString name;
  // An order of components numbers among its kind; none given: the kind of
  // the order `orderId` as stored (0 without one).
  std::optional<int> fmultfakt;
  // The networked dealer's order for a client typed in on «Новый клиент».
  bool newClient = false;
  // An order given a new number: its own number text is no collision.
  int orderId = 0;
};

struct OrderNumber {
  int number = 0;
  QString text;  // empty: stored as null
};

// The number of a new order (or a fresh one of `request.orderId`); the
// counter it came from is raised past it unless `peek` (a dialog that
// announces the number first). Throws vls::DatabaseError.
OrderNumber NumberOrder(const OrdersContext& ctx, const NumberingRequest& request, bool peek = false);

// The text of `number` kept as it is (a sheet of an order, a copy or an
// order file that keeps its number by the settings): MakeOrderNumberText of
// the number, the name and the prefix. No counter moves.
QString KeptNumberText(const OrdersContext& ctx, int number, const QString& name);

// Whether `text` is the number text of a live order of kind `fmultfakt`
// (none given: the stored kind of `orderId`) other than `orderId`.
bool NumberTextTaken(vls::Database& db, const QString& text, std::optional<int> fmultfakt, int orderId = 0);

}  // namespace vls::orders
