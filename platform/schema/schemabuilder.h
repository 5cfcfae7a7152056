#pragma once

// Statements built from the declarative schema (schematables.h) for the
// backend of a dialect, and the step that creates whatever a database lacks.
//
// Every name in these statements comes from the fixed schema table and is
// written through SqlDialect::identifier(); nothing from outside reaches them.

#include "platform/databaseerror.h"
#include "platform/togetherread.h"
#include "platform/schema/schematables.h"
#include "platform/schema/upgradeprogress.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

namespace vls {
class Database;
}  // namespace vls

namespace vls::schema {

// "create table t (key counter, col type [default 0], ...)" with every column.
QString CreateTableSql(const Table& table, const SqlDialect& dialect);
// "alter table t add column c type [default 0]". Not for the counter key.
QString AddColumnSql(const Table& table, const Column& column, const SqlDialect& dialect);
// "create index if not exists sec_t on t (c1, c2, ...)".
QString CreateIndexSql(const Table& table, const Index& index, const SqlDialect& dialect);
// Gives a text column its declared size. Empty on SQLite, whose text has none.
QString WidenColumnSql(const Table& table, const Column& column, const SqlDialect& dialect);

// The tables and columns a database holds, and its indexes (and on SQLite its
// triggers), names in lower case. Read with one catalogue query, however many
// tables there are.
class SchemaSnapshot {
 public:
  static SchemaSnapshot Read(Database& db);
  // The same read, into `into`, for a caller that sends it with others
  // (Database::readTogether).
  static TogetherRead Reading(const SqlDialect& dialect, SchemaSnapshot& into);
  bool hasTable(QAnyStringView table) const;
  bool hasColumn(QAnyStringView table, QAnyStringView column) const;
  bool hasIndex(QAnyStringView indexOrTrigger) const;
  bool isEmpty() const { return m_columns.isEmpty(); }

 private:
  QHash<QString, QSet<QString>> m_columns;  // table -> its columns
  QSet<QString> m_indexes;
};

// What CreateMissing() added.
struct SchemaChanges {
  QStringList createdTables;                    // as named in the schema table
  QList<QPair<QString, QString>> addedColumns;  // (table, column) of tables that existed
  QStringList createdIndexes;

  bool tableCreated(QAnyStringView table) const;
  bool columnAdded(QAnyStringView table, QAnyStringView column) const;
  // True when the column was not there before: added, or its table created.
  bool wasMissing(QAnyStringView table, QAnyStringView column) const;
  bool isEmpty() const;
};

// Creates every table of the schema that the database lacks (with all of its
// columns), adds every missing column to the tables it has, and creates every
// missing index, and the order search index where the database offers it
// (searchindex.h). All of it is one transaction (a scope nested in the caller's
// when there is one): on any failure nothing is left half-made and
// vls::DatabaseError says which statement failed and why. A table that exists
// without its counter key cannot be repaired by adding a column; that is
// reported as an error too.
//
// An SQLite file that a check found or made whole carries a stamp of this
// build's schema and of the file's count of schema changes: while the stamp
// holds, nothing can be missing, and the check reads nothing more.
//
// `current`, when given, is the database's catalogue as the caller read it in
// its own transaction, with nothing changed since: the check reads it no
// second time.
//
// `progress`, when given, hears how far the work got when there is work on a
// database that holds tables: each table made or given its missing columns,
// each index made or dropped a step, the search index's rebuild by the orders
// it has read (UpgradeProgress). It stays at 99 until the caller's
// transaction is kept (UpgradeProgress::finish is the caller's).
SchemaChanges CreateMissing(Database& db, const SchemaSnapshot* current = nullptr, UpgradeProgress* progress = nullptr);

// After rows were written with explicit counter keys, makes the next key the
// database assigns larger than every key in the table. PostgreSQL identity
// columns do not follow explicit values by themselves; SQLite's do.
void ResyncCounter(Database& db, const Table& table);

}  // namespace vls::schema
