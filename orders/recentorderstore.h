#pragma once
// The statements of the recent-order search (orders/recentorders.h) and the
// reads that run them. Each read throws vls::DatabaseError when its
// statement fails.
// Its statements are in orders/orderliststore.cpp with the subsystem's others.

#include "orders/orderlistquery.h"
#include "orders/recentorders.h"

#include <QString>
#include <QVector>

namespace vls {
class Database;
class SqlDialect;
}  // namespace vls

namespace vls::orders {

// The orders of `list` for the typed text (empty: the plain newest 100).
QVector<RecentOrderRow> ReadRecentOrders(vls::Database& db, RecentOrderList list, const QString& text);

// The combined-ceiling window's lists as it opens: the first 1000 live
// orders of any kind, newest order date first, then by order number, so
// that the current order is found in them; the first typed search replaces it.
QVector<RecentOrderRow> ReadCombinedOpeningList(vls::Database& db);

// The statements those reads run, with their parameters.
SqlStatement RecentOrderSearch(const SqlDialect& dialect, RecentOrderList list, const QString& text);
SqlStatement CombinedOpeningList(const SqlDialect& dialect);

}  // namespace vls::orders
