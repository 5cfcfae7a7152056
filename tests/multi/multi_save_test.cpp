// The multi-texture window's save of the part text on SQLite and PostgreSQL.

#include "editor/multi/multisave.h"
#include "platform/schema/schemabuilder.h"
#include "tests/support/dbtest.h"

#include <gtest/gtest.h>

using namespace vls::editor::multi;

namespace {

class MultiSaveDbTest : public vls::test::BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    if (IsSkipped()) return;
    db().exec(vls::schema::CreateTableSql(*vls::schema::FindTable(QStringLiteral("zakaz")), dialect()));
  }
  qint64 Order(const QVariant& fpoint) {
    return db().insertReturningKey("insert into zakaz(numzak,fpoint,canupdate) values(5,?,0)", {fpoint}, "id_zakaz");
  }
};

}  // namespace

TEST_P(MultiSaveDbTest, SaveWritesOverTheOpenedTextOnly) {
  const QString opened = QStringLiteral("Form1(1,10,10);");
  const qint64 id = Order(opened);
  const QString text = QStringLiteral("Form1(1,10,10);Form2(1,'x',5);");  // a quote passes as data
  EXPECT_EQ(SaveMultiText(db(), id, text, opened), SaveOutcome::Saved);
  EXPECT_EQ(StoredMultiText(db(), id), text);
  EXPECT_EQ(db().scalar("select canupdate from zakaz where id_zakaz=?", {id}).toInt(), 1);

  // The stored text is no longer the one the window opened with.
  db().exec("update zakaz set canupdate=0 where id_zakaz=?", {id});
  EXPECT_EQ(SaveMultiText(db(), id, QStringLiteral("Form1(1,0,0);"), opened), SaveOutcome::ChangedElsewhere);
  EXPECT_EQ(StoredMultiText(db(), id), text);
  EXPECT_EQ(db().scalar("select canupdate from zakaz where id_zakaz=?", {id}).toInt(), 0);

  // An order without a part text opens as the empty text; the empty text saves.
  const qint64 none = Order(QVariant());
  EXPECT_EQ(StoredMultiText(db(), none), QString());
  EXPECT_EQ(SaveMultiText(db(), none, QStringLiteral("Form1(1,1,1);"), QString()), SaveOutcome::Saved);
  EXPECT_EQ(SaveMultiText(db(), none, QString(), QStringLiteral("Form1(1,1,1);")), SaveOutcome::Saved);
  EXPECT_EQ(StoredMultiText(db(), none), QString());
}

VLS_INSTANTIATE_BACKEND_TEST(MultiSaveDbTest);
