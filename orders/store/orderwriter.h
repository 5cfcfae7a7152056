#pragma once

// Writes to the order row `zakaz`. Every change the user makes sets
// `canupdate` = 1 in the same statement, so the cloud exchange sends it.
// Columns are named by the typed record of `zakaz` (platform/records/zakaz.h)
// and take values of their own types (platform/schema/rowwrite.h); the
// string forms being retired take names from the schema's fixed column list
// (anything else throws std::invalid_argument). Values are always bound.
//
// Value forms of the string forms: a typed text goes in as it stands, an
// empty text as null (TextValue); whole numbers as integers; reals as
// doubles; dates as day numbers (DayValue).

#include "orders/store/ordercolumns.h"
#include "platform/records/zakaz.h"
#include "platform/schema/rowwrite.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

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

// Several columns of one order in one statement, with canupdate=1, named by
// the order table's typed record with values of their columns' types
// (OrderStore::SetFields):
//     UpdateOrderFields(db, {Set(zakaz::spayk, true), Set(zakaz::fmirror, true)}, orderId);
void UpdateOrderFields(vls::Database& db, std::initializer_list<records::Assignment<records::zakaz::Table>> sets,
                       int orderId);
// "update zakaz set <column>=?,canupdate=? where id_zakaz=?".
template <class T, bool Nullable, records::ValueFor<T, Nullable> V>
void UpdateOrderField(vls::Database& db, const records::TableColumn<records::zakaz::Table, T, Nullable>& column,
                      V&& value, int orderId) {
  UpdateOrderFields(db, {records::Set(column, std::forward<V>(value))}, orderId);
}
// The same by column names and untyped values. Being retired: a new caller
// names its columns by the typed record (above), and these go once no
// caller is left.
void UpdateOrderField(vls::Database& db, const QString& column, const QVariant& value, int orderId);
void UpdateOrderFields(vls::Database& db, const QList<QPair<QString, QVariant>>& assignments, int orderId);

// The whole current row of an order (OrderStore::WholeRow): what every tab
// reads as the current order. Empty when there is no such row.
vls::RowSet ReadOrderRow(vls::Database& db, int orderId);

// Soft deletion: status 1, canupdate 1, no stored positions. Rows are never
// removed. One transaction for all the ids; ids of 0 or less are skipped.
void DeleteOrders(vls::Database& db, const QList<int>& orderIds);

}  // namespace vls::orders
