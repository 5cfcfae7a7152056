#pragma once
// The editor's database tests: a fresh SQLite file and PostgreSQL database
// per test with the schema's tables a test reads and writes, and an order's
// column as stored.

#include "platform/schema/schemabuilder.h"
#include "platform/sqldialect.h"
#include "platform/schema/schematables.h"
#include "tests/support/dbtest.h"

#include <QString>
#include <QVariant>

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

  // Column `column` (a plain name of the zakaz table) of order `id` as stored.
  QVariant Column(qint64 id, const char* column) {
    return db().scalar(QStringLiteral("select %1 from zakaz where id_zakaz=?")
                           .arg(vls::SqlDialect::identifier(QString::fromLatin1(column))),
                       {id});
  }
};

}  // namespace vls::editor::test
