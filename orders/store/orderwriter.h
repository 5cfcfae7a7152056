#pragma once

// Writes to the order row `zakaz`. Every change the user makes sets
// `canupdate` = 1 in the same statement, so the cloud exchange sends it.
// Columns are named by the typed record of `zakaz` (platform/records/zakaz.h)
// and take values of their own types (platform/schema/rowwrite.h). Values are
// always bound.
//
// Value forms for the store's untyped values: an empty text goes in as null
// (TextValue), a date as a day number (DayValue).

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

// The whole current row of an order (OrderStore::WholeRow): what every tab
// reads as the current order. Empty when there is no such row.
vls::RowSet ReadOrderRow(vls::Database& db, int orderId);

// Soft deletion: status 1, canupdate 1, no stored positions. Rows are never
// removed. One transaction for all the ids; ids of 0 or less are skipped.
void DeleteOrders(vls::Database& db, const QList<int>& orderIds);

}  // namespace vls::orders
