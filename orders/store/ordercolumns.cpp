/*
 * Checks a column name against the schema's entry for `zakaz` and quotes it for SQL, or lists the
 * names; both go through one lookup that is done once and kept.
 */
#include "orders/store/ordercolumns.h"

#include "platform/schema/schematables.h"
#include "platform/sqldialect.h"

#include <stdexcept>

namespace vls::orders {

namespace {

const schema::Table& OrderTable() {
  // A failed lookup is kept too: later calls throw again without searching the schema.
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

}  // namespace vls::orders
