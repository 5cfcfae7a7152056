#pragma once

// Database helpers shared by the tests of the upgrade, the numbering and the
// orders: dumping a whole database, one-value queries, and running work on two
// connections at once.

#include "platform/database.h"
#include "tests/support/dbtest.h"

#include <QString>

#include <array>
#include <functional>

namespace upgradetest {

// Every table, its columns and all of its rows as one text, so two states of a
// database can be compared.
QString DumpDatabase(vls::Database& db);

// The value of a one-value query, as text ("" for null).
QString Text(vls::Database& db, const QString& sql, const QVariantList& params = {});
int Int(vls::Database& db, const QString& sql, const QVariantList& params = {});

// Runs `work(connection, i)` at the same time on two further connections to the
// test database, each in a thread of its own. Returns per connection what went
// wrong (an open failure or the message of an exception), empty when all went well.
std::array<QString, 2> OnTwoConnections(const vls::test::TestDatabaseTarget& target,
                                        const std::function<void(vls::Database&, int)>& work);

}  // namespace upgradetest
