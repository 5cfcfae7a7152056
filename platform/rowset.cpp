/*
 * Holds the whole result of a query in memory and reads it through a current row. fromQuery copies
 * names and values; the typed readers fetch a field with value() and convert it with the variantTo
 * functions, which also work on their own. Moves keep m_row between 0 and recordCount(), the upper
 * end meaning past the last row, where reads give an invalid QVariant and writes do nothing.
 * Reading or writing an unknown field throws DatabaseError, whatever the row.
 */
#include "platform/rowset.h"

#include "platform/databaseerror.h"
#include "platform/numtext.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace vls {

namespace {

// Names must pass through here both when stored and when looked up, so that "ZakDate" and
// "ZAKDATE" meet at one key.
QString foldName(const QString& name) { return name.toCaseFolded(); }

// Bool counts as a number, so true matches 1 in keyMatches. A text of digits does not and is
// compared as text.
bool isNumber(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
      return true;
    default:
      return false;
  }
}

bool keyMatches(const QVariant& field, const QVariant& key, LocateOptions options) {
  const bool fieldNull = field.isNull() || !field.isValid();
  const bool keyNull = key.isNull() || !key.isValid();
  // Null matches null and nothing else, not even zero.
  if (fieldNull || keyNull) return fieldNull && keyNull;
  // Compared by value, so an integer 3 finds 3.0. A partial key skips this and works on the
  // digits: 12 finds 123.
  if (isNumber(field) && isNumber(key) && !options.testFlag(LocateOption::PartialKey))
    return field.toDouble() == key.toDouble();
  const Qt::CaseSensitivity cs =
      options.testFlag(LocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
  const QString f = variantToString(field);
  const QString k = variantToString(key);
  // An empty key is the start of every text, so it matches any field that is not null.
  if (options.testFlag(LocateOption::PartialKey)) return f.startsWith(k, cs);
  return f.compare(k, cs) == 0;
}

}  // namespace

// Cuts the value to 32 bits; larger keys need variantToInt64.
int variantToInt(const QVariant& v) { return int(variantToInt64(v)); }

qint64 variantToInt64(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return 0;
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return qint64(v.toDouble());  // truncation, as reading a float field as integer does
    case QMetaType::QString: {
      bool ok = false;
      // Whole numbers are read directly because a double is exact only up to 2^53:
      // "9007199254740993" keeps its last digit. Other texts go through variantToDouble and lose
      // their fraction, "12,7" giving 12 and "abc" 0.
      const qint64 i = v.toString().trimmed().toLongLong(&ok);
      if (ok) return i;
      return qint64(variantToDouble(v));
    }
    default:
      return v.toLongLong();
  }
}

double variantToDouble(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return 0.0;
  if (v.typeId() == QMetaType::QString) return NumberTextOr(v.toString(), 0.0);  // "." or "," as stored texts have it
  return v.toDouble();
}

QString variantToString(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return {};
  return v.toString();
}

RowSet::RowSet(QStringList fieldNames, QVector<QVariantList> rows)
    : m_names(std::move(fieldNames)), m_rows(std::move(rows)) {
  // Works on m_names, as the parameter has been moved from.
  for (int i = 0; i < m_names.size(); ++i) {
    const QString key = foldName(m_names.at(i));
    if (!m_index.contains(key))  // the first of equal names wins, as a data set finds it
      m_index.insert(key, i);
  }
}

// Expects an executed query standing before its first row, since reading begins with next(). The
// query is left past its last row.
RowSet RowSet::fromQuery(QSqlQuery& query) {
  const QSqlRecord rec = query.record();
  QStringList names;
  names.reserve(rec.count());
  for (int i = 0; i < rec.count(); ++i) names.append(rec.fieldName(i));
  QVector<QVariantList> rows;
  while (query.next()) {
    QVariantList row;
    row.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i) row.append(query.value(i));
    rows.append(std::move(row));
  }
  return RowSet(std::move(names), std::move(rows));
}

int RowSet::fieldIndex(const QString& field) const { return m_index.value(foldName(field), -1); }

int RowSet::requireField(const QString& field) const {
  const int i = fieldIndex(field);
  if (i < 0) throw DatabaseError(QStringLiteral("Field '%1' not found").arg(field));
  return i;
}

// recordCount() itself is allowed and means the end; on an empty set every row number becomes 0.
void RowSet::setCurrentRow(int row) { m_row = qBound(0, row, recordCount()); }

void RowSet::next() {
  if (m_row < recordCount()) ++m_row;
}

void RowSet::prior() {
  if (m_row > 0) --m_row;
}

QVariant RowSet::value(const QString& field) const {
  // Looked up before the row is tested, so a misspelled name throws even on an empty set.
  const int col = requireField(field);
  return eof() ? QVariant() : m_rows.at(m_row).at(col);
}

QVariant RowSet::value(int column) const {
  if (column < 0 || column >= fieldCount())
    throw DatabaseError(QStringLiteral("Field number %1 not found").arg(column));
  return eof() ? QVariant() : m_rows.at(m_row).at(column);
}

bool RowSet::isNull(const QString& field) const {
  const QVariant v = value(field);
  return v.isNull() || !v.isValid();
}

int RowSet::asInt(const QString& field) const { return variantToInt(value(field)); }

qint64 RowSet::asInt64(const QString& field) const { return variantToInt64(value(field)); }

double RowSet::asDouble(const QString& field) const { return variantToDouble(value(field)); }

QString RowSet::asString(const QString& field) const { return variantToString(value(field)); }

bool RowSet::asBool(const QString& field) const { return variantToBool(value(field)); }

// Texts other than "true" and "false" count as numbers: "0,5" is true, while "0", "yes" and an
// empty text are false. Null is false too.
bool variantToBool(const QVariant& v) {
  if (v.typeId() == QMetaType::QString) {
    const QString s = v.toString().trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  }
  return variantToDouble(v) != 0.0;
}

// Leaves the current row alone and, unlike setCurrentRow, does not clamp: a row out of range gives
// an invalid QVariant.
QVariant RowSet::valueAt(int row, const QString& field) const {
  const int col = requireField(field);
  if (row < 0 || row >= recordCount()) return {};
  return m_rows.at(row).at(col);
}

// Changes the row in memory only; nothing is sent to the database.
void RowSet::setValue(const QString& field, const QVariant& value) {
  const int col = requireField(field);
  if (!eof()) m_rows[m_row][col] = value;
}

bool RowSet::locate(const QString& field, const QVariant& value, LocateOptions options) {
  return locate(QStringList{field}, QVariantList{value}, options);
}

// Searches from row 0, wherever the current row is, and stops at the first row where all fields
// match. Without a match the current row stays as it was. The options apply to every field, so
// PartialKey makes each value a prefix.
bool RowSet::locate(const QStringList& fields, const QVariantList& values, LocateOptions options) {
  if (fields.size() != values.size() || fields.isEmpty())
    throw DatabaseError(QStringLiteral("locate: %1 fields but %2 values").arg(fields.size()).arg(values.size()));
  QVector<int> cols;
  cols.reserve(fields.size());
  // Resolved once before the scan, so an unknown name throws before anything moves.
  for (const QString& f : fields) cols.append(requireField(f));
  for (int r = 0; r < recordCount(); ++r) {
    bool all = true;
    for (int k = 0; k < cols.size() && all; ++k) all = keyMatches(m_rows.at(r).at(cols.at(k)), values.at(k), options);
    if (all) {
      m_row = r;
      return true;
    }
  }
  return false;
}

}  // namespace vls
