#pragma once
// Reads whose plan a PostgreSQL setting of their own keeps fast.
// Its statements are in platform/database.cpp with the database layer's others.

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

namespace vls {

class Database;
class RowReader;

// Reads the rows of `sql`, a whole list of a large table whose order an
// index gives, in the order of that index: `rows` reads them. PostgreSQL's
// planner prices every page of an index as a random read and, once an index
// has grown by the inserts of years (pages half full), prefers a sort of
// every row, several times slower than the walk of the index (a sort of text
// compares by the server's collation, and goes to disk at its default work
// memory). There the statement runs with its sort left to the index. SQLite
// takes the index by itself. Throws vls::DatabaseError.
void ReadInIndexOrder(Database& db, const QString& sql, const QVariantList& params,
                      const std::function<void(RowReader&)>& rows);

// Streams the rows of `sql`, a read a person waits for at every keystroke,
// in the server's own process: PostgreSQL plans parallel workers for a scan
// of a hundred thousand index entries, and on a busy server their start takes
// longer than the part of the scan they take over (a filter typed over a
// year's orders answered some 15 % slower with them). SQLite reads it as it
// is. Throws vls::DatabaseError.
void ReadWithoutWorkers(Database& db, const QString& sql, const QVariantList& params,
                        const std::function<void(RowReader&)>& rows);

// The keys a search finds, in its index's order, its first screens alone at
// once: a typed letter that a third of a large base holds is answered
// without reading every key; the rest come when the list is scrolled past
// them. Reads throw vls::DatabaseError.
class SearchKeys {
 public:
  // The keys of `sql` (one integer column): every key when `whole`, else the
  // first `head`, the search kept to read the rest from when they fill it.
  QList<int> Read(Database& db, const QString& sql, const QVariantList& params, bool whole, int head);
  bool HasRest() const { return !m_rest.isEmpty(); }
  // Every key of the last search, read now.
  QList<int> Rest(Database& db) const;
  void Clear() {
    m_rest.clear();
    m_params.clear();
  }

 private:
  QString m_rest;  // the statement of every key of a search whose head was full
  QVariantList m_params;
};

}  // namespace vls
