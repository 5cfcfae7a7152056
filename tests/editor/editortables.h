#pragma once
// The editor's database tests: a fresh SQLite file and PostgreSQL database
// per test with the schema's tables a test reads and writes.

#include "platform/schema/schemabuilder.h"
#include "platform/schema/schematables.h"
#include "tests/support/dbtest.h"

#include <initializer_list>

namespace vls::editor::test {

class EditorTablesTest : public vls::test::BackendTest {
 protected:
  // The backend's SetUp, then `tables` made as the schema has them; false
  // when the backend is skipped (nothing is made then).
  bool SetUpTables(std::initializer_list<const char*> tables) {
    BackendTest::SetUp();
    if (IsSkipped()) return false;
    for (const char* table : tables)
      db().exec(vls::schema::CreateTableSql(*vls::schema::FindTable(QString::fromLatin1(table)), dialect()));
    return true;
  }
};

}  // namespace vls::editor::test
