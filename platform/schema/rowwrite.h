#pragma once
// Typed writes of a table's rows, named by the typed columns of its record
// (platform/records/<table>.h, written from the schema table as the reads
// are): an update of the row of one key, and an insert that returns the new
// row's key.
//
//     #include "platform/records/zakaz.h"
//     #include "platform/schema/rowwrite.h"
//     namespace zakaz = vls::records::zakaz;
//     using vls::records::Set;
//
//     // update zakaz set bform=?,steps=?,canupdate=? where id_zakaz=?
//     vls::records::Update(db, zakaz::id_zakaz, id,
//                          {Set(zakaz::bform, text), Set(zakaz::steps, steps), Set(zakaz::canupdate, true)});
//     // update client set nik=? where id_client=? and id_server=?
//     vls::records::Update(db, client::id_client, id, {Set(client::nik, nick)}, Holds(client::id_server, 1));
//     // insert into vlnimage (filname,data) values (?,?), returning id_image
//     const qint64 key = vls::records::Insert(db, {Set(vlnimage::filname, name), Set(vlnimage::data, bytes)});
//
// A write takes the columns of one table, so a misspelt column or one of
// another table does not compile, and Set takes a value of its column's
// type only:
//   - a whole-number column (int) a whole number of at most int's size; a
//     key (qint64) any whole number; a number column (double, also a day
//     number) a number; a 0/1 column (bool) a bool, never a number;
//   - a text column a text, cut to the column's width the way
//     schema::WithinTextColumn cuts it (never inside a character of two
//     UTF-16 units), so both backends store the same text; a null QString
//     is null and an empty one an empty text;
//   - a bytes column a QByteArray (a null one is null);
//   - std::nullopt, or an empty std::optional of the column's type, for a
//     null, where the column may hold one (every column but a key).
// The same names copy a row: InsertCopy (columns of the source row and
// values) and CopyRow (every column two tables share).
//
// The statement's table and column names come from the schema table; every
// value, the key too, is bound. Each function throws vls::DatabaseError when
// its statement fails.

#include "platform/schema/tablecolumn.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace vls {
class Database;
class RowSet;
}  // namespace vls

namespace vls::records {

namespace detail {

template <class U>
inline constexpr bool kCharacter =
    std::is_same_v<U, char> || std::is_same_v<U, signed char> || std::is_same_v<U, unsigned char> ||
    std::is_same_v<U, wchar_t> || std::is_same_v<U, char8_t> || std::is_same_v<U, char16_t> ||
    std::is_same_v<U, char32_t>;

template <class U>
inline constexpr bool kWhole = std::is_integral_v<U> && !std::is_same_v<U, bool> && !kCharacter<U>;

// Whether a value of type V may be written into a column of type T as it is.
template <class T, class V>
constexpr bool ValueOf() {
  using U = std::remove_cvref_t<V>;
  if constexpr (std::is_same_v<T, bool>)
    return std::is_same_v<U, bool>;
  else if constexpr (std::is_same_v<T, int>)
    return kWhole<U> && sizeof(U) <= sizeof(int);
  else if constexpr (std::is_same_v<T, qint64>)
    return kWhole<U>;
  else if constexpr (std::is_same_v<T, double>)
    return std::is_floating_point_v<U> || kWhole<U>;
  else if constexpr (std::is_same_v<T, QString>)
    return std::is_convertible_v<V, QString> && !std::is_arithmetic_v<U> && !std::is_same_v<U, QByteArray>;
  else if constexpr (std::is_same_v<T, QByteArray>)
    return std::is_same_v<U, QByteArray>;
  else
    return false;
}

template <class U>
struct OptionalValue : std::false_type {};
template <class W>
struct OptionalValue<std::optional<W>> : std::true_type {
  using Value = W;
};

// A value, std::nullopt or an optional value for a column of type T.
template <class T, bool Nullable, class V>
constexpr bool Settable() {
  using U = std::remove_cvref_t<V>;
  if constexpr (std::is_same_v<U, std::nullopt_t>)
    return Nullable;
  else if constexpr (OptionalValue<U>::value)
    return Nullable && ValueOf<T, typename OptionalValue<U>::Value>();
  else
    return ValueOf<T, V>();
}

// The text as its column holds it, or null for a null text.
QVariant TextValue(const QString& text, int width);

template <class T, class V>
QVariant Bound(V&& value, int width) {
  if constexpr (std::is_same_v<T, QString>)
    return TextValue(QString(std::forward<V>(value)), width);
  else if constexpr (std::is_same_v<T, QByteArray>)
    return value.isNull() ? QVariant() : QVariant(value);
  else
    return QVariant(static_cast<T>(value));
}

// One column's name and bound value, as the statements are made of them.
struct ColumnValue {
  std::u16string_view column;
  QVariant value;
};

// `only`, when given, is a condition besides the key; `onlyIgnoringNull`
// compares it as texts with a null on either side read as the empty text.
bool UpdateRows(Database& db, std::u16string_view table, const ColumnValue& by, const std::vector<ColumnValue>& sets,
                const ColumnValue* only, bool onlyIgnoringNull = false);
qint64 InsertRow(Database& db, std::u16string_view table, std::u16string_view key,
                 const std::vector<ColumnValue>& values);
qint64 InsertCopyRow(Database& db, std::u16string_view table, std::u16string_view key, const ColumnValue& by,
                     const std::vector<std::u16string_view>& copied, const std::vector<ColumnValue>& values);
// The shared columns of `from`'s row copied into a new row of `to`: the new
// row's key with `returnKey`, else how many rows were copied.
qint64 CopyRows(Database& db, std::u16string_view to, std::u16string_view from, const ColumnValue& by, bool returnKey);
// select <columns> from <table> where <key> = ?: the row of one key, which a
// record's Row::Load reads (platform/records/<table>.cpp).
RowSet SelectByKey(Database& db, std::u16string_view table, std::u16string_view key, const QString& columns,
                   qint64 value);

}  // namespace detail

// A value a column of type T takes: one of its type, or where the column may
// hold a null, std::nullopt or a std::optional of one.
template <class V, class T, bool Nullable>
concept ValueFor = detail::Settable<T, Nullable, V>();
// A value of the column's type itself (a key, a condition).
template <class V, class T>
concept PlainValueFor = detail::ValueOf<T, V>();

// One column of `Table` and the value a write gives it; made by Set only.
template <class Table>
class Assignment {
 public:
  QString column() const {
    return QString::fromRawData(reinterpret_cast<const QChar*>(m_made.column.data()), m_made.column.size());
  }
  const QVariant& value() const { return m_made.value; }
  const detail::ColumnValue& made() const { return m_made; }

