#pragma once
// One column of a table as a typed name: what the records of the tables
// (platform/records/<table>.h, written at build time from the schema table
// by platform/schema/recordgen.cpp) are made of. A read by a column of a
// record header names a column the schema has, so a misspelt column does
// not compile, and it reads the value as that column's type:
//
//     #include "platform/records/zakaz.h"
//     namespace zakaz = vls::records::zakaz;
//     const int step = zakaz::nsatzak.in(rows);              // null -> 0, as asInt reads it
//     const std::optional<double> plan = zakaz::dateplan.read(rows);  // null kept
//
// in() reads the current row exactly as the row set's accessor of the
// column's type does (asInt for int, asInt64 for the counter, asDouble for
// float and datetime, asString for text, asBool for logical); read() keeps a
// null as null (an empty optional, a null QString or QByteArray). A caller
// that reads a column in another type than its own takes value() and one of
// the variantTo* readings of rowset.h. Naming a column the result lacks
// throws vls::DatabaseError, as the row set's own reads do.
//
// The record headers name their columns as TableColumn (below), a Column
// that knows its table; a name a statement computes is a plain Column.

#include "platform/rowset.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>
#include <string_view>
#include <type_traits>

namespace vls::records {

namespace detail {

template <class T>
T PlainOf(const QVariant& v) {
  if constexpr (std::is_same_v<T, int>)
    return variantToInt(v);
  else if constexpr (std::is_same_v<T, qint64>)
    return variantToInt64(v);
  else if constexpr (std::is_same_v<T, double>)
    return variantToDouble(v);
  else if constexpr (std::is_same_v<T, bool>)
    return variantToBool(v);
  else if constexpr (std::is_same_v<T, QString>)
    return variantToString(v);
  else {
    static_assert(std::is_same_v<T, QByteArray>);
    return (v.isNull() || !v.isValid()) ? QByteArray() : v.toByteArray();
  }
}

// Text and bytes keep their null in the value itself.
template <class T>
inline constexpr bool kHoldsNull = std::is_same_v<T, QString> || std::is_same_v<T, QByteArray>;

}  // namespace detail

// T is the value's type (int, qint64, double, bool, QString, QByteArray);
// Nullable is false only for a table's key.
template <class T, bool Nullable = true>
class Column {
 public:
  using Plain = T;
  // How a record holds the column: a null kept where the column may be null.
  using Stored = std::conditional_t<Nullable && !detail::kHoldsNull<T>, std::optional<T>, T>;

  constexpr explicit Column(std::u16string_view name) : m_name(name) {}

  // The column's name as the schema spells it (no copy of the text is made).
  QString name() const { return QString::fromRawData(reinterpret_cast<const QChar*>(m_name.data()), m_name.size()); }
  constexpr std::u16string_view spelling() const { return m_name; }

  // The value on the current row of `rows`, as the row set reads it.
  QVariant value(const RowSet& rows) const { return rows.value(name()); }
  T in(const RowSet& rows) const { return detail::PlainOf<T>(value(rows)); }
  Stored read(const RowSet& rows) const { return StoredOf(value(rows)); }
  bool isNull(const RowSet& rows) const { return rows.isNull(name()); }
  // The value on row `row` of `rows`, wherever its current row stands.
  QVariant valueAt(const RowSet& rows, int row) const { return rows.valueAt(row, name()); }

  // The same readings of one value of this column.
  static T PlainOf(const QVariant& v) { return detail::PlainOf<T>(v); }
  static Stored StoredOf(const QVariant& v) {
    if constexpr (std::is_same_v<Stored, T>)
      return detail::PlainOf<T>(v);
    else
      return (v.isNull() || !v.isValid()) ? Stored() : Stored(detail::PlainOf<T>(v));
  }

 private:
  std::u16string_view m_name;
};

// A column of one table of the schema, as the records name it: a Column that
// knows its table (`Table`, the record header's type of it) and, for a text
// column of a set length, how many characters it holds. A typed write
// (platform/schema/rowwrite.h) takes only columns of the table it writes.
template <class Table, class T, bool Nullable = true>
class TableColumn : public Column<T, Nullable> {
 public:
  using Of = Table;

  constexpr explicit TableColumn(std::u16string_view name, int width = 0) : Column<T, Nullable>(name), m_width(width) {}

  // The characters a text column holds; 0 for any other column and a long text.
  constexpr int width() const { return m_width; }

 private:
  int m_width;
};

}  // namespace vls::records
