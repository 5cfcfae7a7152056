#include "tests/support/testapp.h"
#include "tests/support/testshell.h"

#include "app/shell/exitbackup.h"
#include "platform/database.h"
#include "platform/secrets.h"
#include "platform/settingsstore.h"
#include "tests/support/dbtest.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

using vls::shell::Shell;
using vls::test::HeadlessUi;
using vls::test::Installation;

namespace {

QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Runs both start-up stages; the result of the second, or Failed when the first refused.
Shell::StartupResult start(Shell &shell, HeadlessUi &ui)
{
    if (!shell.Construct(ui))
        return Shell::StartupResult::Failed;
    return shell.TimerStartTimer(ui);
}

// The same installation on SQLite, or on a fresh PostgreSQL database.
class StartupTest : public ::testing::TestWithParam<vls::Backend>
{
protected:
    static void SetUpTestSuite() { vls::test::EnsureApplication(); }

    void SetUp() override
    {
        StartupComplete = false;
        if (GetParam() == vls::Backend::Postgres) {
            VLS_REQUIRE_PG_SERVER();
            pg = std::make_unique<vls::test::PgTestDatabase>();
            ASSERT_TRUE(pg->isValid()) << pg->errorText().toStdString();
            const vls::PgConnectParams p = pg->params();
            serverIni = QStringLiteral("mssql_conn=1\nserver=%1:%2\ndatabase=%3\n")
                            .arg(p.host)
                            .arg(p.port)
                            .arg(p.database)
                            .toUtf8();
            vls::SettingsStore store(inst.settingsPath());
            store.setValue(QStringLiteral("db_user"), p.user);
            store.sync();
            if (!p.password.isEmpty())
                vls::FileSecretStore(inst.secretsPath()).write(QStringLiteral("db_password"), p.password);
        }
        inst.writeIni(serverIni);
    }

    void TearDown() override { StartupComplete = false; }

    void writeIni(const QByteArray &more) { inst.writeIni(serverIni + more); }

