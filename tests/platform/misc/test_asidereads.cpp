// Reads aside: each runs on a worker with a connection of its own to the same
// file or server and answers on the window's thread; only the newest read is
// answered, a failure is told, and closing stops the statement running and
// drops its answer. Without a file or server to reach again the window reads
// on its own connection.
#include "platform/database.h"
#include "platform/databaseerror.h"
#include "platform/ui/asidereads.h"
#include "tests/support/dbtest.h"
#include "tests/support/testapp.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

using vls::Database;
using vls::DatabaseError;
using vls::ui::AsideReads;

class AsideReadsTest : public vls::test::BackendTest {
 protected:
  void SetUp() override {
    vls::test::EnsureApplication();
    BackendTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    db().exec(QStringLiteral("create table aside_t (n integer)"));
    db().exec(QStringLiteral("insert into aside_t (n) values (1), (2), (3)"));
  }
  QString longStatement() const {
    return isPostgres() ? QStringLiteral("select pg_sleep(30)")
                        : QStringLiteral(
                              "with recursive n(i) as (select 1 union all select i + 1 from n where i < 4000000000) "
                              "select count(*) from n");
  }
};

TEST_P(AsideReadsTest, OnlyTheNewestReadIsAnsweredOnTheWindowsThread) {
  AsideReads aside(db(), nullptr);
  ASSERT_TRUE(aside.Opened());
  // The first read is held until the second was asked for, so that its
  // answer comes after the second read replaced it.
  std::mutex lock;
  std::condition_variable wake;
  bool release = false;
  std::atomic<bool> firstRan{false};
  QStringList answers;
  QThread* const window = QThread::currentThread();
  bool answeredOnWindow = true, readOffWindow = false;
  aside.Read(
      [&](Database& own) -> std::function<void()> {
        readOffWindow = QThread::currentThread() != window;
        const int sum = own.scalar(QStringLiteral("select sum(n) from aside_t")).toInt();
        firstRan = true;
        std::unique_lock guard(lock);
        wake.wait(guard, [&] { return release; });
        return [&, sum] {
          answeredOnWindow = answeredOnWindow && QThread::currentThread() == window;
          answers << QStringLiteral("first %1").arg(sum);
        };
      },
      {});
  ASSERT_TRUE(vls::test::SpinUntil([&] { return firstRan.load(); }));
  // What the program's connection stored since is what the next read sees.
  db().exec(QStringLiteral("insert into aside_t (n) values (10)"));
  aside.Read(
      [&](Database& own) -> std::function<void()> {
        const int sum = own.scalar(QStringLiteral("select sum(n) from aside_t")).toInt();
        return [&, sum] {
          answeredOnWindow = answeredOnWindow && QThread::currentThread() == window;
          answers << QStringLiteral("second %1").arg(sum);
        };
      },
      {});
  EXPECT_TRUE(aside.Waiting());
  {
    const std::lock_guard guard(lock);
    release = true;
  }
  wake.notify_all();
  ASSERT_TRUE(vls::test::SpinUntil([&] { return !aside.Waiting(); }));
  // Whatever else was still on its way has come by now.
  vls::test::SpinUntil([] { return false; }, 200);
  EXPECT_EQ(answers, QStringList{QStringLiteral("second 16")});
  EXPECT_TRUE(readOffWindow);
  EXPECT_TRUE(answeredOnWindow);
}

TEST_P(AsideReadsTest, AFailureIsToldAndTheNextReadIsAnswered) {
  AsideReads aside(db(), nullptr);
  ASSERT_TRUE(aside.Opened());
  QString failure;
  aside.Read(
      [](Database& own) -> std::function<void()> {
        own.scalar(QStringLiteral("select nothing from no_such_table"));
        return {};
      },
      [&](const DatabaseError& e) { failure = e.reason(); });
  ASSERT_TRUE(vls::test::SpinUntil([&] { return !aside.Waiting(); }));
  EXPECT_FALSE(failure.isEmpty());
  int sum = 0;
  aside.Read(
      [&sum](Database& own) -> std::function<void()> {
        const int read = own.scalar(QStringLiteral("select sum(n) from aside_t")).toInt();
        return [&sum, read] { sum = read; };
      },
      [&](const DatabaseError& e) { failure = e.reason(); });
  ASSERT_TRUE(vls::test::SpinUntil([&] { return !aside.Waiting(); }));
  EXPECT_EQ(sum, 6);
}

// Closing while a long statement runs returns at once and answers nothing;
// the reads open again afterwards.
TEST_P(AsideReadsTest, CloseStopsTheRunningStatementAndDropsItsAnswer) {
  AsideReads aside(db(), nullptr);
  ASSERT_TRUE(aside.Opened());
  std::atomic<bool> sent{false};
  bool answered = false, failed = false;
  aside.Read(
      [&](Database& own) -> std::function<void()> {
        sent = true;
        own.scalar(longStatement());
        return [&] { answered = true; };
      },
      [&](const DatabaseError&) { failed = true; });
  ASSERT_TRUE(vls::test::SpinUntil([&] { return sent.load(); }));
  QThread::msleep(300);  // the statement under way
  QElapsedTimer closing;
  closing.start();
  aside.Close();
  EXPECT_LT(closing.elapsed(), 10000) << "the statement was not stopped";
  vls::test::SpinUntil([] { return false; }, 200);
  EXPECT_FALSE(answered);
  EXPECT_FALSE(failed);
  EXPECT_FALSE(aside.Waiting());
  ASSERT_TRUE(aside.Opened());
  int sum = 0;
  aside.Read(
      [&sum](Database& own) -> std::function<void()> {
        const int read = own.scalar(QStringLiteral("select sum(n) from aside_t")).toInt();
        return [&sum, read] { sum = read; };
      },
      {});
  ASSERT_TRUE(vls::test::SpinUntil([&] { return !aside.Waiting(); }));
  EXPECT_EQ(sum, 6);
}

VLS_INSTANTIATE_BACKEND_TEST(AsideReadsTest);

// Without a file or a server to reach a second time the window reads on its
// own connection, and asks no worker to.
TEST(AsideReadsWithoutATarget, TheWindowReadsOnItsOwnConnection) {
  vls::test::EnsureApplication();
  const Database none(QStringLiteral("aside-none"));
  AsideReads aside(none, nullptr);
  EXPECT_FALSE(aside.Opened());
  EXPECT_FALSE(aside.Opened()) << "not tried again";
  EXPECT_FALSE(aside.Waiting());
}

}  // namespace
