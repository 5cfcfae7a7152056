#pragma once
// A reader of a subsystem's own record from typed columns of one table
// (platform/schema/tablecolumn.h): each member of the record is named once,
// beside its column, and the select list and the read of a row both come
// from that one list, so a new column is one line and never a hand-written
// copy that can drift from the select:
//
//     const auto reader = vls::records::ReaderOf(
//         vls::records::FieldOf(&OrderRecord::id_zakaz, zakaz::id_zakaz),
//         vls::records::FieldOf(&OrderRecord::steps, zakaz::steps));
//     db.query("select " + reader.Columns() + " from zakaz where id_zakaz=?", {id});
//     const OrderRecord order = reader.Read(rows);
//
// Each value is read as the member's own type by the row set's readings
// (variantTo* of rowset.h: a null reads 0, false or empty), so a member may
// hold a column in another type than the column's (the stage bits as text);
// an optional member keeps a null as empty.

#include "platform/rowset.h"
#include "platform/schema/tablecolumn.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <tuple>
#include <type_traits>

namespace vls::records {

namespace detail {

template <class T>
struct OptionalOf : std::false_type {};
template <class T>
struct OptionalOf<std::optional<T>> : std::true_type {
  using Value = T;
};

}  // namespace detail

// One member of Record filled from one column.
template <class Record, class Member, class T, bool Nullable>
struct Field {
  using Of = Record;
  Member Record::*member;
  Column<T, Nullable> column;

  void ReadInto(Record& record, const RowSet& rows) const {
    const QVariant v = column.value(rows);
    if constexpr (detail::OptionalOf<Member>::value) {
      using Value = typename detail::OptionalOf<Member>::Value;
      record.*member = (v.isNull() || !v.isValid()) ? Member() : Member(detail::PlainOf<Value>(v));
    } else {
      record.*member = detail::PlainOf<Member>(v);
    }
  }
};

template <class Record, class Member, class T, bool Nullable>
constexpr Field<Record, Member, T, Nullable> FieldOf(Member Record::*member, const Column<T, Nullable>& column) {
  return {member, column};
}

template <class Record, class... Fields>
class RecordReader {
 public:
  constexpr explicit RecordReader(Fields... fields) : m_fields(fields...) {}

  // The columns for a select list, in the list's order.
  QString Columns() const {
    QString out;
    std::apply(
        [&out](const auto&... field) {
          ((out += (out.isEmpty() ? QString() : QStringLiteral(",")) + field.column.name()), ...);
        },
        m_fields);
    return out;
  }

  // The current row of `rows`, which holds every column of the list; throws
  // vls::DatabaseError naming a column it lacks.
  Record Read(const RowSet& rows) const {
    Record record;
    std::apply([&](const auto&... field) { (field.ReadInto(record, rows), ...); }, m_fields);
    return record;
  }

 private:
  std::tuple<Fields...> m_fields;
};

// The reader of the fields' record; every field fills the same record type.
template <class First, class... Rest>
constexpr auto ReaderOf(First first, Rest... rest) {
  using Record = typename First::Of;
  static_assert((std::is_same_v<Record, typename Rest::Of> && ...), "every field fills the same record");
  return RecordReader<Record, First, Rest...>(first, rest...);
}

}  // namespace vls::records