    Installation inst;
    std::unique_ptr<vls::test::PgTestDatabase> pg;
    QByteArray serverIni;
};

TEST_P(StartupTest, EmptyDataFolderGetsAWorkingDatabaseAndReachesStartupComplete)
{
    HeadlessUi ui;
    Shell shell(inst.options());
    QStringList opened;
    shell.LoadOrderFile = [&](const QString &path) { opened << path; };
    shell.State.PendingOpenFile = QStringLiteral("/home/u/order.vlq");
    int sessionHooks = 0, mainHooks = 0;
    shell.SessionSetUp.append([&] { ++sessionHooks; });
    shell.MainBlock.append([&] {
        EXPECT_FALSE(StartupComplete);
        ++mainHooks;
    });

    ASSERT_EQ(start(shell, ui), Shell::StartupResult::Complete) << ui.scripted.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(StartupComplete);
    EXPECT_TRUE(ui.enabled);
    EXPECT_EQ(ui.windowsCreated, 1);
    EXPECT_EQ(sessionHooks, 1);
    EXPECT_EQ(mainHooks, 1);
    EXPECT_EQ(opened, QStringList{QStringLiteral("/home/u/order.vlq")}) << "handed-over path opened at the end";
    EXPECT_TRUE(shell.State.PendingOpenFile.isEmpty());
    EXPECT_TRUE(ui.scripted.asked().isEmpty());
    ASSERT_FALSE(ui.progress.isEmpty());
    EXPECT_EQ(ui.progress.last(), 100);
    EXPECT_TRUE(std::is_sorted(ui.progress.begin(), ui.progress.end())) << "the splash never goes back";

    // A working database: the schema and its seed rows are there.
    vls::Database &db = *shell.ADOConnection;
    EXPECT_TRUE(db.tableExists(QStringLiteral("zakaz")));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from statuszak")).toInt(), 5);
    EXPECT_EQ(shell.State.StoreIds, QList<int>{1});
    ASSERT_EQ(shell.State.PaymentForms.size(), 3);
    EXPECT_EQ(shell.State.PaymentForms[1].text, QStringLiteral("безналичные"));
    EXPECT_EQ(shell.State.PaymentForms[1].code, 2);
    EXPECT_TRUE(QFileInfo(QDir(inst.dataFolder()).filePath(QStringLiteral("images/img"))).isDir());

    const vls::shell::ExitBackup::Result backup = shell.FormDestroy();
    if (GetParam() == vls::Backend::Sqlite) {
        EXPECT_TRUE(backup.made) << backup.error.toStdString();
        EXPECT_TRUE(QFile::exists(backup.backupPath));
    } else {
        EXPECT_FALSE(backup.made);
        EXPECT_FALSE(QFileInfo::exists(vls::shell::ExitBackup::folder(inst.dataFolder())));
    }
}

TEST_P(StartupTest, NetworkedModeCreatesTheFirstAccountThenLogsInByPassword)
{
    writeIni("net_dealer=1\n");
    {
        HeadlessUi ui;
        ui.login = vls::test::ScriptedPort{{"chief", "Start-17"}};
        Shell shell(inst.options());
        ASSERT_EQ(start(shell, ui), Shell::StartupResult::Complete);
        EXPECT_EQ(ui.login.firstAccountAsked, 1);
        const vls::RowSet row = shell.ADOConnection->query(
            QStringLiteral("select id_man,uspass,is_client from movusers where uslog=?"), {QStringLiteral("chief")});
        ASSERT_EQ(row.recordCount(), 1);
        EXPECT_TRUE(vls::VerifyPassword(QStringLiteral("Start-17"), row.asString(QStringLiteral("uspass"))));
        EXPECT_EQ(row.asInt(QStringLiteral("is_client")), 4);
        EXPECT_EQ(shell.State.Settings.UserId, row.asInt(QStringLiteral("id_man")));
        EXPECT_EQ(vls::SettingsStore(inst.settingsPath()).text(QStringLiteral("luser")), QStringLiteral("chief"));
        // The logins below check the same password against a cheaper hash, to keep the test quick.
        shell.ADOConnection->exec(QStringLiteral("update movusers set uspass=? where uslog=?"),
                                  {vls::HashPassword(QStringLiteral("Start-17"), vls::PasswordCost::Minimal),
                                   QStringLiteral("chief")});
    }
    StartupComplete = false;
    {
        // The login box offers the last login; a wrong password is refused, then the right one taken.
        HeadlessUi ui;
        ui.login = vls::test::ScriptedPort{{"chief", "start-17"}, {"CHIEF", "Start-17"}};
        Shell shell(inst.options());
        ASSERT_EQ(start(shell, ui), Shell::StartupResult::Complete);
        EXPECT_EQ(ui.login.firstAccountAsked, 0);
        EXPECT_EQ(ui.login.boxes.front().first, QStringLiteral("chief"));
        EXPECT_EQ(ui.login.told, std::vector<int>{311});
    }
    StartupComplete = false;
    {
        // Five failures end the program before any window exists.
        HeadlessUi ui;
        ui.login = vls::test::ScriptedPort{{"chief", "1"}, {"chief", "2"}, {"x", "3"}, {"chief", "4"}, {"chief", "5"}};
        Shell shell(inst.options());
        EXPECT_EQ(start(shell, ui), Shell::StartupResult::LoginFailed);
        EXPECT_EQ(ui.login.told, (std::vector<int>{311, 311, 312, 311, 311, 313}));
        EXPECT_FALSE(StartupComplete);
        EXPECT_EQ(ui.windowsCreated, 0);
        EXPECT_FALSE(ui.enabled);
    }
    {
        // A remembered password in the protected store logs in without the dialog.
        ASSERT_TRUE(vls::FileSecretStore(inst.secretsPath()).write(QStringLiteral("user_pass"), QStringLiteral("Start-17")));
        HeadlessUi ui;
        Shell shell(inst.options());
        ASSERT_EQ(start(shell, ui), Shell::StartupResult::Complete);
        EXPECT_TRUE(ui.login.boxes.empty());
    }
}

VLS_INSTANTIATE_BACKEND_TEST(StartupTest);

// Start conditions under which the program cannot work: a message, no start,
// and the user's files as they were.
class BadStartTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { vls::test::EnsureApplication(); }
    void TearDown() override { StartupComplete = false; }

