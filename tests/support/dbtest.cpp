#include "tests/support/dbtest.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <atomic>
#include <stdexcept>

namespace vls::test {

QString uniqueConnectionName(const QString& prefix)
{
    static std::atomic<int> counter{0};
    return QStringLiteral("%1_%2_%3").arg(prefix).arg(QCoreApplication::applicationPid()).arg(++counter);
}

TempSqliteFile::TempSqliteFile(const QString& fileName)
{
    if (!m_dir.isValid())
        throw DatabaseError(QStringLiteral("No temporary folder: %1").arg(m_dir.errorString()));
    m_path = m_dir.filePath(fileName);
}

std::optional<PgConnectParams> pgServerFromEnvironment()
{
    const QString host = qEnvironmentVariable("VLS_PG_HOST");
    const QString port = qEnvironmentVariable("VLS_PG_PORT");
    if (host.isEmpty() || port.isEmpty())
        return std::nullopt;
    PgConnectParams p;
    p.host = host;
    p.port = port.toInt();
    p.user = qEnvironmentVariable("VLS_PG_USER", QStringLiteral("postgres"));
    p.database = qEnvironmentVariable("VLS_PG_DB", QStringLiteral("postgres"));
    p.connectTimeoutSeconds = 5;
    return p;
}

bool pgServerRequired()
{
    return qEnvironmentVariable("VLS_PG_REQUIRED") == QLatin1String("1");
}

namespace {

// Creating and dropping a database per test costs little; opening a connection
// for each costs more, so every thread keeps one connection to the server's
// maintenance database. A failed statement is tried once more on a fresh
// connection (the server may have closed an idle one).
bool adminExec(const PgConnectParams& server, const QString& sql, QString* error = nullptr)
{
    thread_local std::unique_ptr<Database> admin;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!admin || !admin->isOpen() || attempt > 0) {
            admin = std::make_unique<Database>(uniqueConnectionName(QStringLiteral("pgadmin")));
            if (!admin->openPostgres(server)) {
                if (error)
                    *error = admin->errorText();
                admin.reset();
                return false;
            }
        }
        if (admin->tryExec(sql, {}, error))
            return true;
    }
    return false;
}

} // namespace

PgTestDatabase::PgTestDatabase()
{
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
                   QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'")
                       .arg(SqlDialect::identifier(m_params.database)),
                   &error)) {
        m_error = error;
        return;
    }
    m_created = true;
}

PgTestDatabase::~PgTestDatabase()
{
    if (!m_created)
        return;
    adminExec(m_admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                           .arg(SqlDialect::identifier(m_params.database)));
}

bool openTarget(Database& db, const TestDatabaseTarget& target)
{
    if (target.backend == Backend::Postgres)
        return db.openPostgres(target.pg);
    return db.openSqlite(target.sqlitePath);
}

void BackendTest::SetUp()
{
    m_target.backend = GetParam();
    if (m_target.backend == Backend::Postgres) {
        if (!pgServerFromEnvironment()) {
            // Thrown rather than FAIL(): the fixtures built on this one go on
            // after a plain return, and gtest reports the exception as a failure.
            if (pgServerRequired())
                throw std::runtime_error(kPgRequiredMessage);
            GTEST_SKIP() << kNoPgServerMessage;
        }
        m_pg = std::make_unique<PgTestDatabase>();
        ASSERT_TRUE(m_pg->isValid()) << m_pg->errorText().toStdString();
        m_target.pg = m_pg->params();
    } else {
        m_file = std::make_unique<TempSqliteFile>();
        m_target.sqlitePath = m_file->path();
    }
    m_db = std::make_unique<Database>(uniqueConnectionName());
    ASSERT_TRUE(openTarget(*m_db, m_target)) << m_db->errorText().toStdString();
}

void BackendTest::TearDown()
{
    m_db.reset(); // close before the database is dropped or its folder removed
    m_pg.reset();
    m_file.reset();
}

std::unique_ptr<Database> BackendTest::openAnother()
{
    auto other = std::make_unique<Database>(uniqueConnectionName());
    EXPECT_TRUE(openTarget(*other, m_target)) << other->errorText().toStdString();
    return other;
}

std::string backendName(const ::testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::Postgres ? "Postgres" : "Sqlite";
}

} // namespace vls::test
