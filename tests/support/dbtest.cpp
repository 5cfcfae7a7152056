#include "tests/support/dbtest.h"
#include "tests/support/dbtemplate.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

#include <atomic>
#include <exception>
#include <map>
#include <stdexcept>
#include <utility>

namespace vls::test {

QString uniqueConnectionName(const QString& prefix) {
  static std::atomic<int> counter{0};
  return QStringLiteral("%1_%2_%3").arg(prefix).arg(QCoreApplication::applicationPid()).arg(++counter);
}

TempSqliteFile::TempSqliteFile(const QString& fileName) {
  if (!m_dir.isValid()) throw DatabaseError(QStringLiteral("No temporary folder: %1").arg(m_dir.errorString()));
  m_path = m_dir.filePath(fileName);
}

std::optional<PgConnectParams> pgServerFromEnvironment() {
  const QString host = qEnvironmentVariable("VLS_PG_HOST");
  const QString port = qEnvironmentVariable("VLS_PG_PORT");
  if (host.isEmpty() || port.isEmpty()) return std::nullopt;
  PgConnectParams p;
  p.host = host;
  p.port = port.toInt();
  p.user = qEnvironmentVariable("VLS_PG_USER", QStringLiteral("postgres"));
  p.database = qEnvironmentVariable("VLS_PG_DB", QStringLiteral("postgres"));
  p.connectTimeoutSeconds = 5;
  return p;
}

bool pgServerRequired() { return qEnvironmentVariable("VLS_PG_REQUIRED") == QLatin1String("1"); }

namespace {

// Creating and dropping a database per test costs little; opening a connection
// for each costs more, so every thread keeps one connection to the server's
// maintenance database. A failed statement is tried once more on a fresh
// connection (the server may have closed an idle one).
bool adminExec(const PgConnectParams& server, const QString& sql, QString* error = nullptr) {
  thread_local std::unique_ptr<Database> admin;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!admin || !admin->isOpen() || attempt > 0) {
      admin = std::make_unique<Database>(uniqueConnectionName(QStringLiteral("pgadmin")));
      if (!admin->openPostgres(server)) {
        if (error) *error = admin->errorText();
        admin.reset();
        return false;
      }
    }
    if (admin->tryExec(sql, {}, error)) return true;
  }
  return false;
}

}  // namespace

namespace {

// The database the next PgTestDatabase of this thread copies (empty: template0);
// BackendTest::SetUp names its prepared template here.
thread_local QString nextPgSource;

}  // namespace

PgTestDatabase::PgTestDatabase() {
  const QString templateName = std::exchange(nextPgSource, QString());
  const auto server = pgServerFromEnvironment();
  if (!server) {
    m_error = QString::fromLatin1(kNoPgServerMessage);
    return;
  }
  m_admin = *server;
  m_params = *server;
  // Lower-case letters, digits and '_' only: a plain identifier on the server.
  static std::atomic<int> counter{0};
  m_params.database = QStringLiteral("vls_test_%1_%2_%3")
                          .arg(QCoreApplication::applicationPid())
                          .arg(++counter)
                          .arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16, QLatin1Char('0'));
  QString error;
  if (!adminExec(m_admin,
                 QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 ENCODING 'UTF8'")
                     .arg(SqlDialect::identifier(m_params.database),
                          SqlDialect::identifier(templateName.isEmpty() ? QStringLiteral("template0") : templateName)),
                 &error)) {
    m_error = error;
    return;
  }
  m_created = true;
}

PgTestDatabase::~PgTestDatabase() {
  if (!m_created) return;
  adminExec(m_admin,
            QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(SqlDialect::identifier(m_params.database)));
}

namespace {

// The prepared databases of this test program, kept until its last test ends
// (a test environment's TearDown: the server still runs then).
class PreparedDatabases : public ::testing::Environment {
 public:
  static PreparedDatabases& instance() {
    static PreparedDatabases* const prepared = [] {
      auto* environment = new PreparedDatabases;
      ::testing::AddGlobalTestEnvironment(environment);  // gtest owns it
      return environment;
    }();
    return *prepared;
  }

  void TearDown() override {
    m_pg.clear();
    m_sqlite.clear();
  }

