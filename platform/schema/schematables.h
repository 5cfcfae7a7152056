#pragma once

// The whole database as one declarative table: every table, its columns in
// creation order, their types and defaults, and the secondary indexes. The
// statement builder (schemabuilder.h) turns it into CREATE TABLE, ALTER TABLE
// ADD COLUMN and CREATE INDEX statements for SQLite and PostgreSQL.
//
// Names are kept as the statements of the system spell them; both backends
// resolve them without regard to case, so every lookup here is case-insensitive.

#include "platform/sqldialect.h"

#include <QLatin1StringView>
#include <QString>
#include <QAnyStringView>

#include <vector>

namespace vls::schema {

// The type vocabulary of the system's own statements: counter, int, float,
// varchar(n), memo, long binary, datetime (a day number), logical (0/1).
using ColumnType = SqlDialect::ColumnType;

// What a number column holds beyond its type, for the range a number from
// outside must lie in before it is stored there (valuerange.h).
enum class ValueUse {
  Any,        // what the type holds (a float: finite and of no absurd size)
  Fraction,   // a shrink: from 0 up to, not including, 1
  RollWidth,  // a roll width, cm
  Money,      // a price or a sum of money
  Measure,    // a length, area or quantity of stock
};

struct Column {
  QLatin1StringView name;
  ColumnType type = ColumnType::Int;
  int size = 0;              // characters, Varchar only
  bool zeroDefault = false;  // DEFAULT 0; every other column defaults to null
  bool primaryKey = false;   // a non-counter key (statuszak, printpar, nquot)
  ValueUse use = ValueUse::Any;
};

struct Index {
  QString name;  // unique per database: "sec_" + table, or a name of its own
  std::vector<QLatin1StringView> columns;
  std::vector<bool> descending;  // by column position; a missing entry is ascending
  // A partial index holds only the rows of this condition (empty: every
  // row); a statement reads it when its own condition holds the same terms.
  QLatin1StringView where;
  // A key the index leads with, before its columns: an expression over the
  // row's columns that a statement orders by, written there word for word as
  // here, since a planner takes the index only for the same expression
  // (empty: none).
  QLatin1StringView expression;
  // Keys the server's index holds after its columns: expressions over them
  // that a statement's condition tests, written word for word as there, so
  // that an index-only scan reads their values instead of computing them for
  // every row it passes (SQLite's index has none of them).
  std::vector<QLatin1StringView> serverKeys;
};

// The name by which the client lists show and sort a client (its nick, else
// its name, else its company) as their statements write it
// (catalog::ClientDisplayNameSql): the index of their order leads with it.
inline constexpr QLatin1StringView ClientShownName{
    "coalesce(nullif(trim(nik),''),nullif(trim(name),''),trim(company),'')"};

// The order positions not yet stamped for upload: the stamp that every new
// position is followed by reads them through an index of these alone, not
// every position of every order.
inline constexpr QLatin1StringView UnstampedPositions{
    "id_server=0 and (repcode=0 or repcode is null) and (id_specdb=0 or id_specdb is null)"};

struct Table {
  QLatin1StringView name;
  std::vector<Column> columns;  // creation order; a counter key comes first
  std::vector<Index> indexes;

  const Column* column(QAnyStringView columnName) const;  // case-insensitive
  const Column* key() const;                              // the counter or primary key column, or null
};

// Every table of the orders database, in creation order.
const std::vector<Table>& Tables();

// The table of that name (case-insensitive), or null.
const Table* FindTable(QAnyStringView tableName);

// The length of the text column `column` of `table` in characters; 0 for a
// column of no set length (a memo, a number) or one the schema lacks.
int TextColumnLength(QAnyStringView tableName, QAnyStringView column);

// `text` as the text column `column` of `table` holds it: cut to its length,
// never inside a character written as two UTF-16 units. PostgreSQL refuses a
// longer text and SQLite keeps it whole, so without the cut the same typed
// text would fail on one database and come back longer than its field on the
// other.
QString WithinTextColumn(QAnyStringView tableName, QAnyStringView column, const QString& text);
// The same cut to a known length (0: no set length, the text as it is).
QString WithinLength(const QString& text, int length);

}  // namespace vls::schema
