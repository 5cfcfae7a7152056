#pragma once

// Writes to the order row `zakaz`. Every change the user makes sets
// `canupdate` = 1 in the same statement, so the cloud exchange sends it.
// Column names come only from the schema's fixed column list of `zakaz`
// (anything else throws std::invalid_argument); values are always bound.
//
// Value forms: a typed text goes in as it stands, an empty text as null
// (TextValue); whole numbers as integers; reals as doubles; dates as day
// numbers (DayValue).

#include "orders/ordercolumns.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace vls {
class Database;
class RowSet;
}  // namespace vls

namespace vls::orders {

struct OrdersContext;

// A typed text as a column value: null when empty.
QVariant TextValue(const QString& text);
// A date and time as a day number (less the dialect's shift, 0).
QVariant DayValue(const QDateTime& dateTime);

// "update zakaz set <column>=value,canupdate=1 where id_zakaz=orderId".
void UpdateOrderField(vls::Database& db, const QString& column, const QVariant& value, int orderId);
// Several columns of one order in one statement, with canupdate=1.
void UpdateOrderFields(vls::Database& db, const QList<QPair<QString, QVariant>>& assignments, int orderId);

// The whole current row of an order ("select * from zakaz where id_zakaz=?"):
// what every tab reads as the current order. Empty when there is no such row.
vls::RowSet ReadOrderRow(vls::Database& db, int orderId);
// The statement of that read (one parameter, the order's key), for a caller
// that keeps it prepared.
QString OrderRowSql();

// Soft deletion: status 1, canupdate 1, no stored positions. Rows are never
// removed. One transaction for all the ids; ids of 0 or less are skipped.
void DeleteOrders(vls::Database& db, const QList<int>& orderIds);

}  // namespace vls::orders
