#pragma once
// An insert of many rows of one table, several a statement. The table and
// column names are the schema's (a caller's fixed list), never outside
// text; every value is bound. Failures throw vls::DatabaseError.
// Its statements are in platform/schema/rowwrite.cpp with the schema's row writes.

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vls {

class Database;

// Rows of one insert written several a statement: on a server each
// statement is a round trip, which a download of thousands of rows would
// otherwise pay once a row. A write takes the largest power of two rows it
// still holds, so that a table needs only a few statement texts, each
// prepared once and kept. A row binds `columns`, then `boundAfter`; the
// `zeroAfter` columns take 0.
class BatchedInsert {
 public:
  // `maxRows`, the most rows a statement carries, is a power of two.
  BatchedInsert(const char* table, const QStringList& columns, const QStringList& boundAfter,
                const QStringList& zeroAfter, int maxRows);
  bool isEmpty() const { return m_rows == 0; }
  // Holds one row's values (every row the same count); a statement's worth
  // is written at once. True when it wrote.
  bool add(Database& db, const QVariantList& values);
  // A write that fails drops every row held: the caller rolls back the
  // transaction they came in.
  void write(Database& db);
  void clear();
  // One row written at once, alone: the key the insert gave it (`keyColumn`).
  qint64 insertOne(Database& db, const QVariantList& values, const QString& keyColumn) const;

 private:
  const QString& sql(int rows);

  QString m_head, m_row;  // "insert into t (a,b,c) values " and one row's marks, "(?,?,0)"
  int m_maxRows;
  int m_rows = 0;
  QVariantList m_values;
  QStringList m_sql;  // by the power of two of its rows
};

}  // namespace vls
