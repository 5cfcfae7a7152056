#pragma once
// The program connected to a PostgreSQL server of the test's own that asks
// for passwords (the shared test server trusts everyone), as a user of its
// own, and a catch of what the program logs meanwhile: for the checks that a
// further connection takes the program's open link's password, never a
// stored one, and that no password reaches an error text or the log.
//
//     class MyTest : public vls::test::PasswordPgServerTest {};
//     TEST_F(MyTest, ...) { program ... clerk ... kPassword ... storeReads }

#include "platform/database.h"
#include "tests/support/dbtest.h"
#include "tests/support/heardmessages.h"
#include "tests/support/privatepgserver.h"
#include "tests/support/testapp.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QThread>

namespace vls::test {

// Every message the program logs meanwhile, for the check that a password
// never reaches the log.
class CaughtLog : public HeardMessages {
 public:
  QStringList lines() const { return all(); }
};

// The server the program is connected to, asking for passwords (the shared
// test server trusts everyone), with a user of its own.
class PasswordPgServerTest : public ::testing::Test {
 protected:
  static constexpr const char* kPassword = "Clerk-s3cret-7731";

  void SetUp() override {
    EnsureApplication();
    if (!server.isRunning()) {
      if (pgServerRequired()) FAIL() << "no private PostgreSQL server: " << server.errorText().toStdString();
      GTEST_SKIP() << "no private PostgreSQL server: " << server.errorText().toStdString();
    }
    ASSERT_TRUE(admin.openPostgres(server.params())) << admin.errorText().toStdString();
    admin.exec(QStringLiteral("set password_encryption = 'scram-sha-256'"));
    admin.exec(QStringLiteral("create role vls_clerk login password '%1'").arg(QLatin1String(kPassword)));
    // Every user but the administrator gives a password from now on.
    admin.exec(
        QStringLiteral("do $$ begin execute format('copy (values (%L), (%L), (%L)) to %L', 'local all all trust', "
                       "'host all postgres 127.0.0.1/32 trust', 'host all all 127.0.0.1/32 scram-sha-256', "
                       "current_setting('hba_file')); end $$"));
    admin.scalar(QStringLiteral("select pg_reload_conf()"));
    clerk = server.params();
    clerk.user = QStringLiteral("vls_clerk");
    clerk.sslMode = QStringLiteral("disable");
    clerk.connectTimeoutSeconds = 4;
    // The server asks: no password, or a wrong one, does not open.
    for (const QString& wrong : {QString(), QStringLiteral("wrong")}) {
      vls::PgConnectParams p = clerk;
      p.password = wrong;
      vls::Database refused(uniqueConnectionName(QStringLiteral("refused")));
      for (int i = 0; i < 50 && refused.openPostgres(p); ++i) QThread::msleep(20);  // the reload takes a moment
      ASSERT_FALSE(refused.isOpen());
    }
    clerk.password = QString::fromLatin1(kPassword);
    ASSERT_TRUE(program.openPostgres(clerk)) << program.errorText().toStdString();
    // The password the program would read from its store for a new link.
    program.setPasswordSource([this] {
      ++storeReads;
      return QStringLiteral("stored-but-wrong");
    });
  }

  PrivatePgServer server;
  vls::Database admin{uniqueConnectionName(QStringLiteral("admin"))};
  vls::Database program{uniqueConnectionName(QStringLiteral("program"))};
  vls::PgConnectParams clerk;
  int storeReads = 0;
};

}  // namespace vls::test
