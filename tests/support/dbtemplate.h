#pragma once
// Prepared databases for the database tests.
//
// A fixture whose every test starts from the same prepared database (the whole
// schema, say) calls UseTemplateDatabase() in its SetUp, right before
// BackendTest::SetUp(): the preparation then runs once per test program and
// backend, and each test gets its own copy of the result (a database cloned
// from it on PostgreSQL, a copy of the file on SQLite) instead of preparing it
// again. The copies are as separate as fresh databases: a test still never
// sees another test's rows.

#include "platform/database.h"

#include <QString>

#include <functional>

namespace vls::test {

// The next BackendTest::SetUp() of this thread opens a copy of the database
// `prepare` made for `key`; `prepare` throws when it fails, and the test fails.
void UseTemplateDatabase(const QString& key, std::function<void(Database&)> prepare);

}  // namespace vls::test
