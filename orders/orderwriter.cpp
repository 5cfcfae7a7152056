#include "orders/orderwriter.h"

#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/schema/schematables.h"
#include "platform/transaction.h"

#include <stdexcept>

namespace vls::orders {

namespace {

const schema::Table& OrderTable() {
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
  db.exec(QStringLiteral("update zakaz set %1=?,canupdate=1 where id_zakaz=?").arg(OrderColumn(column)),
          {value, orderId});
}

void UpdateOrderFields(Database& db, const QList<QPair<QString, QVariant>>& assignments, int orderId) {
  QStringList sets;
  QVariantList params;
  for (const auto& [column, value] : assignments) {
    sets << OrderColumn(column) + QStringLiteral("=?");
    params << value;
  }
  sets << QStringLiteral("canupdate=1");
  params << orderId;
  db.exec(QStringLiteral("update zakaz set %1 where id_zakaz=?").arg(sets.join(QLatin1Char(','))), params);
}

QString OrderRowSql() { return QStringLiteral("select * from zakaz where id_zakaz=?"); }

RowSet ReadOrderRow(Database& db, int orderId) { return db.query(OrderRowSql(), {orderId}); }

void DeleteOrders(Database& db, const QList<int>& orderIds) {
  Transaction tx(db);
  for (int id : orderIds) {
    if (id <= 0) continue;
    db.exec(QStringLiteral("update zakaz set status=1,canupdate=1,compdata=null where id_zakaz=?"), {id});
  }
  tx.commit();
}

}  // namespace vls::orders
