// Opening a database that cannot be used gives a clear reason, never a crash.
#include "platform/database.h"
#include "platform/transaction.h"
#include "tests/support/dbtest.h"
#include "tests/support/fakepgpeer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTcpServer>

#include <functional>
#include <future>
#include <memory>
#include <thread>

#include <sqlite3.h>

using vls::Database;
using vls::DatabaseError;
using vls::test::TempSqliteFile;
using vls::test::uniqueConnectionName;

namespace {

// The dealer's login to a server on 127.0.0.1:`port`, in TLS mode `sslMode`
// (empty: the mode the host gets by default).
vls::PgConnectParams PeerParams(int port, const char* sslMode = "") {
  vls::PgConnectParams p;
  p.host = QStringLiteral("127.0.0.1");
  p.port = port;
  p.database = QStringLiteral("orders");
  p.user = QStringLiteral("dealer_login");
  p.password = QStringLiteral("s3cret-pass");
  p.connectTimeoutSeconds = 5;
  p.sslMode = QString::fromLatin1(sslMode);
  return p;
}

void createDatabaseFile(const QString& path) {
  Database db(uniqueConnectionName());
  ASSERT_TRUE(db.openSqlite(path)) << db.errorText().toStdString();
  db.exec("CREATE TABLE t (a integer)");
  db.exec("INSERT INTO t (a) VALUES (1)");
}

// Expects the open to fail with a message naming the cause, and the object to stay usable.
void expectOpenFails(const QString& path, const char* cause, int busyTimeoutMs = 5000) {
  Database db(uniqueConnectionName());
  EXPECT_FALSE(db.openSqlite(path, busyTimeoutMs));
  EXPECT_FALSE(db.isOpen());
  EXPECT_TRUE(db.errorText().contains(QString::fromLatin1(cause))) << db.errorText().toStdString();
  EXPECT_THROW(db.exec("SELECT 1"), DatabaseError);
}

}  // namespace

TEST(DatabaseOpen, CreatesAMissingFileInWalMode) {
  TempSqliteFile file(QStringLiteral("sub/folder/new.db"));
  Database db(uniqueConnectionName());
  ASSERT_TRUE(db.openSqlite(file.path())) << db.errorText().toStdString();
  EXPECT_TRUE(QFile::exists(file.path()));
  EXPECT_EQ(db.scalar("PRAGMA journal_mode").toString(), "wal");
  EXPECT_EQ(db.backend(), vls::Backend::Sqlite);
  EXPECT_FALSE(db.dialect().isPostgres());
}

