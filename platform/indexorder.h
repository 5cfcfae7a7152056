#pragma once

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

}  // namespace vls
