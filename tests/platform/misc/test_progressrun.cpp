// Long work under a progress window: it runs on a worker with a connection
// of its own to the same file or server, the window keeps answering, and
// Cancel stops the statement running now; a worker's server connection
// takes the program's open link's own options and password, never a stored
// one, and when it cannot open the work runs on the calling thread.
#include "platform/database.h"
#include "platform/ui/progressrun.h"
#include "tests/support/dbtest.h"
#include "tests/support/passwordpgserver.h"
#include "tests/support/testapp.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <mutex>

namespace {

using vls::Database;
using vls::DatabaseError;
using vls::ui::ProgressRunControl;
using vls::ui::ProgressRunEnd;
using vls::ui::RunUnderProgress;

QPushButton* CancelButtonOf(QProgressDialog& progress) { return progress.findChild<QPushButton*>(); }

class ProgressRun : public vls::test::BackendTest {
 protected:
  void SetUp() override {
    vls::test::EnsureApplication();
    BackendTest::SetUp();
  }
  // A statement that runs far longer than any test: half a minute on the
  // server, minutes of counting on the file.
  QString longStatement() const {
    return isPostgres() ? QStringLiteral("select pg_sleep(30)")
                        : QStringLiteral(
                              "with recursive n(i) as (select 1 union all select i + 1 from n where i < 4000000000) "
                              "select count(*) from n");
  }
  QString readOnlyBegin() const {
    return isPostgres() ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY") : QStringLiteral("BEGIN");
  }
  // Whether the long statement runs now, as far as the window's thread can tell.
  bool longStatementRuns(const std::atomic<bool>& sent, const QElapsedTimer& sinceSent) {
    if (!sent) return false;
    if (!isPostgres()) return sinceSent.elapsed() > 300;
    return db().scalar(QStringLiteral("select count(*) from pg_stat_activity where state = 'active' and query = ?"),
                       {longStatement()})
               .toInt() == 1;
  }
};

// Cancel pressed while a long statement runs: the statement stops within a
// second, the work sees it was interrupted, the error it caught is the
// Cancel's, and its read-only transaction is rolled back on its connection,
// which then goes on.
TEST_P(ProgressRun, CancelStopsTheStatementRunningOnTheWorkerAtOnce) {
  QProgressDialog progress(QStringLiteral("Reading"), QStringLiteral("Cancel"), 0, 100);
  progress.setMinimumDuration(0);
  progress.setAutoReset(false);
  std::atomic<bool> sent{false};
  QElapsedTimer sinceSent;
  bool onWorker = false, otherThread = false, interrupted = false, cancelledSeen = false;
  bool failed = false, usableAfter = false;
  QString caught;
  const auto work = [&](const ProgressRunControl& run) {
    onWorker = run.onWorker();
    otherThread = QThread::currentThread() != progress.thread();
    run.connection().exec(readOnlyBegin());
    try {
      sinceSent.start();
      sent = true;
      run.connection().scalar(longStatement());
    } catch (const DatabaseError& e) {
      failed = true;
      interrupted = run.interrupted();
      caught = e.message();
    }
    cancelledSeen = run.cancelled();
    run.connection().exec(QStringLiteral("ROLLBACK"));
    usableAfter = !run.connection().inTransaction() && run.connection().scalar(QStringLiteral("select 1")).toInt() == 1;
  };
  // The window's thread goes on meanwhile: its timer runs, and presses Cancel.
  int ticksWhileRunning = 0;
  QElapsedTimer sinceCancel;
  QTimer press;
  QObject::connect(&press, &QTimer::timeout, [&] {
    if (sinceCancel.isValid() || !longStatementRuns(sent, sinceSent)) return;
    if (++ticksWhileRunning < 5) return;
    progress.show();
    sinceCancel.start();
    CancelButtonOf(progress)->click();
  });
  press.start(20);
  QString error;
  EXPECT_EQ(RunUnderProgress(db(), progress, work, &error), ProgressRunEnd::Finished);
  press.stop();
  ASSERT_TRUE(sinceCancel.isValid()) << "the window did not answer while the statement ran";
  EXPECT_LT(sinceCancel.elapsed(), 1000);
  EXPECT_TRUE(onWorker);
  EXPECT_TRUE(otherThread);
  EXPECT_TRUE(failed);
  EXPECT_TRUE(interrupted) << caught.toStdString();
  EXPECT_TRUE(cancelledSeen);
  EXPECT_TRUE(usableAfter);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  if (isPostgres()) {
    EXPECT_TRUE(caught.contains(QStringLiteral("cancel"), Qt::CaseInsensitive)) << caught.toStdString();
    EXPECT_EQ(
        db().scalar(QStringLiteral("select count(*) from pg_stat_activity where query = ?"), {longStatement()}).toInt(),
        0)
        << "the server still runs the statement";
  }
}

// A statement that fails on its own, Cancel not pressed, is a fault the work
// reports: on the server even one the server cancelled itself (its time
// limit), with the same code as a Cancel.
TEST_P(ProgressRun, AFaultThatIsNoCancelIsNotTakenForOne) {
  struct Case {
    const char* what;
    QStringList statements;
    const char* reason;
  };
  QList<Case> cases = {
      {"no such table", {QStringLiteral("select count(*) from no_such_report_table")}, "no_such_report_table"}};
  if (isPostgres())
    cases.append({"the server's time limit",
                  {QStringLiteral("set statement_timeout = 100"), QStringLiteral("select pg_sleep(5)")},
                  "statement timeout"});
  for (const Case& c : cases) {
    QProgressDialog progress(QStringLiteral("Reading"), QStringLiteral("Cancel"), 0, 100);
    bool onWorker = false, interrupted = true;
    QString caught;
    const auto work = [&](const ProgressRunControl& run) {
      onWorker = run.onWorker();
      try {
        for (const QString& sql : c.statements) run.connection().exec(sql);
      } catch (const DatabaseError& e) {
        interrupted = run.interrupted();
        caught = e.message();
      }
    };
    QString error;
    EXPECT_EQ(RunUnderProgress(db(), progress, work, &error), ProgressRunEnd::Finished) << c.what;
    EXPECT_TRUE(onWorker) << c.what;
    EXPECT_FALSE(interrupted) << c.what;
    EXPECT_TRUE(caught.contains(QString::fromLatin1(c.reason))) << c.what << ": " << caught.toStdString();
    EXPECT_TRUE(error.isEmpty()) << c.what;
  }
}

VLS_INSTANTIATE_BACKEND_TEST(ProgressRun);

// The program connected to a server that asks for passwords.
class ProgressRunOnAServerWithPasswords : public vls::test::PasswordPgServerTest {};

TEST_F(ProgressRunOnAServerWithPasswords, TheWorkerConnectsWithTheProgramsOwnLink) {
  // What the program's connection opened with, its password read from the link.
  const std::optional<vls::PgConnectParams> same = program.serverParams();
  ASSERT_TRUE(same.has_value());
  EXPECT_EQ(same->host, clerk.host);
  EXPECT_EQ(same->port, clerk.port);
  EXPECT_EQ(same->database, clerk.database);
  EXPECT_EQ(same->user, clerk.user);
  EXPECT_EQ(same->sslMode, QStringLiteral("disable"));
  EXPECT_EQ(same->connectTimeoutSeconds, 4);
  EXPECT_EQ(same->password, QString::fromLatin1(kPassword));

  QProgressDialog progress(QStringLiteral("Reading"), QStringLiteral("Cancel"), 0, 100);
  bool onWorker = false;
  QString user;
  int workerPid = 0;
  bool tls = true;
  const auto work = [&](const ProgressRunControl& run) {
    onWorker = run.onWorker();
    user = run.connection().scalar(QStringLiteral("select current_user")).toString();
    workerPid = run.connection().scalar(QStringLiteral("select pg_backend_pid()")).toInt();
    tls = run.connection().scalar(QStringLiteral("select ssl from pg_stat_ssl where pid = pg_backend_pid()")).toBool();
  };
  QString error;
  ASSERT_EQ(RunUnderProgress(program, progress, work, &error), ProgressRunEnd::Finished);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_TRUE(onWorker);
  EXPECT_EQ(user, QStringLiteral("vls_clerk"));
  EXPECT_NE(workerPid, program.scalar(QStringLiteral("select pg_backend_pid()")).toInt());
  EXPECT_FALSE(tls) << "the program's TLS mode (disable) was not kept";
  EXPECT_EQ(storeReads, 0) << "the stored password was read";
}

// The password changed on the server since the program connected: the
// worker's connection is refused, nothing tells the password, and the work
// runs on the calling thread and the program's connection instead.
TEST_F(ProgressRunOnAServerWithPasswords, AWorkerThatCannotConnectLeavesTheWorkToTheCallingThread) {
  admin.exec(QStringLiteral("alter role vls_clerk password 'Changed-since-9915'"));
  vls::test::CaughtLog log;
  QString why;
  EXPECT_EQ(vls::ui::OpenWorkerConnection(program, &why), nullptr);
  EXPECT_TRUE(why.contains(QStringLiteral("vls_clerk"))) << why.toStdString();
  EXPECT_TRUE(vls::ui::WorkerConnectionOpens(program, &why));
  EXPECT_TRUE(why.isEmpty());

  QProgressDialog progress(QStringLiteral("Reading"), QStringLiteral("Cancel"), 0, 100);
  bool ran = false, onWorker = true, sameThread = false;
  int pid = 0;
  const auto work = [&](const ProgressRunControl& run) {
    ran = true;
    onWorker = run.onWorker();
    sameThread = QThread::currentThread() == progress.thread();
    pid = run.connection().scalar(QStringLiteral("select pg_backend_pid()")).toInt();
  };
  QString error;
  EXPECT_EQ(RunUnderProgress(program, progress, work, &error), ProgressRunEnd::Finished);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(onWorker);
  EXPECT_TRUE(sameThread);
  EXPECT_EQ(pid, program.scalar(QStringLiteral("select pg_backend_pid()")).toInt());
  EXPECT_EQ(storeReads, 0);
  const QStringList told = log.lines() << why;
  for (const QString& line : told) EXPECT_FALSE(line.contains(QString::fromLatin1(kPassword))) << line.toStdString();
}

// The program opens its server connection on a thread of its own and takes
// it over: what a worker opens with comes along.
TEST(ProgressRunServerParams, ComeAlongWhenTheConnectionIsTakenOver) {
  VLS_REQUIRE_PG_SERVER();
  vls::PgConnectParams server = *vls::test::pgServerFromEnvironment();
  server.password = QStringLiteral("taken-over-4410");
  server.connectTimeoutSeconds = 6;
  const QString name = vls::test::uniqueConnectionName();
  Database aside(name);
  ASSERT_TRUE(aside.openPostgresAside(server).get()) << aside.errorText().toStdString();
  Database db(name);
  EXPECT_FALSE(db.serverParams().has_value());
  ASSERT_TRUE(db.adopt(aside));
  const std::optional<vls::PgConnectParams> same = db.serverParams();
  ASSERT_TRUE(same.has_value());
  EXPECT_EQ(same->database, server.database);
  EXPECT_EQ(same->connectTimeoutSeconds, 6);
  EXPECT_EQ(same->password, server.password);
  db.close();
  EXPECT_FALSE(db.serverParams().has_value());
}

}  // namespace
