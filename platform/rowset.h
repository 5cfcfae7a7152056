#pragma once
// A query result read into memory, walked like a data set: a current row that
// moves with first()/next()/prior()/last(), fields read by name without regard
// to case (PostgreSQL folds result names to lower case, statements spell them
// `LOst`, `Lost` or `lost`), and locate() to find a row by a key.
//
// A row set is a plain value: it holds no connection, so it can be kept, copied
// and handed to another thread. Reading a field on an empty set or past the end
// gives a null value (asInt 0, asString ""), as readers treat "no value". Naming
// a field the result does not have is a programming error: it throws
// vls::DatabaseError.

#include <QFlags>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlQuery;

namespace vls {

// Options of locate(): the default is a case-sensitive search of the whole key;
// the application's usual set is CaseInsensitive alone (whole key, any case).
enum class LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(LocateOptions)

class RowSet {
 public:
  RowSet() = default;
  // Builds a row set from field names and rows (each row one value per field).
  RowSet(QStringList fieldNames, QVector<QVariantList> rows);
  // Reads every remaining row of an executed query.
  static RowSet fromQuery(QSqlQuery& query);

  // --- shape
  int recordCount() const { return int(m_rows.size()); }
  bool isEmpty() const { return m_rows.isEmpty(); }
  int fieldCount() const { return int(m_names.size()); }
  const QStringList& fieldNames() const { return m_names; }
  // Column index of a field, any case; -1 when the result has no such field.
  int fieldIndex(const QString& field) const;
  bool hasField(const QString& field) const { return fieldIndex(field) >= 0; }

  // --- cursor (row numbers count from 0; eof() when past the last row)
  int currentRow() const { return m_row; }
  void setCurrentRow(int row);  // clamped to [0, recordCount()]
  void first() { m_row = 0; }
  void last() { m_row = m_rows.isEmpty() ? 0 : recordCount() - 1; }
  void next();
  void prior();
  bool eof() const { return m_row >= recordCount(); }
  bool bof() const { return m_row <= 0; }

  // --- fields of the current row (throw vls::DatabaseError for an unknown field)
  QVariant value(const QString& field) const;
  QVariant value(int column) const;
  bool isNull(const QString& field) const;
  int asInt(const QString& field) const;         // null -> 0; a fraction is cut off (2.7 -> 2)
  qint64 asInt64(const QString& field) const;    // null -> 0
  double asDouble(const QString& field) const;   // null -> 0
  QString asString(const QString& field) const;  // null -> ""
  bool asBool(const QString& field) const;       // nonzero number or "True" -> true

  // --- any row
  QVariant valueAt(int row, const QString& field) const;
  const QVariantList& row(int row) const { return m_rows.at(row); }
  // Replaces a value in memory only (a calculated field); the database is untouched.
  void setValue(const QString& field, const QVariant& value);

  // Moves to the first row whose field matches value and returns true; leaves the
  // current row as it was and returns false when none does. Numbers compare as
  // numbers, everything else as text; a null value finds a null field.
  bool locate(const QString& field, const QVariant& value, LocateOptions options = {});
  // The same over several key fields, all of which must match.
  bool locate(const QStringList& fields, const QVariantList& values, LocateOptions options = {});

 private:
  int requireField(const QString& field) const;
  QStringList m_names;
  QHash<QString, int> m_index;  // case-folded name -> column
  QVector<QVariantList> m_rows;
  int m_row = 0;
};

// Number and text readings of a single value with the row set's rules
// (null -> 0 or ""; a number text read with "." or "," as decimal separator,
// anything else in it -> 0).
int variantToInt(const QVariant& v);
qint64 variantToInt64(const QVariant& v);
double variantToDouble(const QVariant& v);
QString variantToString(const QVariant& v);
// A nonzero number or the text "True" (any case) -> true.
bool variantToBool(const QVariant& v);

// One row of values read the way RowReader reads its current row, so that
// one function reads a row of either (a template over the two).
class RowValues {
 public:
  explicit RowValues(const QVariantList& row) : m_row(row) {}
  bool isNull(int column) const { return m_row.value(column).isNull(); }
  int intAt(int column) const { return variantToInt(m_row.value(column)); }
  qint64 int64At(int column) const { return variantToInt64(m_row.value(column)); }
  double doubleAt(int column) const { return variantToDouble(m_row.value(column)); }
  QString textAt(int column) const { return variantToString(m_row.value(column)); }

 private:
  const QVariantList& m_row;
};

}  // namespace vls