// The program's connection caches the whole file up to 64 MB; a further
// connection, opened for one long pass, keeps a smaller cache of its own,
// never more than the whole file's. Neither maps the file: its mapped pages
// would count in the program's memory.
TEST(DatabaseOpen, AFurtherConnectionKeepsASmallPageCache) {
  struct Case {
    const char* name;
    qint64 blobBytes;
    qint64 mainKiB;  // what the program's connection is expected to get
    qint64 furtherKiB;
  };
  const Case cases[] = {
      {"small file: the least cache for both", 0, 8 * 1024, 8 * 1024},
      {"larger file: the main connection caches it whole", 48 * 1024 * 1024, -1, 32 * 1024},
      {"large file: the main connection caches 64 MB of it", 64 * 1024 * 1024, 64 * 1024, 32 * 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempSqliteFile file;
    {
      Database fill(uniqueConnectionName());
      ASSERT_TRUE(fill.openSqlite(file.path())) << fill.errorText().toStdString();
      fill.exec("CREATE TABLE t (b blob)");
      if (c.blobBytes > 0) fill.exec("INSERT INTO t (b) VALUES (zeroblob(?))", {c.blobBytes});
      fill.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    const qint64 fileKiB = QFileInfo(file.path()).size() / 1024;
    const qint64 mainKiB = c.mainKiB > 0 ? c.mainKiB : fileKiB + fileKiB / 4;

    Database main(uniqueConnectionName());
    ASSERT_TRUE(main.openSqlite(file.path())) << main.errorText().toStdString();
    vls::FurtherConnectionTarget target(main);
    QString why;
    const std::unique_ptr<Database> further = target.open(uniqueConnectionName(), &why);
    ASSERT_TRUE(further) << why.toStdString();

    // A negative cache_size is in KiB.
    EXPECT_EQ(main.scalar("PRAGMA cache_size").toLongLong(), -mainKiB);
    EXPECT_EQ(further->scalar("PRAGMA cache_size").toLongLong(), -c.furtherKiB);
    EXPECT_EQ(main.scalar("PRAGMA mmap_size").toLongLong(), 0);
    EXPECT_EQ(further->scalar("PRAGMA mmap_size").toLongLong(), 0);
    EXPECT_EQ(main.scalar("PRAGMA cache_size").toLongLong(), -mainKiB);  // the further one left it alone

    // The pages a closed window read are given back, and the connection
    // keeps its cache for the next read, inside a transaction too.
    const qint64 mapped = main.scalar("PRAGMA mmap_size").toLongLong();
    EXPECT_EQ(main.scalar("select sum(length(b)) from t").toLongLong(), c.blobBytes > 0 ? c.blobBytes : 0);
    main.releaseCachedPages();
    EXPECT_EQ(main.scalar("PRAGMA cache_size").toLongLong(), -mainKiB);
    EXPECT_EQ(main.scalar("PRAGMA mmap_size").toLongLong(), mapped);
    {
      vls::Transaction tx(main);
      main.exec("INSERT INTO t (b) VALUES (x'01')");
      main.releaseCachedPages();
      tx.commit();
    }
    EXPECT_EQ(main.scalar("select count(*) from t").toInt(), c.blobBytes > 0 ? 2 : 1);
  }
}

TEST(DatabaseOpen, ReadOnlyFile) {
  TempSqliteFile file;
  createDatabaseFile(file.path());
  ASSERT_TRUE(QFile::setPermissions(file.path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  expectOpenFails(file.path(), "read-only");
}

TEST(DatabaseOpen, FileThatIsNotADatabase) {
  TempSqliteFile file(QStringLiteral("vqrm.db"));
  QFile f(file.path());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  const QByteArray content = QByteArray("Standard Jet DB, or anything else that is not SQLite\n").repeated(200);
  f.write(content);
  f.close();
  expectOpenFails(file.path(), "not a database");
  EXPECT_EQ(f.size(), content.size()) << "the foreign file is left as it was";
}

TEST(DatabaseOpen, FolderInsteadOfFile) {
  TempSqliteFile file;
  expectOpenFails(file.folder(), "not a database file");
}

TEST(DatabaseOpen, FileLockedByAnotherProgram) {
  TempSqliteFile file;
  createDatabaseFile(file.path());
  // Another program holds the file exclusively (its own SQLite handle, as a second process would).
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.path().toUtf8().constData(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO t VALUES (2);", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  expectOpenFails(file.path(), "locked", 100);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  Database db(uniqueConnectionName());
  EXPECT_TRUE(db.openSqlite(file.path())) << "opens once the lock is gone: " << db.errorText().toStdString();
}

TEST(DatabaseOpen, ConnectionNameInUse) {
  TempSqliteFile a(QStringLiteral("a.db")), b(QStringLiteral("b.db"));
  const QString name = uniqueConnectionName();
  Database first(name);
  ASSERT_TRUE(first.openSqlite(a.path()));
  Database second(name);
  EXPECT_FALSE(second.openSqlite(b.path()));
  EXPECT_TRUE(second.errorText().contains("already in use"));
  EXPECT_TRUE(first.isOpen()) << "the first connection is untouched";
  EXPECT_EQ(first.scalar("SELECT 1").toInt(), 1);
}

TEST(DatabaseOpen, ReopenOnAnotherFile) {
  TempSqliteFile a(QStringLiteral("a.db")), b(QStringLiteral("b.db"));
  Database db(uniqueConnectionName());
  ASSERT_TRUE(db.openSqlite(a.path()));
  db.exec("CREATE TABLE only_in_a (x integer)");
  ASSERT_TRUE(db.openSqlite(b.path()));
  EXPECT_EQ(db.filePath(), b.path());
  EXPECT_FALSE(db.tableExists("only_in_a"));
  db.close();
  EXPECT_FALSE(db.isOpen());
  EXPECT_THROW(db.query("SELECT 1"), DatabaseError);
}

TEST(DatabaseOpen, PostgresServerRefusesTheConnection) {
  // A port nobody listens on: taken from the system, then released.
  quint16 port = 0;
  {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    port = probe.serverPort();
  }
  vls::PgConnectParams p = PeerParams(port);
  p.user = QStringLiteral("dealer");
  p.connectTimeoutSeconds = 3;
  Database db(uniqueConnectionName());
  EXPECT_FALSE(db.openPostgres(p));
  EXPECT_FALSE(db.isOpen());
  const QString error = db.errorText();
  EXPECT_TRUE(error.contains(QStringLiteral("127.0.0.1:%1").arg(port))) << error.toStdString();
  EXPECT_FALSE(error.contains("s3cret-pass")) << "the password never appears in an error text";
  EXPECT_THROW(db.exec("SELECT 1"), DatabaseError);
}

TEST(DatabaseOpen, PostgresDatabaseThatDoesNotExist) {
  VLS_REQUIRE_PG_SERVER();
  auto server = vls::test::pgServerFromEnvironment();
  server->database = QStringLiteral("vls_no_such_database");
  Database db(uniqueConnectionName());
  EXPECT_FALSE(db.openPostgres(*server));
  EXPECT_TRUE(db.errorText().contains("vls_no_such_database")) << db.errorText().toStdString();
}

TEST(DatabaseOpen, TlsModeReachesTheServerConnection) {
  const struct {
    const char* mode;
    bool asksForTls;
    bool sendsStartup;  // the user name goes out (no TLS required)
  } cases[] = {
      {"disable", false, true},
      {"prefer", true, true},
      {"require", true, false},
      {"verify-full", true, false},
  };
  for (const auto& c : cases) {
    vls::test::FakePgPeer peer;
    ASSERT_GT(peer.port(), 0);
    const vls::PgConnectParams p = PeerParams(peer.port(), c.mode);
    EXPECT_TRUE(vls::PgConnectOptions(p).startsWith(QStringLiteral("connect_timeout=5;sslmode=") + c.mode + u';'));
    Database db(uniqueConnectionName());
    EXPECT_FALSE(db.openPostgres(p)) << c.mode;
    const QByteArray got = peer.received();
    EXPECT_EQ(vls::test::FakePgPeer::startsWithTlsRequest(got), c.asksForTls) << c.mode;
    EXPECT_EQ(got.contains("dealer_login"), c.sendsStartup) << c.mode;
    EXPECT_FALSE(got.contains("s3cret-pass")) << c.mode;
  }

  // Anything outside the fixed list is refused before a connection is tried.
  vls::PgConnectParams p;
  p.host = QStringLiteral("127.0.0.1");
  p.database = QStringLiteral("orders");
  p.user = QStringLiteral("dealer");
  p.sslMode = QStringLiteral("disable host=203.0.113.9");
  Database db(uniqueConnectionName());
  EXPECT_FALSE(db.openPostgres(p));
  EXPECT_TRUE(db.errorText().contains(QStringLiteral("TLS mode"))) << db.errorText().toStdString();
}

// With no TLS mode chosen, a host that answered at the server's address and
// declined TLS received the password in the clear ("prefer" falls back to
// plain text). Every host but this machine now gets "require" unless the
// settings choose otherwise, "disable" included.
TEST(DatabaseOpen, PasswordNeverGoesInTheClearToAnotherMachine) {
  const struct {
    const char* host;
    const char* chosen;
    const char* mode;
  } policy[] = {
      {"db.example.org", "", "require"},
      {"203.0.113.9", "", "require"},
      {"10.0.0.5", "", "require"},
      {"[2001:db8::1]", "", "require"},
      {"127.0.0.1", "", "prefer"},
      {"127.0.1.1", "", "prefer"},
      {"localhost", "", "prefer"},
      {"LocalHost", "", "prefer"},
      {"::1", "", "prefer"},
      {"/var/run/postgresql", "", "prefer"},
      {"db.example.org", "disable", "disable"},
      {"db.example.org", "verify-full", "verify-full"},
      {"127.0.0.1", "require", "require"},
  };
  for (const auto& c : policy)
    EXPECT_EQ(vls::PgSslModeFor(QString::fromLatin1(c.host), QString::fromLatin1(c.chosen)), QLatin1String(c.mode))
        << c.host << " " << c.chosen;

  // What the choice means on the wire, against a peer that declines TLS and
  // then asks for the password in the clear.
  const struct {
    const char* mode;
    bool passwordSent;
  } wire[] = {{"require", false}, {"prefer", true}};
  for (const auto& c : wire) {
    vls::test::FakePgPeer peer(vls::test::FakePgPeer::Auth::AskClearPassword);
    ASSERT_GT(peer.port(), 0);
    const vls::PgConnectParams p = PeerParams(peer.port(), c.mode);
    Database db(uniqueConnectionName());
    EXPECT_FALSE(db.openPostgres(p));
    EXPECT_EQ(peer.received().contains("s3cret-pass"), c.passwordSent) << c.mode;
  }
}

// The program reaches its server while its windows are built: the connection
// opens on a thread of its own, `then` works on it there, and the thread that
// asked takes the very same session over.
TEST(DatabaseOpen, AServerConnectionOpenedAsideIsTakenOverByTheThreadThatAskedForIt) {
  VLS_REQUIRE_PG_SERVER();
  const vls::PgConnectParams server = *vls::test::pgServerFromEnvironment();
  const QString name = uniqueConnectionName();
  std::thread::id thenRanOn;
  auto aside = std::make_unique<Database>(name);
  std::future<bool> opened = aside->openPostgresAside(server, [&thenRanOn](Database& db) {
    thenRanOn = std::this_thread::get_id();
    db.exec("create temporary table aside_session (a integer)");
    db.exec("insert into aside_session (a) values (?)", {1});  // a statement kept on the connection
  });
  ASSERT_TRUE(opened.get()) << aside->errorText().toStdString();
  EXPECT_NE(thenRanOn, std::this_thread::get_id());

  Database other(uniqueConnectionName());
  EXPECT_FALSE(other.adopt(*aside)) << "a connection goes only to an object of its own name";
  Database db(name);
  ASSERT_TRUE(db.adopt(*aside)) << db.errorText().toStdString();
  EXPECT_FALSE(aside->isOpen());
  aside.reset();  // the object that opened it goes; the connection stays
  ASSERT_TRUE(db.isOpen());
  db.exec("insert into aside_session (a) values (?)", {2});
  EXPECT_EQ(db.scalar("select sum(a) from aside_session").toInt(), 3) << "the same session, on this thread";
  db.close();
  EXPECT_FALSE(QSqlDatabase::contains(name));
}

TEST(DatabaseOpen, AServerConnectionThatFailsAsideLeavesNothingOpen) {
  VLS_REQUIRE_PG_SERVER();
  const vls::PgConnectParams server = *vls::test::pgServerFromEnvironment();
  quint16 silent = 0;  // a port nobody listens on
  {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    silent = probe.serverPort();
  }
  vls::PgConnectParams refused = server;
  refused.host = QStringLiteral("127.0.0.1");
  refused.port = silent;
  refused.password = QStringLiteral("s3cret-pass");
  refused.connectTimeoutSeconds = 3;
  vls::PgConnectParams missing = server;
  missing.database = QStringLiteral("vls_no_such_database");
  const struct {
    const char* what;
    vls::PgConnectParams params;
    std::function<void(Database&)> then;
    const char* cause;
  } cases[] = {
      {"refused", refused, {}, "127.0.0.1"},
      {"no such database", missing, {}, "vls_no_such_database"},
      {"the work on it failed", server, [](Database& db) { db.exec("select * from no_such_table_anywhere"); },
       "no_such_table_anywhere"},
      {"the work on it threw something else", server, [](Database&) { throw 42; }, "work on the new connection"},
  };
  for (const auto& c : cases) {
    const QString name = uniqueConnectionName();
    Database aside(name);
    EXPECT_FALSE(aside.openPostgresAside(c.params, c.then).get()) << c.what;
    Database db(name);
    EXPECT_FALSE(db.adopt(aside)) << c.what;
    EXPECT_FALSE(db.isOpen()) << c.what;
    EXPECT_TRUE(db.errorText().contains(QLatin1String(c.cause))) << c.what << ": " << db.errorText().toStdString();
    EXPECT_FALSE(db.errorText().contains("s3cret-pass")) << c.what;
    EXPECT_FALSE(QSqlDatabase::contains(name)) << c.what;
  }
}