    void writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Runs the start-up; expects it to stop with the load-error message.
    void expectRefused(const char *what)
    {
        HeadlessUi ui;
        Shell shell(inst.options());
        EXPECT_EQ(start(shell, ui), Shell::StartupResult::Failed) << what;
        EXPECT_FALSE(StartupComplete) << what;
        EXPECT_FALSE(ui.enabled) << what;
        ASSERT_EQ(ui.scripted.asked().size(), 1) << what;
        EXPECT_EQ(ui.scripted.asked().front().kind, vls::ScriptedPrompt::Kind::Error) << what;
        EXPECT_TRUE(ui.scripted.asked().front().text.startsWith(QStringLiteral("Ошибка загрузки приложения"))) << what;
    }

    Installation inst;
};

TEST_F(BadStartTest, GarbledStoredOptionsAreNeitherUsedNorOverwritten)
{
    writeFile(inst.settingsPath(), QByteArray("\xff\xfe\x00\x01[General\nnDigit=", 18));
    const QByteArray before = fileDigest(inst.settingsPath());
    expectRefused("garbled settings");
    EXPECT_EQ(fileDigest(inst.settingsPath()), before);
    EXPECT_FALSE(QFile::exists(inst.database()));
}

TEST_F(BadStartTest, DataFolderThatCannotBeCreated)
{
    writeFile(inst.dir.filePath(QStringLiteral("blocked")), "a file where the folder should be");
    vls::shell::ShellOptions options = inst.options();
    options.dataFolder = inst.dir.filePath(QStringLiteral("blocked/data"));
    HeadlessUi ui;
    Shell shell(options);
    EXPECT_FALSE(shell.Construct(ui));
    ASSERT_EQ(ui.scripted.asked().size(), 1);
    EXPECT_TRUE(ui.scripted.asked().front().text.contains(options.dataFolder));
}

TEST_F(BadStartTest, DatabaseFileThatIsNoDatabaseStaysAsItWas)
{
    writeFile(inst.database(), QByteArray(4096, 'x'));
    const QByteArray before = fileDigest(inst.database());
    expectRefused("not a database");
    EXPECT_EQ(fileDigest(inst.database()), before);
    EXPECT_FALSE(QFileInfo::exists(vls::shell::ExitBackup::folder(inst.dataFolder())));
}

TEST_F(BadStartTest, ServerDatabaseThatIsDownOrNotConfigured)
{
    const struct
    {
        const char *what;
        const char *ini;
    } cases[] = {
        {"no server listens", "mssql_conn=1\nserver=127.0.0.1:1\ndatabase=vls\n"},
        {"server name too short", "mssql_conn=1\nserver=x\ndatabase=vls\n"},
        {"database name too short", "mssql_conn=1\nserver=127.0.0.1\ndatabase=v\n"},
    };
    for (const auto &c : cases) {
        inst.writeIni(c.ini);
        expectRefused(c.what);
        EXPECT_FALSE(QFile::exists(inst.database())) << c.what << ": no local file in the server mode";
    }
}

TEST(ServerAddress, PortMayFollowTheHost)
{
    EXPECT_EQ(vls::shell::SplitServerAddress(QStringLiteral("db.local")), std::make_pair(QStringLiteral("db.local"), 5432));
    EXPECT_EQ(vls::shell::SplitServerAddress(QStringLiteral("10.0.0.5:6543")), std::make_pair(QStringLiteral("10.0.0.5"), 6543));
    EXPECT_EQ(vls::shell::SplitServerAddress(QStringLiteral("host:99999")), std::make_pair(QStringLiteral("host:99999"), 5432));
}

} // namespace
