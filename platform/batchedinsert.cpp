/*
 * Gathers rows as one flat list of bound values and writes them as multi-row inserts. The
 * constructor fixes the statement's head and one row's marks; add() fills the list, write() cuts
 * it into statements and sql() keeps a text for each size. Rows left after the last add() reach
 * the table only through a further write().
 */
#include "platform/batchedinsert.h"

#include "platform/database.h"
#include "platform/sqldialect.h"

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
  Q_ASSERT(maxRows > 0 && (maxRows & (maxRows - 1)) == 0);
  QStringList values{SqlDialect::bindMarks(columns.size() + boundAfter.size())};
  for (qsizetype i = 0; i < zeroAfter.size(); ++i) values << QStringLiteral("0");
  m_head = QStringLiteral("insert into %1 (%2) values ")
               .arg(Id(table), Ids(columns + boundAfter + zeroAfter).join(QLatin1Char(',')));
  m_row = QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')');
}

bool BatchedInsert::add(Database& db, const QVariantList& values) {
  m_values += values;
  if (++m_rows < m_maxRows) return false;
  write(db);
  return true;
}

void BatchedInsert::write(Database& db) {
  if (m_rows == 0) return;
  // The division is exact because all rows bind the same count. With 7 rows held the loop writes
  // 4, then 2, then 1.
  const qsizetype perRow = m_values.size() / m_rows;
  try {
    for (qsizetype at = 0, left = m_rows; left > 0;) {
      int rows = 1;
      while (rows * 2 <= left) rows *= 2;
      db.exec(sql(rows), m_values.mid(at, rows * perRow));
      at += rows * perRow;
      left -= rows;
    }
  } catch (...) {
    clear();
    throw;
  }
  clear();
}

void BatchedInsert::clear() {
  m_values.clear();
  m_rows = 0;
}

// Rows still held are not written first, so this row can reach the table before them.
qint64 BatchedInsert::insertOne(Database& db, const QVariantList& values, const QString& keyColumn) const {
  return db.insertReturningKey(m_head + m_row, values, keyColumn);
}

const QString& BatchedInsert::sql(int rows) {
  int power = 0;
  while ((1 << power) < rows) ++power;
  // Growing leaves empty texts in the sizes skipped; each is built when first asked for.
  if (m_sql.size() <= power) m_sql.resize(power + 1);
  QString& text = m_sql[power];
  if (text.isEmpty()) {
    text = m_head;
    for (int i = 0; i < rows; ++i) text += (i ? QStringLiteral(",") : QString()) + m_row;
  }
  return text;
}

}  // namespace vls
