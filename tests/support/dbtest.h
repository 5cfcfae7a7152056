#pragma once
// Database fixtures shared by every database test of the project.
//
// Run a test on both backends:
//
//     #include "tests/support/dbtest.h"
//     using OrdersDbTest = vls::test::BackendTest;
//     TEST_P(OrdersDbTest, NewOrderGetsNumber) {
//         db().exec("CREATE TABLE t (id " + dialect().columnType("counter") + ", name text)");
//         ...
//     }
//     VLS_INSTANTIATE_BACKEND_TEST(OrdersDbTest);
//
// Each test gets db(): an open vls::Database on a fresh, empty database - a new
// SQLite file in a temporary folder, or a new PostgreSQL database created on the
// server named by VLS_PG_HOST, VLS_PG_PORT, VLS_PG_USER and VLS_PG_DB (set by
// `eval "$(scripts/pg start)"` and by scripts/test) and dropped after the test,
// so test programs running in parallel never share data. Without those variables
// the PostgreSQL half is skipped with "no PostgreSQL test server (run scripts/test)",
// unless VLS_PG_REQUIRED=1 (set by scripts/test): then it fails, so a run that
// lost its server never passes with half of its database tests left out.
//
// A test that needs the server without the fixture opens with
//     VLS_REQUIRE_PG_SERVER();   // skips, or fails when the server is required
//
// openAnother() opens a further connection to the same database, e.g. inside a
// worker thread (a connection belongs to the thread that opens it).

#include "platform/database.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace vls::test {

// A connection name no other connection of this process has.
QString uniqueConnectionName(const QString& prefix = QStringLiteral("test"));

// A path for an SQLite file inside a temporary folder removed with the object
// (the file itself is not created).
class TempSqliteFile {
 public:
  explicit TempSqliteFile(const QString& fileName = QStringLiteral("test.db"));
  QString path() const { return m_path; }
  QString folder() const { return m_dir.path(); }

 private:
  QTemporaryDir m_dir;
  QString m_path;
};

// The PostgreSQL test server from the environment; nullopt when not configured.
std::optional<PgConnectParams> pgServerFromEnvironment();

// A new, uniquely named database on the test server, dropped on destruction.
class PgTestDatabase {
 public:
  PgTestDatabase();
  ~PgTestDatabase();
  PgTestDatabase(const PgTestDatabase&) = delete;
  PgTestDatabase& operator=(const PgTestDatabase&) = delete;

  bool isValid() const { return m_created; }
  QString errorText() const { return m_error; }  // why it is not valid
  QString name() const { return m_params.database; }
  PgConnectParams params() const { return m_params; }

 private:
  PgConnectParams m_admin;
  PgConnectParams m_params;
  bool m_created = false;
  QString m_error;
};

// Where a test database is, enough to open more connections to it.
struct TestDatabaseTarget {
  Backend backend = Backend::Sqlite;
  QString sqlitePath;
  PgConnectParams pg;
};

// Opens db on the target; false with db.errorText() on failure.
bool openTarget(Database& db, const TestDatabaseTarget& target);

inline constexpr const char* kNoPgServerMessage = "no PostgreSQL test server (run scripts/test)";
inline constexpr const char* kPgRequiredMessage =
    "VLS_PG_REQUIRED=1 but no PostgreSQL test server is configured (VLS_PG_HOST, VLS_PG_PORT)";

// True when VLS_PG_REQUIRED=1: a missing PostgreSQL server fails a test instead of skipping it.
bool pgServerRequired();

class BackendTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override;
  void TearDown() override;

  Database& db() { return *m_db; }
  const SqlDialect& dialect() const { return m_db->dialect(); }
  Backend backend() const { return GetParam(); }
  bool isPostgres() const { return GetParam() == Backend::Postgres; }
  const TestDatabaseTarget& target() const { return m_target; }
  // A further open connection to the same database (fails the test if it cannot open).
  std::unique_ptr<Database> openAnother();

 private:
  std::unique_ptr<TempSqliteFile> m_file;
  std::unique_ptr<PgTestDatabase> m_pg;
  std::unique_ptr<Database> m_db;
  TestDatabaseTarget m_target;
};

// Test-name suffix of a backend: "Sqlite" or "Postgres".
std::string backendName(const ::testing::TestParamInfo<Backend>& info);

}  // namespace vls::test

#define VLS_REQUIRE_PG_SERVER()                                                       \
  do {                                                                                \
    if (!::vls::test::pgServerFromEnvironment()) {                                    \
      if (::vls::test::pgServerRequired()) FAIL() << ::vls::test::kPgRequiredMessage; \
      GTEST_SKIP() << ::vls::test::kNoPgServerMessage;                                \
    }                                                                                 \
  } while (false)

#define VLS_INSTANTIATE_BACKEND_TEST(Fixture)                                                                      \
  INSTANTIATE_TEST_SUITE_P(Backends, Fixture, ::testing::Values(::vls::Backend::Sqlite, ::vls::Backend::Postgres), \
                           ::vls::test::backendName)
