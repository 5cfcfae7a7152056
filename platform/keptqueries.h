#pragma once
// Statements with a result kept prepared by their text for as long as a list
// lives: the reads that follow every new order, one round trip each on
// PostgreSQL without planning the statement again. The first run of a
// statement is a plain read (one trip too); the second prepares it.
//
// A kept statement is used only where a failure costs nothing: outside a
// transaction, on the connection it was prepared on. When it fails (the
// table's layout changed under it: the server refuses the old plan) it is
// prepared once more and run again. Inside a transaction, and on SQLite where
// a prepare costs no exchange and a statement kept there would not notice a
// table changed by another connection, every run is prepared afresh
// (Database::query). Holds at most `capacity` statements; must not outlive
// the Database it runs on.

#include "platform/rowset.h"

#include <QPointer>
#include <QSqlDriver>
#include <QString>
#include <QVariantList>

#include <cstddef>
#include <map>
#include <memory>
#include <set>

namespace vls {

class Database;
class PreparedQuery;

class KeptQueries {
 public:
  explicit KeptQueries(std::size_t capacity = 16);
  ~KeptQueries();
  KeptQueries(const KeptQueries&) = delete;
  KeptQueries& operator=(const KeptQueries&) = delete;
  // Every row of `sql` run with `params`; throws vls::DatabaseError.
  RowSet query(Database& db, const QString& sql, const QVariantList& params);
  // Releases every kept statement.
  void clear();

 private:
  // Held by pointer, so that the header needs nothing of the connection's.
  std::map<QString, std::unique_ptr<PreparedQuery>> m_kept;
  std::set<QString> m_seen;  // statements run at least once
  // The driver of the connection the statements were prepared on: null once
  // that connection is closed, so a connection opened anew never meets them.
  QPointer<QSqlDriver> m_driver;
  std::size_t m_capacity;
};

}  // namespace vls
