#pragma once
// The rows of one statement read one at a time (Database::read and
// Database::stream). On its own so that a source that reads rows handed to it
// needs nothing else of the connection.

#include <QString>
#include <QVariant>

#include <memory>

class QSqlQuery;

namespace vls {

class Database;

namespace detail {
class NativeRows;
}  // namespace detail

// The rows of one statement read one at a time, forward only, straight from
// the driver: for results too large to copy into a RowSet first (the keys of
// the order list). It keeps a statement of its own, so other statements may
// run on the connection while it reads; it must not
// outlive its Database. Values come as the driver gives them (integers as
// 64-bit numbers on SQLite, 32-bit on PostgreSQL).
//
// A reader from Database::stream() is the same, but on PostgreSQL it takes
// the rows from the server as they come instead of the whole result first:
// no other statement may run on the connection until it has passed its last
// row or is gone.
class RowReader {
 public:
  RowReader(RowReader&&) noexcept;
  RowReader& operator=(RowReader&&) noexcept;
  ~RowReader();
  // Moves to the next row; false after the last one. A stream throws
  // vls::DatabaseError when the database fails part way through.
  bool next();
  QVariant value(int column) const;
  int fieldCount() const;
  // The current row's values converted as variantToInt, variantToInt64,
  // variantToDouble and variantToString convert value(column); a stream
  // reads them in place, without a QVariant.
  bool isNull(int column) const;
  int intAt(int column) const { return int(int64At(column)); }
  qint64 int64At(int column) const;
  double doubleAt(int column) const;
  QString textAt(int column) const;

 private:
  friend class Database;
  // Clears the connection's mark of an open stream when the stream ends.
  struct StreamEnd {
    void operator()(bool* open) const noexcept { *open = false; }
  };
  explicit RowReader(std::unique_ptr<QSqlQuery> query, bool* streamOpen = nullptr);
  RowReader(std::unique_ptr<detail::NativeRows> rows, bool* streamOpen, Database* watched = nullptr);
  std::unique_ptr<QSqlQuery> m_query;
  std::unique_ptr<detail::NativeRows> m_native;  // a stream read through the database's own library
  std::unique_ptr<bool, StreamEnd> m_stream;     // the connection's mark while this streams
  int m_fieldsAfterEnd = 0;                      // a finished stream's field count
  Database* m_watched = nullptr;                 // a server stream's connection, whose answers are awaited
};

}  // namespace vls