 private:
  struct Made {};
  Assignment(Made, std::u16string_view column, QVariant value) : m_made{column, std::move(value)} {}

  template <class Of, class T, bool Nullable, ValueFor<T, Nullable> V>
  friend Assignment<Of> Set(const TableColumn<Of, T, Nullable>& column, V&& value);

  detail::ColumnValue m_made;
};

// Assignments made one by one (a column written only where it changed).
template <class Table>
using Assignments = std::vector<Assignment<Table>>;

// `column` takes `value` (see above for what a column takes).
template <class Of, class T, bool Nullable, ValueFor<T, Nullable> V>
Assignment<Of> Set(const TableColumn<Of, T, Nullable>& column, V&& value) {
  using U = std::remove_cvref_t<V>;
  QVariant bound;
  if constexpr (std::is_same_v<U, std::nullopt_t>) {
    // null
  } else if constexpr (detail::OptionalValue<U>::value) {
    if (value) bound = detail::Bound<T>(*value, column.width());
  } else {
    bound = detail::Bound<T>(std::forward<V>(value), column.width());
  }
  return Assignment<Of>(typename Assignment<Of>::Made{}, column.spelling(), std::move(bound));
}

namespace detail {

template <class Table>
std::vector<ColumnValue> Made(const Assignment<Table>* first, std::size_t count) {
  std::vector<ColumnValue> out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) out.push_back(first[i].made());
  return out;
}

}  // namespace detail

// A condition a row must meet besides its key: `column` holds the value
// (never null). Made by Holds only.
template <class Table>
class Condition {
 public:
  const detail::ColumnValue& made() const { return m_made; }
  bool ignoringNull() const { return m_ignoringNull; }

 private:
  Condition(detail::ColumnValue made, bool ignoringNull) : m_made(std::move(made)), m_ignoringNull(ignoringNull) {}
  template <class Of, class T, bool Nullable, PlainValueFor<T> V>
  friend Condition<Of> Holds(const TableColumn<Of, T, Nullable>& column, const V& value);
  template <class Of, bool Nullable>
  friend Condition<Of> HoldsText(const TableColumn<Of, QString, Nullable>& column, const QString& text);

  detail::ColumnValue m_made;
  bool m_ignoringNull = false;
};

template <class Of, class T, bool Nullable, PlainValueFor<T> V>
Condition<Of> Holds(const TableColumn<Of, T, Nullable>& column, const V& value) {
  return Condition<Of>(detail::ColumnValue{column.spelling(), detail::Bound<T>(value, 0)}, false);
}

// The text column holds `text`, a null on either side read as the empty
// text (a bound empty text may go as a null): coalesce(<column>,'')=coalesce(?,'').
template <class Of, bool Nullable>
Condition<Of> HoldsText(const TableColumn<Of, QString, Nullable>& column, const QString& text) {
  return Condition<Of>(detail::ColumnValue{column.spelling(), detail::Bound<QString>(text, 0)}, true);
}

