#pragma once

// A divided ceiling and its part orders live as one order: deleting,
// restoring and archiving the ceiling take its part orders with it. The part
// orders of a ceiling are the orders its part text (`fpoint`) names, by their
// shared key once uploaded, else by their own key, that are parts (`partm`
// 1) of the ceiling's number; a key that names any other order is no part of
// it.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace vls {
class Database;
}

namespace vls::orders {

// Which part orders a look-up takes, by their `status`.
enum class PartState {
  Live,        // 0
  Deleted,     // 1
  NotDeleted,  // any status but 1 (live, queued for the upload, marked for the archive)
};

struct PartOrder {
  int id = 0;      // id_zakaz
  QString number;  // as the order list shows it: its number text and its place ("Петров-2-1")
};

// The part orders of order `ceilingId` in that state, in the order of its
// parts. None for an order that is not a divided ceiling.
QList<PartOrder> CeilingPartOrders(vls::Database& db, int ceilingId, PartState state);

// The archived part orders of an archived ceiling (keys of the archive):
// those its part text names by their shared key, else by the key they had
// as live orders.
QList<PartOrder> ArchivedPartOrders(vls::Database& db, int archivedCeilingId);

// The orders with the part orders of every divided ceiling among them (in
// `state`) after their ceiling, each order once. The ceilings among them are
// found in a statement per few hundred orders, not one per order.
QList<int> WithPartOrders(vls::Database& db, const QList<int>& orderIds, PartState state);
// The same in the archive: archived orders (keys of the archive) with the
// archived part orders of the ceilings among them, and for each such ceiling
// the archived part order each of its parts names (0: none), in part order,
// so that they come back together and its parts name them by their new keys.
struct ArchivedWithParts {
  QList<int> orders;
  QHash<int, QList<int>> partOfEachPart;
};
ArchivedWithParts WithArchivedPartOrders(vls::Database& db, const QList<int>& archiveIds);
// The part orders (in `state`) of the divided ceilings among the orders that
// are not among them themselves, ceiling by ceiling, each once.
QList<PartOrder> PartOrdersAmong(vls::Database& db, const QList<int>& orderIds, PartState state);

// The displayed numbers of part orders, joined for a question ("Петров-2-1, Петров-2-2").
QString PartNumbers(const QList<PartOrder>& parts);

// An order as the order list shows it (its number text, or its number when
// it has none, and its place), read from the row.
QString ListedOrderNumber(vls::Database& db, int orderId);

// The live part orders of a divided ceiling that are not cut yet (no film
// length stored: the calculation leaves them out), in part order. Until they
// are cut the ceiling's area to pay misses theirs.
QList<PartOrder> UncutPartOrders(vls::Database& db, int ceilingId);

// Restores a deleted order and, for a divided ceiling, its deleted part
// orders, in one transaction: they come back together as new orders.
void RestoreWithParts(vls::Database& db, int orderId);

}  // namespace vls::orders
