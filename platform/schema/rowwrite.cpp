#include "platform/schema/rowwrite.h"

#include "platform/database.h"
#include "platform/databaseerror.h"
#include "platform/schema/schematables.h"

namespace vls::records::detail {

namespace {

QString Name(std::u16string_view name) {
  return QString::fromRawData(reinterpret_cast<const QChar*>(name.data()), qsizetype(name.size()));
}

// A column named twice is a mistake of the caller: PostgreSQL refuses such a
// statement and SQLite keeps the last value, so it is refused on both.
void RefuseTwice(std::u16string_view table, const std::vector<ColumnValue>& values) {
  for (std::size_t i = 0; i < values.size(); ++i)
    for (std::size_t j = i + 1; j < values.size(); ++j)
      if (values[i].column == values[j].column)
        throw DatabaseError(
            QStringLiteral("The column %1.%2 is written twice").arg(Name(table), Name(values[i].column)));
}

}  // namespace

QVariant TextValue(const QString& text, int width) {
  if (text.isNull()) return QVariant();
  return QVariant(schema::WithinLength(text, width));
}

bool UpdateRows(Database& db, std::u16string_view table, const ColumnValue& by, const std::vector<ColumnValue>& sets,
                const ColumnValue* only) {
  if (sets.empty()) return false;
  RefuseTwice(table, sets);
  QString sql = QStringLiteral("update ") + Name(table) + QStringLiteral(" set ");
  QVariantList params;
  params.reserve(qsizetype(sets.size()) + 1);
  for (std::size_t i = 0; i < sets.size(); ++i) {
    if (i > 0) sql += QLatin1Char(',');
    sql += Name(sets[i].column) + QStringLiteral("=?");
    params << sets[i].value;
  }
  sql += QStringLiteral(" where ") + Name(by.column) + QStringLiteral("=?");
  params << by.value;
  if (only) {
    sql += QStringLiteral(" and ") + Name(only->column) + QStringLiteral("=?");
    params << only->value;
  }
  db.exec(sql, params);
  return db.rowsAffected() > 0;
}

qint64 InsertRow(Database& db, std::u16string_view table, std::u16string_view key,
                 const std::vector<ColumnValue>& values) {
  RefuseTwice(table, values);
  QString sql = QStringLiteral("insert into ") + Name(table);
  QVariantList params;
  if (values.empty()) {
    sql += QStringLiteral(" default values");
  } else {
    QString columns, marks;
    params.reserve(qsizetype(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) {
        columns += QLatin1Char(',');
        marks += QLatin1Char(',');
      }
      columns += Name(values[i].column);
      marks += QLatin1Char('?');
      params << values[i].value;
    }
    sql += QStringLiteral(" (") + columns + QStringLiteral(") values (") + marks + QLatin1Char(')');
  }
  return db.insertReturningKey(sql, params, Name(key));
}

}  // namespace vls::records::detail