// update <table> set <column>=?,... where <by>=? [and <column>=?]: the row
// whose `by` is `key` (its key column, or another column that names one row,
// such as its server id) takes the values, only while it meets `only` when
// one is given. True when a row had it; an empty list writes nothing and
// returns false.
template <class Table, class K, bool KeyNullable, PlainValueFor<K> KV>
bool Update(Database& db, const TableColumn<Table, K, KeyNullable>& by, const KV& key,
            std::initializer_list<Assignment<Table>> sets,
            std::type_identity_t<std::optional<Condition<Table>>> only = std::nullopt) {
  return detail::UpdateRows(db, Table::name, detail::ColumnValue{by.spelling(), detail::Bound<K>(key, 0)},
                            detail::Made(sets.begin(), sets.size()), only ? &only->made() : nullptr,
                            only && only->ignoringNull());
}
template <class Table, class K, bool KeyNullable, PlainValueFor<K> KV>
bool Update(Database& db, const TableColumn<Table, K, KeyNullable>& by, const KV& key, const Assignments<Table>& sets,
            std::type_identity_t<std::optional<Condition<Table>>> only = std::nullopt) {
  return detail::UpdateRows(db, Table::name, detail::ColumnValue{by.spelling(), detail::Bound<K>(key, 0)},
                            detail::Made(sets.data(), sets.size()), only ? &only->made() : nullptr,
                            only && only->ignoringNull());
}

// insert into <table> (<column>,...) values (?,...): a new row of a table
// whose key the database numbers, holding the values (every other column
// its default); returns the new row's key.
template <class Table>
qint64 Insert(Database& db, std::initializer_list<Assignment<Table>> values) {
  static_assert(Table::counterKey, "an insert that returns its key is for a table the database numbers");
  return detail::InsertRow(db, Table::name, Table::key, detail::Made(values.begin(), values.size()));
}
template <class Table>
qint64 Insert(Database& db, const Assignments<Table>& values) {
  static_assert(Table::counterKey, "an insert that returns its key is for a table the database numbers");
  return detail::InsertRow(db, Table::name, Table::key, detail::Made(values.data(), values.size()));
}

// A column a copy takes over from its source row (InsertCopy).
template <class Table>
class Copied {
 public:
  template <class T, bool Nullable>
  constexpr Copied(const TableColumn<Table, T, Nullable>& column)  // NOLINT: a column is a copied column
      : m_spelling(column.spelling()) {}
  std::u16string_view spelling() const { return m_spelling; }

 private:
  std::u16string_view m_spelling;
};

// insert into <table> (<copied>,...,<column>,...) select <copied>,...,?,...
// from <table> where <by>=?: a new row of a table the database numbers that
// takes the columns `copied` from the row whose `by` is `key` and holds
// `values` (every other column its default), in one statement; returns the
// new row's key.
template <class Table, class K, bool KeyNullable, PlainValueFor<K> KV>
qint64 InsertCopy(Database& db, const TableColumn<Table, K, KeyNullable>& by, const KV& key,
                  const std::vector<Copied<Table>>& copied, const Assignments<Table>& values) {
  static_assert(Table::counterKey, "an insert that returns its key is for a table the database numbers");
  std::vector<std::u16string_view> names;
  names.reserve(copied.size());
  for (const Copied<Table>& c : copied) names.push_back(c.spelling());
  return detail::InsertCopyRow(db, Table::name, Table::key,
                               detail::ColumnValue{by.spelling(), detail::Bound<K>(key, 0)}, names,
                               detail::Made(values.data(), values.size()));
}

// insert into <To> (<c>,...) select <c>,... from <From> where <by>=?, the
// columns <c> being every column of `From` that `To` has as well, but `To`'s
// key, which the database numbers (names from the schema table): the row of
// `From` whose `by` is `key` copied into a new row of `To`, such as an order
// row into its archive and back. CopyRow returns how many rows it copied (0
// when no row has the key), InsertCopiedRow the new row's key.
template <class To, class From, class K, bool KeyNullable, PlainValueFor<K> KV>
int CopyRow(Database& db, const TableColumn<From, K, KeyNullable>& by, const KV& key) {
  static_assert(To::counterKey, "the copy takes a key the database numbers");
  return int(
      detail::CopyRows(db, To::name, From::name, detail::ColumnValue{by.spelling(), detail::Bound<K>(key, 0)}, false));
}
template <class To, class From, class K, bool KeyNullable, PlainValueFor<K> KV>
qint64 InsertCopiedRow(Database& db, const TableColumn<From, K, KeyNullable>& by, const KV& key) {
  static_assert(To::counterKey, "an insert that returns its key is for a table the database numbers");
  return detail::CopyRows(db, To::name, From::name, detail::ColumnValue{by.spelling(), detail::Bound<K>(key, 0)}, true);
}

}  // namespace vls::records
