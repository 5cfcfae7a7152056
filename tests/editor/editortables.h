#pragma once
// The editor's database tests: a fresh SQLite file and PostgreSQL database
// per test with the schema's tables a test reads and writes, an order's
// column as stored, and the tables a tab's store of the drawing text writes.

#include "editor/drawingedits.h"
#include "editor/shapes/shapeselements.h"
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

// The order, its client, the users and the numbering row: what a store of
// the drawing text (StoreDrawingText) reads and writes.
class DrawingStoreTest : public EditorTablesTest {
 protected:
  void SetUp() override {
    if (!SetUpTables({"zakaz", "client", "movusers", "sdparam"})) return;
    db().exec("insert into sdparam(numzak) values(0)");
  }

  // Another workstation writes `theirs` over the text `opened` of order `id`
  // that `caller` then stores as `mine`: refused as a conflict, their text
  // stays and no undo step is kept.
  void ExpectTheirTextKept(qint64 id, vls::editor::shapes::StoreCaller caller, const QString& opened,
                           const QString& theirs, const QString& mine) {
    vls::editor::DrawingEdits edits(db());
    auto other = openAnother();
    other->exec("update zakaz set bform=? where id_zakaz=?", {theirs, id});
    EXPECT_EQ(vls::editor::shapes::StoreDrawingText(db(), edits, id, caller, opened, mine),
              vls::editor::shapes::StoreOutcome::Conflict);
    EXPECT_EQ(Column(id, "bform").toString(), theirs);
    EXPECT_FALSE(edits.History.CanUndo());
  }
};

}  // namespace vls::editor::test
