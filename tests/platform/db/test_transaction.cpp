// Transactions as scopes, and new keys taken by two connections at once.
#include "platform/database.h"
#include "platform/transaction.h"
#include "tests/support/dbtest.h"

#include <gtest/gtest.h>

#include <QSet>

#include <stdexcept>
#include <thread>

using vls::Database;
using vls::DatabaseError;
using vls::Transaction;

namespace {

class TransactionTest : public vls::test::BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    db().exec("CREATE TABLE t (id " + dialect().columnType("counter") + ", a integer)");
  }
  int rows() { return db().scalar("SELECT count(*) FROM t").toInt(); }
  void insert(int a) { db().exec("INSERT INTO t (a) VALUES (?)", {a}); }
};

}  // namespace

TEST_P(TransactionTest, CommitKeepsEveryRow) {
  {
    Transaction tx(db());
    EXPECT_TRUE(db().inTransaction());
    insert(1);
    insert(2);
    tx.commit();
  }
  EXPECT_FALSE(db().inTransaction());
  EXPECT_EQ(rows(), 2);
  auto other = openAnother();
  EXPECT_EQ(other->scalar("SELECT count(*) FROM t").toInt(), 2) << "committed rows are visible to others";
}

TEST_P(TransactionTest, ExceptionRollsBack) {
  insert(0);
  try {
    Transaction tx(db());
    insert(1);
    db().exec("INSERT INTO no_such_table VALUES (1)");  // throws
    tx.commit();
  } catch (const DatabaseError&) {
  }
  EXPECT_FALSE(db().inTransaction());
  EXPECT_EQ(rows(), 1);
}

TEST_P(TransactionTest, LeavingWithoutCommitRollsBack) {
  const auto work = [this](bool finish) {
    Transaction tx(db());
    insert(1);
    if (!finish) return;  // early exit
    tx.commit();
  };
  work(false);
  EXPECT_EQ(rows(), 0);
  work(true);
  EXPECT_EQ(rows(), 1);
}

TEST_P(TransactionTest, InnerScopesJoinTheOuterTransaction) {
  {
    Transaction outer(db());
    insert(1);
    {
      Transaction inner(db());
      EXPECT_FALSE(inner.isOutermost());
      insert(2);
      inner.commit();  // only marks its part done
    }
    auto other = openAnother();
    EXPECT_EQ(other->scalar("SELECT count(*) FROM t").toInt(), 0) << "nothing committed before the outer scope";
    outer.commit();
  }
  EXPECT_EQ(rows(), 2);
}

TEST_P(TransactionTest, AbandonedInnerScopeDoomsTheOuterCommit) {
  {
    Transaction outer(db());
    insert(1);
    {
      Transaction inner(db());
      insert(2);
    }  // left without commit: a half-done step
    insert(3);
    EXPECT_THROW(outer.commit(), DatabaseError);
  }
  EXPECT_EQ(rows(), 0);
  EXPECT_FALSE(db().inTransaction());
  // The next transaction starts clean.
  Transaction tx(db());
  insert(4);
  tx.commit();
  EXPECT_EQ(rows(), 1);
}

// A probe statement that may fail (an ALTER TABLE of a column that may exist)
// must not break the transaction around it; PostgreSQL would refuse every
// further statement of an aborted transaction.
TEST_P(TransactionTest, FailedTryExecLeavesTheTransactionUsable) {
  Transaction tx(db());
  insert(1);
  QString error;
  EXPECT_FALSE(db().tryExec("ALTER TABLE t ADD COLUMN a integer", {}, &error));  // a exists
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(db().tryExec("ALTER TABLE t ADD COLUMN b integer"));
  insert(2);
  tx.commit();
  EXPECT_EQ(rows(), 2);
  EXPECT_TRUE(db().columnExists("t", "b"));
}

TEST_P(TransactionTest, ExplicitRollbackAndRepeatedCalls) {
  Transaction tx(db());
  insert(1);
  tx.rollback();
  tx.rollback();
  tx.commit();  // after rollback the scope is done: nothing happens
  EXPECT_EQ(rows(), 0);
  EXPECT_FALSE(db().inTransaction());
}

TEST_P(TransactionTest, ClosingTheDatabaseRollsBackAnOpenTransaction) {
  {
    Transaction tx(db());
    insert(1);
    db().close();
  }  // the scope ends on a closed database without harm
  ASSERT_TRUE(vls::test::openTarget(db(), target()));
  EXPECT_EQ(rows(), 0);
}

// Two workstations taking new keys and counter values at the same moment never
// get the same one.
TEST_P(TransactionTest, ConcurrentConnectionsNeverShareAKey) {
  db().exec("CREATE TABLE counters (id integer, n integer)");
  db().exec("INSERT INTO counters (id, n) VALUES (1, 0)");
  constexpr int kPerThread = 40;
  struct Result {
    QList<qint64> keys;
    QList<qint64> numbers;
    QString error;
  };
  Result results[2];
  const auto worker = [this](Result& out) {
    Database conn(vls::test::uniqueConnectionName(QStringLiteral("worker")));
    if (!vls::test::openTarget(conn, target())) {
      out.error = conn.errorText();
      return;
    }
    try {
      for (int i = 0; i < kPerThread; ++i) {
        Transaction tx(conn);
        out.keys.append(conn.insertReturningKey("INSERT INTO t (a) VALUES (?)", {i}, "id"));
        out.numbers.append(conn.scalar("UPDATE counters SET n = n + 1 WHERE id = 1 RETURNING n").toLongLong());
        tx.commit();
      }
    } catch (const std::exception& e) {
      out.error = QString::fromUtf8(e.what());
    }
  };
  std::thread a(worker, std::ref(results[0]));
  std::thread b(worker, std::ref(results[1]));
  a.join();
  b.join();
  QSet<qint64> keys, numbers;
  for (const Result& r : results) {
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    for (qint64 k : r.keys) keys.insert(k);
    for (qint64 n : r.numbers) numbers.insert(n);
  }
  EXPECT_EQ(keys.size(), 2 * kPerThread);
  EXPECT_EQ(numbers.size(), 2 * kPerThread);
  EXPECT_EQ(db().scalar("SELECT n FROM counters").toInt(), 2 * kPerThread);
  EXPECT_EQ(rows(), 2 * kPerThread);
}

VLS_INSTANTIATE_BACKEND_TEST(TransactionTest);
