/*
 * Turns column names and bound values into insert, update, copy and select statements for one row,
 * and gathers many rows into multi-row inserts. Names become part of the SQL text while callers'
 * values go into a parameter list, so values must be appended in the order their question marks
 * appear. The row functions keep no state between calls. BatchedInsert does: add queues values
 * until a batch is full, and write must be called at the end to send what remains.
 */
#include "platform/schema/rowwrite.h"

#include "platform/batchedinsert.h"
#include "platform/database.h"
#include "platform/databaseerror.h"
#include "platform/schema/schematables.h"
#include "platform/sqldialect.h"

#include <QStringList>

namespace vls::records::detail {

namespace {

// The QString borrows the characters without copying them, so the view's storage must outlive it.
// Appending it to a statement copies them.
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

// With two sets and a condition the text is "update t set a=?,b=? where k=? and c=?", and the
// parameters follow as a, b, k, c.
bool UpdateRows(Database& db, std::u16string_view table, const ColumnValue& by, const std::vector<ColumnValue>& sets,
                const ColumnValue* only, bool onlyIgnoringNull) {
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
  // In SQL a null equals nothing, not even another null, so a plain "=?" would miss a row whose
  // column is null. Coalescing both sides lets null and empty text match.
  if (only && onlyIgnoringNull) {
    sql += QStringLiteral(" and coalesce(") + Name(only->column) + QStringLiteral(",'')=coalesce(?,'')");
    params << only->value;
  } else if (only) {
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
  // An empty column list with empty values is not valid on PostgreSQL or SQLite, so a row made
  // only of defaults needs its own form.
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

qint64 InsertCopyRow(Database& db, std::u16string_view table, std::u16string_view key, const ColumnValue& by,
                     const std::vector<std::u16string_view>& copied, const std::vector<ColumnValue>& values) {
  // Copied columns come first with an empty placeholder value that is never bound; the position in
  // this list later tells a copied column from a given one. Joining both lists also lets
  // RefuseTwice catch a column that is copied and given at once.
  std::vector<ColumnValue> named;
  named.reserve(copied.size() + values.size());
  for (std::u16string_view c : copied) named.push_back(ColumnValue{c, QVariant()});
  named.insert(named.end(), values.begin(), values.end());
  RefuseTwice(table, named);
  if (named.empty()) throw DatabaseError(QStringLiteral("A copy of a row of %1 names no column").arg(Name(table)));
  QString columns, selected;
  QVariantList params;
  params.reserve(qsizetype(values.size()) + 1);
  for (std::size_t i = 0; i < named.size(); ++i) {
    if (i > 0) {
      columns += QLatin1Char(',');
      selected += QLatin1Char(',');
    }
    columns += Name(named[i].column);
    if (i < copied.size()) {
      selected += Name(named[i].column);
    } else {
      selected += QLatin1Char('?');
      params << named[i].value;
    }
  }
  // The key's mark stands in the where clause, after those of the select list, so it is bound
  // last. Copying a and b, setting c to 5 where k is 7 gives "select a,b,? ... where k=?" with 5,
  // 7.
  params << by.value;
  return db.insertReturningKey(QStringLiteral("insert into ") + Name(table) + QStringLiteral("(") + columns +
                                   QStringLiteral(") select ") + selected + QStringLiteral(" from ") + Name(table) +
                                   QStringLiteral(" where ") + Name(by.column) + QStringLiteral("=?"),
                               params, Name(key));
}

qint64 CopyRows(Database& db, std::u16string_view to, std::u16string_view from, const ColumnValue& by, bool returnKey) {
  const schema::Table* target = schema::FindTable(Name(to));
  const schema::Table* source = schema::FindTable(Name(from));
  if (!target || !source)
    throw DatabaseError(QStringLiteral("No table %1 or %2 in the schema").arg(Name(to), Name(from)));
  const schema::Column* targetKey = target->key();
  QStringList shared;
  for (const schema::Column& c : source->columns) {
    // The target's key is left out so that the new row gets its own number instead of repeating
    // the source's.
    if (targetKey && QLatin1StringView(c.name).compare(targetKey->name, Qt::CaseInsensitive) == 0) continue;
    if (target->column(c.name)) shared << SqlDialect::identifier(QString(c.name));
  }
  // The same list serves the insert and the select, so values pair by name even if the two tables
  // order their columns differently.
  const QString list = shared.join(QLatin1Char(','));
  const QString sql = QStringLiteral("insert into ") + Name(to) + QStringLiteral("(") + list +
                      QStringLiteral(") select ") + list + QStringLiteral(" from ") + Name(from) +
                      QStringLiteral(" where ") + Name(by.column) + QStringLiteral("=?");
  if (returnKey) return db.insertReturningKey(sql, {by.value}, targetKey ? QString(targetKey->name) : QString());
  db.exec(sql, {by.value});
  return db.rowsAffected();
}

RowSet SelectByKey(Database& db, std::u16string_view table, std::u16string_view key, const QString& columns,
                   qint64 value) {
  // The three-argument arg replaces all markers in one pass, so a percent sign inside the column
  // list is not taken for a marker.
  return db.query(QStringLiteral("select %1 from %2 where %3 = ?").arg(columns, Name(table), Name(key)),
                  {QVariant(value)});
}

}  // namespace vls::records::detail

namespace vls {

namespace {

QString Id(const char* name) { return SqlDialect::identifier(QString::fromLatin1(name)); }

QStringList Ids(const QStringList& names) {
  QStringList out;
  out.reserve(names.size());
  for (const QString& n : names) out << SqlDialect::identifier(n);
  return out;
}

}  // namespace

BatchedInsert::BatchedInsert(const char* table, const QStringList& columns, const QStringList& boundAfter,
                             const QStringList& zeroAfter, int maxRows)
    : m_maxRows(maxRows) {
  // write splits the queue into powers of two, so with such a limit a full batch goes out as one
  // statement.
  Q_ASSERT(maxRows > 0 && (maxRows & (maxRows - 1)) == 0);
  QStringList values{SqlDialect::bindMarks(columns.size() + boundAfter.size())};
  // These columns take a literal 0 and no parameter: with two columns, one in boundAfter and one
  // in zeroAfter, a row binds three values.
  for (qsizetype i = 0; i < zeroAfter.size(); ++i) values << QStringLiteral("0");
  m_head = QStringLiteral("insert into %1 (%2) values ")
               .arg(Id(table), Ids(columns + boundAfter + zeroAfter).join(QLatin1Char(',')));
  m_row = QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Every call must pass the same number of values, columns first and then boundAfter, because write
// finds the row width by division. True means that this call sent the batch.
bool BatchedInsert::add(Database& db, const QVariantList& values) {
  m_values += values;
  if (++m_rows < m_maxRows) return false;
  write(db);
  return true;
}

void BatchedInsert::write(Database& db) {
  if (m_rows == 0) return;
  const qsizetype perRow = m_values.size() / m_rows;
  try {
    // Takes the largest power of two that still fits: 13 rows go as 8, 4 and 1, so few distinct
    // statement texts are needed.
    for (qsizetype at = 0, left = m_rows; left > 0;) {
      int rows = 1;
      while (rows * 2 <= left) rows *= 2;
      db.exec(sql(rows), m_values.mid(at, rows * perRow));
      at += rows * perRow;
      left -= rows;
    }
  } catch (...) {
    // Drops the whole queue on failure, including parts already executed, so a later write cannot
    // send them again.
    clear();
    throw;
  }
  clear();
}

void BatchedInsert::clear() {
  m_values.clear();
  m_rows = 0;
}

qint64 BatchedInsert::insertOne(Database& db, const QVariantList& values, const QString& keyColumn) const {
  return db.insertReturningKey(m_head + m_row, values, keyColumn);
}

// Texts are cached by exponent, 8 rows in slot 3, and built on first use. The count must be a
// power of two, since 5 would land in the slot of 8. The reference points into m_sql, which a
// later call may resize.
const QString& BatchedInsert::sql(int rows) {
  int power = 0;
  while ((1 << power) < rows) ++power;
  if (m_sql.size() <= power) m_sql.resize(power + 1);
  QString& text = m_sql[power];
  if (text.isEmpty()) {
    text = m_head;
    for (int i = 0; i < rows; ++i) text += (i ? QStringLiteral(",") : QString()) + m_row;
  }
  return text;
}

}  // namespace vls