  // The template database made by `prepare` for `key`; empty with `error` set
  // when it could not be made.
  QString postgres(const QString& key, const std::function<void(Database&)>& prepare, QString* error) {
    if (auto it = m_pg.find(key); it != m_pg.end()) return it->second->name();
    auto made = std::make_unique<PgTestDatabase>();
    if (!made->isValid()) {
      *error = made->errorText();
      return {};
    }
    TestDatabaseTarget target;
    target.backend = Backend::Postgres;
    target.pg = made->params();
    if (!run(target, prepare, error)) return {};
    const QString name = made->name();
    m_pg.emplace(key, std::move(made));
    return name;
  }

  // The SQLite file made by `prepare` for `key`; empty with `error` set when
  // it could not be made.
  QString sqlite(const QString& key, const std::function<void(Database&)>& prepare, QString* error) {
    if (auto it = m_sqlite.find(key); it != m_sqlite.end()) return it->second->path();
    auto made = std::make_unique<TempSqliteFile>(QStringLiteral("template.db"));
    TestDatabaseTarget target;
    target.sqlitePath = made->path();
    if (!run(target, prepare, error)) return {};
    const QString path = made->path();
    m_sqlite.emplace(key, std::move(made));
    return path;
  }

 private:
  // Runs `prepare` on its own connection, closed before the database is copied.
  static bool run(const TestDatabaseTarget& target, const std::function<void(Database&)>& prepare, QString* error) {
    Database db(uniqueConnectionName(QStringLiteral("template")));
    if (!openTarget(db, target)) {
      *error = db.errorText();
      return false;
    }
    try {
      prepare(db);
    } catch (const std::exception& e) {
      *error = QString::fromUtf8(e.what());
      return false;
    }
    return true;
  }

  std::map<QString, std::unique_ptr<PgTestDatabase>> m_pg;
  std::map<QString, std::unique_ptr<TempSqliteFile>> m_sqlite;
};

// The template the next SetUp of this thread opens a copy of (none: an empty database).
struct PendingTemplate {
  QString key;
  std::function<void(Database&)> prepare;
};
thread_local PendingTemplate pendingTemplate;

}  // namespace

void UseTemplateDatabase(const QString& key, std::function<void(Database&)> prepare) {
  pendingTemplate = {key, std::move(prepare)};
}

bool openTarget(Database& db, const TestDatabaseTarget& target) {
  if (target.backend == Backend::Postgres) return db.openPostgres(target.pg);
  return db.openSqlite(target.sqlitePath);
}

void BackendTest::SetUp() {
  const PendingTemplate prepared = std::exchange(pendingTemplate, {});
  m_target.backend = GetParam();
  if (m_target.backend == Backend::Postgres) {
    if (!pgServerFromEnvironment()) {
      // Thrown rather than FAIL(): the fixtures built on this one go on
      // after a plain return, and gtest reports the exception as a failure.
      if (pgServerRequired()) throw std::runtime_error(kPgRequiredMessage);
      GTEST_SKIP() << kNoPgServerMessage;
    }
    QString templateName;
    if (prepared.prepare) {
      QString error;
      templateName = PreparedDatabases::instance().postgres(prepared.key, prepared.prepare, &error);
      ASSERT_FALSE(templateName.isEmpty()) << "preparing " << prepared.key.toStdString() << ": " << error.toStdString();
    }
    nextPgSource = templateName;
    m_pg = std::make_unique<PgTestDatabase>();
    ASSERT_TRUE(m_pg->isValid()) << m_pg->errorText().toStdString();
    m_target.pg = m_pg->params();
  } else {
    m_file = std::make_unique<TempSqliteFile>();
    m_target.sqlitePath = m_file->path();
    if (prepared.prepare) {
      QString error;
      const QString file = PreparedDatabases::instance().sqlite(prepared.key, prepared.prepare, &error);
      ASSERT_FALSE(file.isEmpty()) << "preparing " << prepared.key.toStdString() << ": " << error.toStdString();
      ASSERT_TRUE(QFile::copy(file, m_file->path())) << m_file->path().toStdString();
    }
  }
  m_db = std::make_unique<Database>(uniqueConnectionName());
  ASSERT_TRUE(openTarget(*m_db, m_target)) << m_db->errorText().toStdString();
}

void BackendTest::TearDown() {
  m_db.reset();  // close before the database is dropped or its folder removed
  m_pg.reset();
  m_file.reset();
}

std::unique_ptr<Database> BackendTest::openAnother() {
  auto other = std::make_unique<Database>(uniqueConnectionName());
  EXPECT_TRUE(openTarget(*other, m_target)) << other->errorText().toStdString();
  return other;
}

std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Postgres ? "Postgres" : "Sqlite";
}

}  // namespace vls::test
