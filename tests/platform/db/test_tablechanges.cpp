// The tables a connection wrote: counted when a write succeeds, at the commit
// inside a transaction, never for a rollback; told once per turn of the
// event loop.
#include "platform/database.h"
#include "platform/tablechanges.h"
#include "platform/transaction.h"
#include "tests/support/dbtest.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using vls::TableChanges;

namespace {

// Does nothing when an application object already exists. QCoreApplication keeps references to
// argc and argv, so both are static and outlive this call; the object is never deleted and serves
// the tests that follow.
void EnsureCoreApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "vls-test";
  static char* argv[] = {name, nullptr};
  new QCoreApplication(argc, argv);
}

TEST(TableChangesClassify, StatementsAndTheirTables) {
  using S = TableChanges::Statement;
  // The expected table is the bare name in lower case: "Zakaz" in quotes gives zakaz, and
  // public.faktura loses its schema. A rollback to a savepoint is Other, not Rollback, since the
  // transaction around it goes on.
  const struct {
    const char* sql;
    S kind;
    const char* table;
  } cases[] = {
      {"INSERT INTO client (nik) VALUES (?)", S::Write, "client"},
      {"  insert into \"Zakaz\"(a) values (1)", S::Write, "zakaz"},
      {"insert or replace into faktwc values (1)", S::Write, "faktwc"},
      {"UPDATE zakaz SET a=1", S::Write, "zakaz"},
      {"update or ignore mcolor set a=1", S::Write, "mcolor"},
      {"delete from public.faktura where 1=1", S::Write, "faktura"},
      {"DELETE FROM catalog", S::Write, "catalog"},
      {"select * from client", S::Other, ""},
      {"insert client values (1)", S::Other, ""},
      {"CREATE TABLE t (a integer)", S::Other, ""},
      {"BEGIN IMMEDIATE", S::Begin, ""},
      {"COMMIT", S::Commit, ""},
      {"END", S::Commit, ""},
      {"ROLLBACK", S::Rollback, ""},
      {"ROLLBACK TO SAVEPOINT vls_try", S::Other, ""},
      {"rollback transaction to savepoint x", S::Other, ""},
      {"", S::Other, ""},
  };
  for (const auto& c : cases) {
    // A fresh string for each case, so a name left by the previous one cannot pass for this one's
    // result.
    QString table;
    EXPECT_EQ(TableChanges::Classify(QString::fromUtf8(c.sql), &table), c.kind) << c.sql;
    EXPECT_EQ(table, QString::fromUtf8(c.table)) << c.sql;
  }
}

class TableChangesTest : public vls::test::BackendTest {
 protected:
  void SetUp() override {
    EnsureCoreApplication();
    BackendTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // asked for here before the connection is used.
    if (IsSkipped() || HasFatalFailure()) return;
    db().exec("CREATE TABLE a (id " + dialect().columnType("counter") + ", v integer)");
    db().exec("CREATE TABLE b (id " + dialect().columnType("counter") + ", v integer)");
    QObject::connect(&db().changes(), &TableChanges::Changed, [this](const QStringList& tables) { notices << tables; });
    // Runs whatever the setup queued and then drops it, so each test starts with no notices.
    Deliver();
    notices.clear();
  }
  static void Deliver() { QCoreApplication::processEvents(); }
  quint64 Gen(const char* table) { return db().changes().Generation(QString::fromLatin1(table)); }

  QList<QStringList> notices;
};

TEST_P(TableChangesTest, WritesAreToldOncePerTurnOfTheEventLoop) {
  db().exec("INSERT INTO a (v) VALUES (?)", {1});
  db().exec("UPDATE a SET v=2");
  db().insertReturningKey("INSERT INTO b (v) VALUES (?)", {3}, "id");
  db().query("SELECT * FROM a");
  // The insert and the update count one each; the select adds nothing.
  EXPECT_EQ(Gen("a"), 2u);
  EXPECT_EQ(Gen("b"), 1u);
  EXPECT_TRUE(notices.isEmpty()) << "no listener runs inside the writer's work";
  Deliver();
  // Three writes to two tables arrive as one notice that names each table once.
  EXPECT_EQ(notices, (QList<QStringList>{{"a", "b"}}));
  Deliver();
  EXPECT_EQ(notices.size(), 1);
}

TEST_P(TableChangesTest, TransactionsCountAtTheCommitAndNeverForARollback) {
  {
    vls::Transaction tx(db());
    db().exec("INSERT INTO a (v) VALUES (1)");
    EXPECT_EQ(Gen("a"), 0u) << "nothing is stored before the commit";
    tx.commit();
  }
  EXPECT_EQ(Gen("a"), 1u);
  {
    vls::Transaction tx(db());
    db().exec("INSERT INTO b (v) VALUES (1)");
    // A failed statement inside the transaction is undone alone.
    EXPECT_FALSE(db().tryExec("INSERT INTO no_such_table VALUES (1)"));
    tx.rollback();
  }
  try {
    // Declared inside the try block, so the exception from the second statement destroys the scope
    // uncommitted and the update of b is rolled back before the handler runs.
    vls::Transaction tx(db());
    db().exec("UPDATE b SET v=3");
    db().exec("INSERT INTO no_such_table VALUES (1)");
    tx.commit();
  } catch (const vls::DatabaseError&) {
  }
  // Covers both the explicit rollback and the one by exception.
  EXPECT_EQ(Gen("b"), 0u);
  Deliver();
  EXPECT_EQ(notices, (QList<QStringList>{{"a"}}));
  // A failed write outside a transaction counts nothing either.
  EXPECT_THROW(db().exec("UPDATE a SET no_such_column=1"), vls::DatabaseError);
  EXPECT_EQ(Gen("a"), 1u);
}

TEST_P(TableChangesTest, AWriteThatMatchesNoRowIsNoChange) {
  db().exec("INSERT INTO a (v) VALUES (1)");
  // Delivers the insert's own notice first, so the empty list checked below speaks only for the
  // statements that match no row.
  Deliver();
  notices.clear();
  db().exec("UPDATE a SET v=2 WHERE v=99");
  db().exec("DELETE FROM b WHERE id=?", {7});
  {
    vls::Transaction tx(db());
    // Table b is empty, so even an update without a condition touches no row, and the commit has
    // nothing to count.
    db().exec("UPDATE b SET v=1");
    tx.commit();
  }
  EXPECT_EQ(Gen("a"), 1u);
  EXPECT_EQ(Gen("b"), 0u);
  Deliver();
  EXPECT_TRUE(notices.isEmpty());
  // The same value written again is still a write the lists are told of.
  db().exec("UPDATE a SET v=1");
  // The row still holds 1, as the update to 2 matched nothing; it is matched now, so the count
  // goes from 1 to 2.
  EXPECT_EQ(Gen("a"), 2u);
}

VLS_INSTANTIATE_BACKEND_TEST(TableChangesTest);

}  // namespace
