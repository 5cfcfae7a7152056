/*
 * Carries an edit of an order from column name and value to the store, and reads the row back as a
 * whole. Names are checked against the schema's order table before they can become SQL text, while
 * values travel separately as QVariant parameters. Field writes and soft deletion both go through
 * an OrderStore made for the call, so nothing but the schema lookup is kept between calls.
 */
#include "orders/orderwriter.h"

#include "orders/orderstore.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/schema/schematables.h"
#include "platform/transaction.h"

#include <stdexcept>

namespace vls::orders {

namespace {

const schema::Table& OrderTable() {
  // Looked up on the first call and kept; a table not found stays null, so each later call throws
  // too.
  static const schema::Table* table = schema::FindTable(QLatin1String("zakaz"));
  if (!table) throw std::logic_error("the schema has no order table");
  return *table;
}

}  // namespace

QString OrderColumn(const QString& name) {
  if (!OrderTable().column(name)) throw std::invalid_argument("not a column of the order row: " + name.toStdString());
  return SqlDialect::identifier(name);
}

QStringList OrderColumnNames() {
  QStringList out;
  for (const schema::Column& c : OrderTable().columns) out << QString(c.name);
  return out;
}

QVariant TextValue(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

QVariant DayValue(const QDateTime& dateTime) { return toDayNumber(dateTime); }

void UpdateOrderField(Database& db, const QString& column, const QVariant& value, int orderId) {
  OrderStore(db).SetField(orderId, column, value);
}

void UpdateOrderFields(Database& db, const QList<QPair<QString, QVariant>>& assignments, int orderId) {
  OrderStore(db).SetFields(orderId, assignments, true);
}

QString OrderRowSql() { return QStringLiteral("select * from zakaz where id_zakaz=?"); }

RowSet ReadOrderRow(Database& db, int orderId) { return db.query(OrderRowSql(), {orderId}); }

void DeleteOrders(Database& db, const QList<int>& orderIds) {
  // The commit comes after the loop, so an exception on one id leaves none of them committed. For
  // the ids 5, 0, 7 the orders 5 and 7 are marked together.
  Transaction tx(db);
  for (int id : orderIds) {
    if (id <= 0) continue;
    OrderStore(db).MarkDeleted(id);
  }
  tx.commit();
}

}  // namespace vls::orders
