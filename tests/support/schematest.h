#pragma once
// Backend tests that start from the schema's own tables, made as the program
// makes them, so that the rows a test writes meet the program's columns, types
// and defaults: every table (SchemaTest), or only the few tables a test reads
// and writes (CreateTables in its SetUp).

#include "platform/database.h"
#include "platform/schema/schemabuilder.h"
#include "platform/schema/schematables.h"
#include "tests/support/dbtest.h"

#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>

namespace vls::test {

// Makes the schema's tables `names` on `db`.
inline void CreateTables(Database& db, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const auto* table = vls::schema::FindTable(QString::fromLatin1(name));
    ASSERT_NE(table, nullptr) << "no table " << name << " in the schema";
    db.exec(vls::schema::CreateTableSql(*table, db.dialect()));
  }
}

// A backend test on a database that holds every table of the schema.
class SchemaTest : public BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    vls::schema::CreateMissing(db());
  }

  // Whether the test goes on after SetUp (the backend is there, the tables made).
  bool Ready() const { return !IsSkipped() && !HasFatalFailure(); }
};

}  // namespace vls::test
