#include "tests/support/filepermissions.h"
#include "tests/support/heldlockfile.h"
#include "tests/support/testapp.h"
#include "tests/support/testshell.h"
#include "print/textids.h"
#include "app/textids.h"

#include "app/shell/exitbackup.h"
#include "platform/database.h"
#include "platform/secrets.h"
#include "platform/settingsstore.h"
#include "platform/transaction.h"
#include "texts/languagefill.h"
#include "tests/support/dbtest.h"
#include "tests/support/fakepgpeer.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using vls::shell::Program;
using vls::test::HeadlessUi;
using vls::test::Installation;

namespace {

using vls::test::GroupOrOther;

QByteArray fileDigest(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Runs both start-up stages; the result of the second, or Failed when the first refused.
Program::StartupResult start(Program& shell, HeadlessUi& ui) {
  if (!shell.Construct(ui)) return Program::StartupResult::Failed;
  return shell.TimerStartTimer(ui);
}

// The same installation on SQLite, or on a fresh PostgreSQL database.
class StartupTest : public ::testing::TestWithParam<vls::Backend> {
 protected:
  static void SetUpTestSuite() { vls::test::EnsureApplication(); }

  void SetUp() override {
    StartupComplete = false;
    if (GetParam() == vls::Backend::Postgres) {
      VLS_REQUIRE_PG_SERVER();
      pg = std::make_unique<vls::test::PgTestDatabase>();
      ASSERT_TRUE(pg->isValid()) << pg->errorText().toStdString();
      const vls::PgConnectParams p = pg->params();
      serverIni = Installation::serverIni(p);
      inst.storeOptions({{QStringLiteral("db_user"), p.user}});
      inst.storeServerPassword(p);
    }
    inst.writeIni(serverIni);
  }

  void TearDown() override { StartupComplete = false; }

  void writeIni(const QByteArray& more) { inst.writeIni(serverIni + more); }
  // A first start makes the database; `change` writes to it before that start ends.
  void startOnceThen(const std::function<void(vls::Database&)>& change) {
    HeadlessUi ui;
    Program shell(inst.options());
    ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete);
    change(*shell.ADOConnection);
    shell.FormDestroy();
    StartupComplete = false;
  }

  Installation inst;
  std::unique_ptr<vls::test::PgTestDatabase> pg;
  QByteArray serverIni;
};

TEST_P(StartupTest, EmptyDataFolderGetsAWorkingDatabaseAndReachesStartupComplete) {
  HeadlessUi ui;
  Program shell(inst.options());
  QStringList opened;
  shell.LoadOrderFile = [&](const QString& path) { opened << path; };
  shell.State.PendingOpenFile = QStringLiteral("/home/u/order.vlq");
  int sessionHooks = 0, mainHooks = 0;
  shell.SessionSetUp.append([&] { ++sessionHooks; });
  shell.MainBlock.append([&] {
    EXPECT_FALSE(StartupComplete);
    ++mainHooks;
  });

  ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete)
      << ui.scripted.texts().join(QLatin1Char('|')).toStdString();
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
  vls::Database& db = *shell.ADOConnection;
  EXPECT_TRUE(db.tableExists(QStringLiteral("zakaz")));
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from statuszak")).toInt(), 5);
  EXPECT_EQ(shell.State.StoreIds, QList<int>{1});
  ASSERT_EQ(shell.State.PaymentForms.size(), 3);
  EXPECT_EQ(shell.State.PaymentForms[1].text, QStringLiteral("безналичные"));
  EXPECT_EQ(shell.State.PaymentForms[1].code, 2);
  EXPECT_TRUE(QFileInfo(QDir(inst.dataFolder()).filePath(QStringLiteral("images/img"))).isDir());

  ui.progress.clear();
  ui.statuses.clear();
  const vls::shell::ExitBackup::Result backup = shell.FormDestroy(&ui);
  if (GetParam() == vls::Backend::Sqlite) {
    EXPECT_TRUE(backup.made) << backup.error.toStdString();
    // The copy takes seconds on a large file: the splash tells of it
    // meanwhile, then of the end, and stays until the process ends.
    EXPECT_EQ(ui.statuses,
              (QStringList{shell.text(vls::txt::SavingBackupCopyDatabase), shell.text(vls::txt::ProgramClosing)}));
    ASSERT_FALSE(ui.progress.isEmpty());
    EXPECT_EQ(ui.progress.last(), 100);
    EXPECT_TRUE(std::is_sorted(ui.progress.begin(), ui.progress.end()));
    EXPECT_TRUE(ui.splashUp);
    EXPECT_TRUE(QFile::exists(backup.backupPath));
    for (const QString& file : {inst.database(), backup.backupPath})
      EXPECT_EQ(QFileInfo(file).permissions() & GroupOrOther, QFileDevice::Permissions()) << file.toStdString();
  } else {
    EXPECT_FALSE(backup.made);
    EXPECT_TRUE(ui.statuses.isEmpty()) << "nothing to wait for";
    EXPECT_FALSE(QFileInfo::exists(vls::shell::ExitBackup::folder(inst.dataFolder())));
  }
}

// The rows a new database starts with are shown by their names: they come in
// the language of the first start and stay as they are afterwards.
// The first start of this version on a large office's older database builds
// new indexes for tens of seconds: the splash tells the upgrade and how far
// it got, before the start goes on to its settings. A start on the database
// brought up to date shows no such line, and neither does a new database's
// first (the test above).
TEST_P(StartupTest, TheSplashTellsTheUpgradeOfAnOlderDatabase) {
  const QString upgrading = QStringLiteral("Обновляется база данных…");
  startOnceThen([](vls::Database& db) {
    // As the previous version left it: without two indexes this one makes.
    db.exec(QStringLiteral("drop index cost_speccomp"));
    db.exec(QStringLiteral("drop index period_label_zakaz"));
  });
  {
    HeadlessUi ui;
    Program shell(inst.options());
    ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete);
    const qsizetype shown = ui.statuses.indexOf(upgrading);
    ASSERT_GE(shown, 0) << ui.statuses.join(u'|').toStdString();
    EXPECT_LT(shown, ui.statuses.indexOf(shell.text(vls::txt::DatabasesLoading)))
        << "the upgrade comes before the settings";
    EXPECT_TRUE(ui.progress.contains(100));
    EXPECT_TRUE(shell.ADOConnection->indexExists(QStringLiteral("cost_speccomp")));
    EXPECT_TRUE(shell.ADOConnection->indexExists(QStringLiteral("period_label_zakaz")));
    shell.FormDestroy();
  }
  StartupComplete = false;
  HeadlessUi ui;
  Program shell(inst.options());
  ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete);
  EXPECT_FALSE(ui.statuses.contains(upgrading)) << ui.statuses.join(u'|').toStdString();
  shell.FormDestroy();
}

TEST_P(StartupTest, SeededNamesComeInTheLanguageOfTheFirstStart) {
  const auto names = [](Program& shell) {
    vls::Database& db = *shell.ADOConnection;
    return QStringList{db.scalar(QStringLiteral("select namesclad from sclad where id_sclad=1")).toString(),
                       db.scalar(QStringLiteral("select namefabrik from fabrik where id_fabrik=1")).toString(),
                       db.scalar(QStringLiteral("select nameg from movgroup where id_group=1")).toString(),
                       db.scalar(QStringLiteral("select namepers from personal where id_personal=9")).toString(),
                       db.scalar(QStringLiteral("select nametype from typecompl where id_typecompl=2")).toString()};
  };
  const QStringList english{QStringLiteral("Store"), QStringLiteral("Production"), QStringLiteral("Main"),
                            QStringLiteral("Installer"), QStringLiteral("Light fitting")};
  vls::shell::ShellOptions options = inst.options();
  options.desktopLanguage = QLocale::English;
  {
    HeadlessUi ui;
    Program shell(options);
    ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete);
    EXPECT_EQ(names(shell), english);
    shell.FormDestroy();
  }
  StartupComplete = false;
  options.desktopLanguage = QLocale::Russian;
  HeadlessUi ui;
  Program shell(options);
  ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete);
  EXPECT_EQ(names(shell), english);
}

// The main window begins the server connection, and the upgrade on it,
// before its widgets are built and before Construct reads the options again.
TEST_P(StartupTest, AConnectionBegunBeforeConstructServesTheStartOfTheOptionsConstructReads) {
  const bool server = GetParam() == vls::Backend::Postgres;
  vls::shell::ShellOptions options = inst.options();
  options.desktopLanguage = QLocale::English;
  // Names a server database in the ini file (with `more` lines), with its password stored.
  const auto pointAt = [this](const vls::PgConnectParams& p, const char* more = "") {
    inst.writeIni(Installation::serverIni(p) + more);
    inst.storeServerPassword(p);
  };
  const auto hasTables = [](const vls::PgConnectParams& p) {
    vls::Database look(vls::test::uniqueConnectionName());
    return look.openPostgres(p) && look.tableExists(QStringLiteral("sclad"));
  };
  // A new database the options name, and the test's own connection to it.
  const auto nameFresh = [&pointAt](vls::test::PgTestDatabase& fresh, vls::Database& look) {
    if (!fresh.isValid()) return fresh.errorText();
    pointAt(fresh.params());
    return look.openPostgres(fresh.params()) ? QString() : look.errorText();
  };
  // Whether the upgrade made the new database's tables within a while.
  const auto upgraded = [](vls::Database& look) {
    QElapsedTimer waited;
    waited.start();
    while (!look.tableExists(QStringLiteral("sclad")) && waited.elapsed() < 20000) QThread::msleep(20);
    return look.tableExists(QStringLiteral("sclad"));
  };
  {
    // Begun for another database; the options then name the right one, and
    // the other is left as it was (its upgrade waits for the texts, which
    // the main window fills at once: there the database its options named
    // when it was made is upgraded). The upgrade of a new database names its
    // rows in the interface language, which Construct fills after the
    // connection began.
    std::unique_ptr<vls::test::PgTestDatabase> other;
    if (server) {
      other = std::make_unique<vls::test::PgTestDatabase>();
      ASSERT_TRUE(other->isValid()) << other->errorText().toStdString();
      pointAt(other->params());
    }
    HeadlessUi ui;
    Program shell(options);
    shell.BeginServerConnection();
    if (server) pointAt(pg->params());
    ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete)
        << ui.scripted.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(StartupComplete);
    vls::Database& db = *shell.ADOConnection;
    EXPECT_EQ(db.backend(), GetParam());
    EXPECT_EQ(db.scalar(QStringLiteral("select namesclad from sclad where id_sclad=1")).toString(),
              QStringLiteral("Store"));
    EXPECT_TRUE(ui.scripted.asked().isEmpty()) << ui.scripted.texts().join(QLatin1Char('|')).toStdString();
    shell.FormDestroy();
    if (server) {
      EXPECT_FALSE(hasTables(other->params())) << "the database the options no longer name";
    }
  }
  if (!server) return;

  // The upgrade runs on the connection's thread once Construct has filled the
  // texts, before the stage; until then the connection holds no transaction
  // (whose locks would keep other workstations' starts waiting). A start that
  // ends before Construct leaves a new database as it was.
  for (const bool constructed : {true, false}) {
    vls::test::PgTestDatabase fresh;
    vls::Database look(vls::test::uniqueConnectionName());
    const QString unnamed = nameFresh(fresh, look);
    ASSERT_TRUE(unnamed.isEmpty()) << unnamed.toStdString();
    const vls::PgConnectParams p = fresh.params();
    const auto sessions = [&look, &p](const char* which) {
      return look
          .scalar(QStringLiteral("select count(*) from pg_stat_activity where datname=? and pid<>pg_backend_pid()") +
                      QLatin1String(which),
                  {p.database})
          .toInt();
    };
    StartupComplete = false;
    {
      HeadlessUi ui;
      Program shell(options);
      shell.BeginServerConnection();
      QElapsedTimer waited;
      waited.start();
      while (sessions("") == 0 && waited.elapsed() < 20000) QThread::msleep(10);
      ASSERT_EQ(sessions(""), 1) << "the connection begun";
      QThread::msleep(200);
      EXPECT_EQ(sessions(" and xact_start is not null"), 0) << "no transaction before Construct";
      if (constructed) {
        ASSERT_TRUE(shell.Construct(ui));
        EXPECT_TRUE(upgraded(look)) << "upgraded before the stage";
      }
    }
    EXPECT_EQ(look.tableExists(QStringLiteral("sclad")), constructed);
    if (constructed) {
      EXPECT_EQ(look.scalar(QStringLiteral("select namesclad from sclad where id_sclad=1")).toString(),
                QStringLiteral("Store"));
    }
  }

  // The main window begins the connection and fills the texts ahead: the
  // upgrade runs while the window is built, before Construct. Construct keeps the connection and the texts when its
  // options give the same texts; options that give others (the slot, an ini text, a flag of the fill) fill them anew,
  // after the upgrade reading them has ended.
  struct Change {
    const char* name;
    const char* iniLines;  // what the ini file gains between the texts filled ahead and Construct
  };
  const Change changes[] = {
      {"the same options", ""},
      {"another language", "interface_lang=0\n"},
      {"an ini text", "fax=Telefax 24\n"},
      {"a flag of the fill", "qwc_read=1\n"},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    const bool same = *change.iniLines == '\0';
    vls::test::PgTestDatabase fresh;
    vls::Database look(vls::test::uniqueConnectionName());
    const QString unnamed = nameFresh(fresh, look);
    ASSERT_TRUE(unnamed.isEmpty()) << unnamed.toStdString();
    const vls::PgConnectParams p = fresh.params();
    StartupComplete = false;
    HeadlessUi ui;
    Program shell(options);
    shell.BeginServerConnection();
    shell.FillTextsAhead();
    ASSERT_TRUE(upgraded(look)) << "upgraded before Construct";
    // Only client sessions: an autovacuum worker visiting the new database shows there too.
    const QVariant begun = look.scalar(QStringLiteral("select pid from pg_stat_activity where datname=? and "
                                                      "backend_type='client backend' and pid<>pg_backend_pid()"),
                                       {p.database});
    ASSERT_TRUE(begun.isValid());
    pointAt(p, change.iniLines);
    ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete)
        << ui.scripted.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(look.scalar(QStringLiteral("select namesclad from sclad where id_sclad=1")).toString(),
              QStringLiteral("Store"))
        << "named by the texts filled ahead";
    const bool kept = shell.ADOConnection->scalar(QStringLiteral("select pg_backend_pid()")) == begun;
    EXPECT_EQ(kept, same) << "the connection begun serves the start unless the texts were filled anew";
    // The texts are those of the options Construct read.
    const vls::TextTable& texts = shell.State.TextTable;
    const bool russian = QLatin1String(change.iniLines).startsWith(QLatin1String("interface_lang"));
    EXPECT_EQ(texts.slot(), shell.State.Settings.LangIndex);
    EXPECT_EQ(shell.State.Settings.LangIndex == 0, russian);
    ASSERT_EQ(shell.State.PaymentForms.size(), 3);
    EXPECT_EQ(shell.State.PaymentForms[1].text == QStringLiteral("безналичные"), russian)
        << shell.State.PaymentForms[1].text.toStdString();
    const bool faxed = QLatin1String(change.iniLines).startsWith(QLatin1String("fax"));
    EXPECT_EQ(texts.text(vls::txt::Fax) == QStringLiteral("Telefax 24"), faxed)
        << texts.text(vls::txt::Fax).toStdString();
    EXPECT_EQ(shell.IniTextsReplaced.contains(490), faxed);
    EXPECT_EQ(texts.textIn(vls::SlotRussian, vls::OpenFileFilterText).contains(QStringLiteral("*.qwc")),
              QLatin1String(change.iniLines).startsWith(QLatin1String("qwc_read")));
    shell.FormDestroy();
  }
}

// The texts filled ahead again after Construct has taken them are filled
// anew: that ends the connection whose upgrade may be reading them, and a
// connection begun again serves the start. In the local mode nothing is
// filled ahead, and Construct fills them.
TEST_P(StartupTest, TextsFilledAheadAgainAfterConstructGetAConnectionOfTheirOwn) {
  vls::shell::ShellOptions options = inst.options();
  options.desktopLanguage = QLocale::English;
  HeadlessUi ui;
  Program shell(options);
  shell.BeginServerConnection();
  shell.FillTextsAhead();
  ASSERT_TRUE(shell.Construct(ui));
  shell.FillTextsAhead();
  ASSERT_EQ(shell.TimerStartTimer(ui), Program::StartupResult::Complete)
      << ui.scripted.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(shell.State.TextTable.slot(), vls::SlotEnglish);
  EXPECT_EQ(shell.ADOConnection->scalar(QStringLiteral("select namesclad from sclad where id_sclad=1")).toString(),
            QStringLiteral("Store"));
  shell.FormDestroy();
}

TEST_P(StartupTest, ManagersOfAUsersTableTheUpgradeCompletesAreListed) {
  // The list of managers is read after the upgrade: here the table lacks
  // the names' column, which the upgrade adds back (empty).
  startOnceThen([](vls::Database& db) {
    db.exec(QStringLiteral("insert into movusers(id_man,name,status,is_client) values(41,'Менеджер',0,0)"));
    db.exec(QStringLiteral("alter table movusers drop column name"));
  });
  HeadlessUi ui;
  Program shell(inst.options());
  ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete);
  QList<int> managers;
  for (const auto& manager : shell.State.ManagerList) managers << manager.id;
  EXPECT_EQ(managers, (QList<int>{0, 41}));
}

// The own dealer's row (server identifier 1) names the dealer from the main
// block on; without one the stored nick stays. The live stores are listed by
// name. Both are read in one trip.
TEST_P(StartupTest, TheMainBlockTakesTheOwnDealersNickAndTheLiveStores) {
  startOnceThen([](vls::Database& db) {
    db.exec(QStringLiteral("update client set nik='Своя' where id_server=1"));
    db.exec(QStringLiteral("insert into sclad(id_sclad,namesclad,status) values(7,'0 Первый',0)"));
    db.exec(QStringLiteral("insert into sclad(id_sclad,namesclad,status) values(8,'0 Закрытый',1)"));
  });
  const struct {
    const char* what;
    const char* change;
    QString nick;
  } cases[] = {{"the own row", nullptr, QStringLiteral("Своя")},
               {"no own row", "update client set id_server=2 where id_server=1", QStringLiteral(" ")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.change) {
      vls::Database db(QStringLiteral("change"));
      ASSERT_TRUE(GetParam() == vls::Backend::Sqlite ? db.openSqlite(inst.database()) : db.openPostgres(pg->params()));
      db.exec(QString::fromUtf8(c.change));
    }
    StartupComplete = false;
    HeadlessUi ui;
    Program shell(inst.options());
    QString nick;
    shell.MainBlock.append([&] { nick = shell.State.Settings.nikdealer; });
    ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete);
    EXPECT_EQ(nick, c.nick);
    EXPECT_EQ(shell.State.Settings.nikdealer, c.nick);
    EXPECT_EQ(shell.State.StoreIds, (QList<int>{7, 1}));
  }
}

namespace {
// Takes a table away once the upgrade is done, before the session's lists are read.
class TableAwayUi : public HeadlessUi {
 public:
  std::function<void()> afterUpgrade;
  void applySettings() override {
    HeadlessUi::applySettings();
    if (afterUpgrade) afterUpgrade();
  }
};
}  // namespace

// The stores, the own dealer's nick and the managers go in one trip, yet each
// failure does what it did alone: the stores' fails the start, the nick's ends
// the main block (the window stays usable), the managers' leaves the blank list.
TEST_P(StartupTest, AFailedReadOfTheSessionsListsDoesWhatItDidAlone) {
  startOnceThen([](vls::Database&) {});
  const struct {
    const char* table;
    Program::StartupResult result;
    bool complete;
  } cases[] = {{"sclad", Program::StartupResult::Failed, false},
               {"client", Program::StartupResult::Complete, false},
               {"movusers", Program::StartupResult::Complete, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    StartupComplete = false;
    TableAwayUi ui;
    Program shell(inst.options());
    const QString table = QString::fromLatin1(c.table);
    ui.afterUpgrade = [&] { shell.ADOConnection->exec(QStringLiteral("alter table %1 rename to away").arg(table)); };
    const Program::StartupResult result = start(shell, ui);
    shell.ADOConnection->exec(QStringLiteral("alter table away rename to %1").arg(table));
    EXPECT_EQ(result, c.result) << ui.scripted.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(StartupComplete, c.complete);
    if (result == Program::StartupResult::Complete) {
      EXPECT_EQ(shell.State.ManagerList.size(), 1);
    }
    shell.FormDestroy();
  }
}

TEST_P(StartupTest, NetworkedModeCreatesTheFirstAccountThenLogsInByPassword) {
  writeIni("net_dealer=1\n");
  {
    HeadlessUi ui;
    ui.login = vls::test::ScriptedPort{{"chief", "Start-17"}};
    Program shell(inst.options());
    ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete);
    EXPECT_EQ(ui.login.firstAccountAsked, 1);
    EXPECT_FALSE(ui.loginUnderSplash);
    const vls::RowSet row = shell.ADOConnection->query(
        QStringLiteral("select id_man,uspass,is_client from movusers where uslog=?"), {QStringLiteral("chief")});
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_TRUE(vls::VerifyPassword(QStringLiteral("Start-17"), row.asString(QStringLiteral("uspass"))));
    EXPECT_EQ(row.asInt(QStringLiteral("is_client")), 4);
    EXPECT_EQ(shell.State.Settings.UserId, row.asInt(QStringLiteral("id_man")));
    EXPECT_EQ(vls::SettingsStore(inst.settingsPath()).text(QStringLiteral("luser")), QStringLiteral("chief"));
    // The logins below check the same password against a cheaper hash, to keep the test quick.
    shell.ADOConnection->exec(
        QStringLiteral("update movusers set uspass=? where uslog=?"),
        {vls::HashPassword(QStringLiteral("Start-17"), vls::PasswordCost::Minimal), QStringLiteral("chief")});
  }
  StartupComplete = false;
  {
    // The login box offers the last login; a wrong password is refused, then the right one taken.
    HeadlessUi ui;
    ui.login = vls::test::ScriptedPort{{"chief", "start-17"}, {"CHIEF", "Start-17"}};
    Program shell(inst.options());
    ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete);
    EXPECT_EQ(ui.login.firstAccountAsked, 0);
    EXPECT_FALSE(ui.loginUnderSplash);
    EXPECT_EQ(ui.login.boxes.front().first, QStringLiteral("chief"));
    EXPECT_EQ(ui.login.told, std::vector<int>{311});
  }
  StartupComplete = false;
  {
    // Five failures end the program before any window exists.
    HeadlessUi ui;
    ui.login = vls::test::ScriptedPort{{"chief", "1"}, {"chief", "2"}, {"x", "3"}, {"chief", "4"}, {"chief", "5"}};
    Program shell(inst.options());
    EXPECT_EQ(start(shell, ui), Program::StartupResult::LoginFailed);
    EXPECT_EQ(ui.login.told, (std::vector<int>{311, 311, 312, 311, 311, 313}));
    EXPECT_FALSE(StartupComplete);
    EXPECT_EQ(ui.windowsCreated, 0);
    EXPECT_FALSE(ui.enabled);
  }
  {
    // A remembered password in the protected store logs in without the dialog.
    ASSERT_TRUE(
        vls::FileSecretStore(inst.secretsPath()).write(QStringLiteral("user_pass"), QStringLiteral("Start-17")));
    HeadlessUi ui;
    Program shell(inst.options());
    ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete);
    EXPECT_TRUE(ui.login.boxes.empty());
    // An account of another role, with a login and a password of its own.
    shell.ADOConnection->exec(
        QStringLiteral(
            "insert into movusers(id_man,name,uslog,uspass,status,is_client) values(77,'Boss','boss',?,0,0)"),
        {vls::HashPassword(QStringLiteral("Boss-1"), vls::PasswordCost::Minimal)});
    shell.FormDestroy();
  }
  StartupComplete = false;
  ASSERT_TRUE(vls::FileSecretStore(inst.secretsPath()).write(QStringLiteral("user_pass"), QString()));
  {
    // Its right password is told why it cannot log in; a wrong one tells
    // nothing of the account.
    HeadlessUi ui;
    ui.login = vls::test::ScriptedPort{{"boss", "wrong"}, {"BOSS", "Boss-1"}, {nullptr, nullptr}};
    Program shell(inst.options());
    EXPECT_EQ(start(shell, ui), Program::StartupResult::LoginFailed);
    EXPECT_EQ(ui.login.told, std::vector<int>{312});
    ASSERT_EQ(ui.login.toldTexts.size(), 1u);
    EXPECT_TRUE(ui.login.toldTexts[0].contains(QStringLiteral("«BOSS»"))) << ui.login.toldTexts[0].toStdString();
    EXPECT_TRUE(ui.login.toldTexts[0].contains(QStringLiteral("«Руководитель»")));
    EXPECT_TRUE(ui.login.toldTexts[0].contains(QStringLiteral("«Дилер»")));
  }
}

// On a database whose accounts were all deleted, anyone at the login screen
// could make himself its administrator.
TEST_P(StartupTest, AdministratorOfADatabaseWithoutLiveAccountsComesOnlyFromTheCommandLine) {
  writeIni("net_dealer=1\n");
  {
    HeadlessUi ui;
    ui.login = vls::test::ScriptedPort{{"chief", "Start-17"}};
    Program shell(inst.options());
    ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete);
    shell.ADOConnection->exec(QStringLiteral("update movusers set status=1 where uslog='chief'"));
  }
  StartupComplete = false;
  {
    HeadlessUi ui;
    ui.login = vls::test::ScriptedPort{{"intruder", "Mine-1"}, {"intruder", "Mine-1"}};
    Program shell(inst.options());
    EXPECT_EQ(start(shell, ui), Program::StartupResult::LoginFailed);
    EXPECT_EQ(ui.login.firstAccountAsked, 0);
    EXPECT_TRUE(ui.login.boxes.empty()) << "no login box that nothing could pass";
    ASSERT_EQ(ui.scripted.texts().size(), 1);
    EXPECT_TRUE(ui.scripted.texts().front().contains(QStringLiteral("--create-admin")))
        << ui.scripted.texts().front().toStdString();
    EXPECT_EQ(
        shell.ADOConnection->scalar(QStringLiteral("select count(*) from movusers where uslog='intruder'")).toInt(), 0);
  }
  StartupComplete = false;
  const struct {
    const char* what;
    const char* login;
    const char* password;
    bool made;
  } commandLine[] = {
      {"no password", "boss", "", false},
      {"the owner, no live account", "boss", "Boss-42", true},
      {"a live account exists now", "second", "Second-1", false},
  };
  for (const auto& c : commandLine) {
    SCOPED_TRACE(c.what);
    HeadlessUi ui;
    Program shell(inst.options());
    QString error;
    EXPECT_EQ(shell.CreateAdministrator(ui, QString::fromUtf8(c.login), QString::fromUtf8(c.password), &error), c.made)
        << error.toStdString();
    EXPECT_EQ(error.isEmpty(), c.made) << error.toStdString();
    StartupComplete = false;
  }
  if (::getuid() == 0) {
    // Someone who does not own the data folder, root included, is refused.
    ASSERT_EQ(::chown(QFile::encodeName(inst.dataFolder()).constData(), 65534, 65534), 0);
    HeadlessUi ui;
    Program shell(inst.options());
    QString error;
    EXPECT_FALSE(shell.CreateAdministrator(ui, QStringLiteral("third"), QStringLiteral("Third-1"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("owner"))) << error.toStdString();
    ASSERT_EQ(::chown(QFile::encodeName(inst.dataFolder()).constData(), 0, 0), 0);
    StartupComplete = false;
  }
  HeadlessUi ui;
  ui.login = vls::test::ScriptedPort{{"boss", "Boss-42"}};
  Program shell(inst.options());
  ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete)
      << ui.scripted.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(shell.ADOConnection->scalar(QStringLiteral("select id_group from movusers where uslog='boss'")).toInt(), 1);
  EXPECT_EQ(
      shell.ADOConnection->scalar(QStringLiteral("select count(*) from movusers where uslog in ('second','third')"))
          .toInt(),
      0);
}

// An account brought from an older installation keeps its password in the
// clear; the first login with it stores the hash instead.
TEST_P(StartupTest, PasswordKeptInTheClearIsReplacedByAHashAtTheFirstLogin) {
  writeIni("net_dealer=1\n");
  {
    HeadlessUi ui;
    ui.login = vls::test::ScriptedPort{{"chief", "Start-17"}};
    Program shell(inst.options());
    ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete);
    shell.ADOConnection->exec(
        QStringLiteral("insert into movusers(id_man,id_group,name,uslog,uspass,status,"
                       "is_client,id_manager,id_client,id_sclad,id_fabrik) "
                       "values(77,1,'Old','seller','Klartext-1',0,4,0,0,1,1)"));
  }
  StartupComplete = false;
  HeadlessUi ui;
  ui.login = vls::test::ScriptedPort{{"seller", "Klartext-1"}};
  Program shell(inst.options());
  ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete)
      << ui.scripted.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(shell.State.Settings.UserId, 77);
  const QString stored =
      shell.ADOConnection->scalar(QStringLiteral("select uspass from movusers where uslog='seller'")).toString();
  EXPECT_TRUE(vls::IsPasswordHash(stored)) << stored.toStdString();
  EXPECT_TRUE(vls::VerifyPassword(QStringLiteral("Klartext-1"), stored));
}

VLS_INSTANTIATE_BACKEND_TEST(StartupTest);

// Start conditions under which the program cannot work: a message, no start,
// and the user's files as they were.
class BadStartTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { vls::test::EnsureApplication(); }
  void TearDown() override { StartupComplete = false; }

  void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }

  // Runs the start-up; expects it to stop with the load-error message, which it returns.
  QString expectRefused(const char* what) {
    HeadlessUi ui;
    Program shell(inst.options());
    EXPECT_EQ(start(shell, ui), Program::StartupResult::Failed) << what;
    EXPECT_FALSE(StartupComplete) << what;
    EXPECT_FALSE(ui.enabled) << what;
    EXPECT_EQ(ui.scripted.asked().size(), 1) << what;
    if (ui.scripted.asked().size() != 1) return {};
    EXPECT_EQ(ui.scripted.asked().front().kind, vls::ScriptedPrompt::Kind::Error) << what;
    EXPECT_TRUE(ui.scripted.asked().front().text.startsWith(QStringLiteral("Ошибка загрузки приложения"))) << what;
    return ui.scripted.asked().front().text;
  }

  Installation inst;
};

TEST_F(BadStartTest, GarbledStoredOptionsAreNeitherUsedNorOverwritten) {
  writeFile(inst.settingsPath(), QByteArray("\xff\xfe\x00\x01[General\nnDigit=", 18));
  const QByteArray before = fileDigest(inst.settingsPath());
  expectRefused("garbled settings");
  EXPECT_EQ(fileDigest(inst.settingsPath()), before);
  EXPECT_FALSE(QFile::exists(inst.database()));
}

TEST_F(BadStartTest, DataFolderThatCannotBeCreated) {
  writeFile(inst.dir.filePath(QStringLiteral("blocked")), "a file where the folder should be");
  vls::shell::ShellOptions options = inst.options();
  options.dataFolder = inst.dir.filePath(QStringLiteral("blocked/data"));
  HeadlessUi ui;
  Program shell(options);
  EXPECT_FALSE(shell.Construct(ui));
  ASSERT_EQ(ui.scripted.asked().size(), 1);
  EXPECT_TRUE(ui.scripted.asked().front().text.contains(options.dataFolder));
}

TEST_F(BadStartTest, DatabaseFileThatIsNoDatabaseStaysAsItWas) {
  writeFile(inst.database(), QByteArray(4096, 'x'));
  const QByteArray before = fileDigest(inst.database());
  expectRefused("not a database");
  EXPECT_EQ(fileDigest(inst.database()), before);
  EXPECT_FALSE(QFileInfo::exists(vls::shell::ExitBackup::folder(inst.dataFolder())));
}

TEST_F(BadStartTest, ServerDatabaseThatIsDownOrNotConfigured) {
  const struct {
    const char* what;
    const char* ini;
  } cases[] = {
      {"no server listens", "mssql_conn=1\nserver=127.0.0.1:1\ndatabase=vls\n"},
      {"server name too short", "mssql_conn=1\nserver=x\ndatabase=vls\n"},
      {"database name too short", "mssql_conn=1\nserver=127.0.0.1\ndatabase=v\n"},
  };
  for (const auto& c : cases) {
    inst.writeIni(c.ini);
    expectRefused(c.what);
    EXPECT_FALSE(QFile::exists(inst.database())) << c.what << ": no local file in the server mode";
  }
}

// Writes a small database at `path` and spoils one of its table pages (not the
// header), as a disk error or an interrupted copy does.
void writeDamagedDatabase(const QString& path) {
  {
    vls::Database db(vls::test::uniqueConnectionName());
    ASSERT_TRUE(db.openSqlite(path));
    db.exec(QStringLiteral("pragma journal_mode=delete"));
    db.exec(QStringLiteral("create table filler(id integer primary key, t text)"));
    vls::Transaction tx(db);
    for (int i = 0; i < 400; ++i)
      db.exec(QStringLiteral("insert into filler(t) values(?)"), {QString(200, QLatin1Char('a' + i % 26))});
    tx.commit();
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_GT(file.size(), 8 * 4096);
  ASSERT_TRUE(file.seek(5 * 4096));
  file.write(QByteArray(4096, '\xA5'));
}

// The message is in the user's language.
TEST_F(BadStartTest, DamagedDatabaseIsFoundBeforeAnythingIsWrittenToIt) {
  writeDamagedDatabase(inst.database());
  const QByteArray before = fileDigest(inst.database());
  const struct {
    QLocale::Language desktop;
    const char16_t* damaged;
  } cases[] = {
      {QLocale::Russian, u"повреждён"},
      {QLocale::English, u"is damaged"},
      {QLocale::German, u"ist beschädigt"},
  };
  for (const auto& c : cases) {
    vls::shell::ShellOptions options = inst.options();
    options.desktopLanguage = c.desktop;
    HeadlessUi ui;
    Program shell(options);
    EXPECT_FALSE(shell.Construct(ui));
    ASSERT_EQ(ui.scripted.asked().size(), 1);
    const QString message = ui.scripted.asked().front().text;
    EXPECT_TRUE(message.contains(inst.database() + QStringLiteral(" ") + QString::fromUtf16(c.damaged)))
        << message.toStdString();
    EXPECT_TRUE(message.contains(vls::shell::ExitBackup::folder(inst.dataFolder()))) << message.toStdString();
    EXPECT_EQ(shell.FormDestroy().made, false);
  }
  EXPECT_EQ(fileDigest(inst.database()), before);
  EXPECT_FALSE(QFileInfo::exists(vls::shell::ExitBackup::folder(inst.dataFolder())));
}

// Spoils a table page of the program's database in place, the way a crash or
// a disk error does; with `keepLook` the file keeps its size and change time.
void spoilDatabaseInPlace(const QString& path, bool keepLook) {
  const QDateTime changed = QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_GT(file.size(), 8 * 4096);
    ASSERT_TRUE(file.seek(5 * 4096));
    file.write(QByteArray(4096, '\xA5'));
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  // A change in the same millisecond as the close still counts as a change.
  ASSERT_TRUE(file.setFileTime(keepLook ? changed : changed.addSecs(2), QFileDevice::FileModificationTime));
}

// The whole-file check is left out only when the file is as the last session
// closed it; a file changed since, or one whose last session never closed it,
// is checked before anything is written to it.
TEST_F(BadStartTest, DamageAfterTheLastCleanCloseIsFound) {
  const struct {
    const char* what;
    bool sessionWithoutClose;  // a later session that crashed
    bool keepLook;
  } cases[] = {
      {"file changed after the clean close", false, false},
      {"a session that never closed the file", true, true},
  };
  for (const auto& c : cases) {
    Installation fresh;
    {
      HeadlessUi ui;
      Program shell(fresh.options());
      ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete) << c.what;
      shell.FormDestroy();
    }
    StartupComplete = false;
    if (c.sessionWithoutClose) {
      HeadlessUi ui;
      Program shell(fresh.options());
      ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete) << c.what;
      shell.ADOConnection.reset();  // ends without the close path
    }
    StartupComplete = false;
    spoilDatabaseInPlace(fresh.database(), c.keepLook);
    HeadlessUi ui;
    Program shell(fresh.options());
    EXPECT_FALSE(shell.Construct(ui)) << c.what;
    ASSERT_EQ(ui.scripted.asked().size(), 1) << c.what;
    EXPECT_TRUE(ui.scripted.asked().front().text.contains(fresh.database() + QStringLiteral(" повреждён")))
        << c.what << ": " << ui.scripted.asked().front().text.toStdString();
  }
}

// The whole-file check of a file copied in takes seconds for a large
// office's: the splash is up, tells the check, and its bar climbs with the
// pages read; a file as its last session closed it is not checked and shows
// no such line.
TEST_F(BadStartTest, TheSplashTellsTheWholeFileCheckAndHowFarItGot) {
  Installation fresh;
  {
    HeadlessUi ui;
    Program shell(fresh.options());
    ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete);
    shell.FormDestroy();
  }
  StartupComplete = false;
  const auto checkShown = [](const HeadlessUi& ui) {
    return ui.statuses.contains(QStringLiteral("Проверяется файл базы данных…"));
  };
  {
    HeadlessUi ui;
    Program shell(fresh.options());
    ASSERT_TRUE(shell.Construct(ui));
    EXPECT_FALSE(checkShown(ui)) << "a file as it was closed is not checked";
    shell.FormDestroy();
  }
  // Another copy of the database in its place, large enough for its check
  // to be seen under way (some 60 MB).
  {
    vls::Database db(vls::test::uniqueConnectionName());
    ASSERT_TRUE(db.openSqlite(fresh.database()));
    db.exec(QStringLiteral("create table copied_rows(id integer primary key, t text)"));
    db.exec(
        QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<60000) "
                       "insert into copied_rows(t) select printf('%.1000d', i) from n"));
    db.exec(QStringLiteral("pragma wal_checkpoint(truncate)"));
  }
  HeadlessUi ui;
  Program shell(fresh.options());
  ASSERT_TRUE(shell.Construct(ui));
  EXPECT_TRUE(checkShown(ui)) << ui.statuses.join(u'|').toStdString();
  EXPECT_FALSE(ui.splashUp) << "the splash goes with the check";
  QStringList seen;
  for (int p : ui.progress) seen << QString::number(p);
  ASSERT_GE(ui.progress.size(), 3) << seen.join(u' ').toStdString();
  EXPECT_EQ(ui.progress.first(), 0);
  EXPECT_TRUE(std::is_sorted(ui.progress.begin(), ui.progress.end())) << "the bar never goes back";
  EXPECT_GE(ui.progress.last(), 50) << "most of the file was read";
  EXPECT_LE(ui.progress.last(), 99);
  shell.ADOConnection.reset();  // no exit backup of the large copy
}

// The clean-close mark leaves the disk aside while the window is shown, and
// is gone from the file before the session writes to the database: before
// the start stage's first statement, and before the command line's
// administrator is written. The close writes it again. Another program
// holding the store's lock makes the removal wait, as a slow disk does.
TEST_F(BadStartTest, TheCleanCloseMarkIsOffTheDiskBeforeTheSessionWrites) {
  const auto markOnDisk = [this] {
    QFile file(inst.settingsPath());
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("db_closed_cleanly");
  };
  {
    HeadlessUi ui;
    Program shell(inst.options());
    ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete);
    shell.FormDestroy();
    StartupComplete = false;
  }
  ASSERT_TRUE(markOnDisk());
  {
    SCOPED_TRACE("the start stage");
    const vls::test::HeldStoreLock otherWriter(inst.settingsPath(), std::chrono::milliseconds(300));
    ASSERT_TRUE(otherWriter.held());
    HeadlessUi ui;
    Program shell(inst.options());
    ASSERT_TRUE(shell.Construct(ui));
    std::optional<bool> markAtFirstStatement;
    shell.ADOConnection->setStatementObserver([&](const QString&, const QVariantList&) {
      if (!markAtFirstStatement) markAtFirstStatement = markOnDisk();
    });
    ASSERT_EQ(shell.TimerStartTimer(ui), Program::StartupResult::Complete);
    ASSERT_TRUE(markAtFirstStatement.has_value());
    EXPECT_FALSE(*markAtFirstStatement);
    shell.ADOConnection->setStatementObserver({});
    shell.FormDestroy();
    EXPECT_TRUE(markOnDisk());
    StartupComplete = false;
  }
  {
    SCOPED_TRACE("the administrator from the command line");
    inst.writeIni("net_dealer=1\n");
    const vls::test::HeldStoreLock otherWriter(inst.settingsPath(), std::chrono::milliseconds(300));
    ASSERT_TRUE(otherWriter.held());
    HeadlessUi ui;
    Program shell(inst.options());
    QString error;
    EXPECT_TRUE(shell.CreateAdministrator(ui, QStringLiteral("boss"), QStringLiteral("Boss-42"), &error))
        << error.toStdString();
    EXPECT_FALSE(markOnDisk());
    StartupComplete = false;
  }
}

// Opening a database of a newer version could damage what that version wrote.
TEST_F(BadStartTest, DatabaseOfANewerVersionIsRefused) {
  {
    HeadlessUi ui;
    Program shell(inst.options());
    ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete);
    shell.ADOConnection->exec(QStringLiteral("update regpar set data10='40'"));
    shell.ADOConnection->close();
  }
  StartupComplete = false;
  const QByteArray before = fileDigest(inst.database());
  const QString message = expectRefused("newer schema level");
  EXPECT_TRUE(message.contains(QStringLiteral("уровень схемы 40; эта версия знает уровень 21")))
      << message.toStdString();
  EXPECT_EQ(fileDigest(inst.database()), before);
}

TEST_F(BadStartTest, UnreadableSchemaLevelIsAskedAboutAndRecordedOnlyOnYes) {
  {
    HeadlessUi ui;
    Program shell(inst.options());
    ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete);
    shell.ADOConnection->exec(QStringLiteral("update regpar set data10=''"));
    shell.ADOConnection->exec(QStringLiteral("insert into zakaz(numzak,numzaks) values(1,'Ivanov-A-1')"));
  }
  for (const vls::PromptAnswer answer : {vls::PromptAnswer::No, vls::PromptAnswer::Yes}) {
    StartupComplete = false;
    HeadlessUi ui;
    ui.scripted.answer(answer);
    Program shell(inst.options());
    ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete);
    ASSERT_EQ(ui.scripted.asked().size(), 1);
    EXPECT_EQ(ui.scripted.asked().front().kind, vls::ScriptedPrompt::Kind::Question);
    EXPECT_EQ(shell.ADOConnection->scalar(QStringLiteral("select data10 from regpar")).toString(),
              answer == vls::PromptAnswer::Yes ? QStringLiteral("21") : QString());
    EXPECT_EQ(shell.ADOConnection->scalar(QStringLiteral("select numzaks from zakaz")).toString(),
              QStringLiteral("Ivanov-A-1"));
  }
  StartupComplete = false;
  HeadlessUi ui;
  Program shell(inst.options());
  ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete);
  EXPECT_TRUE(ui.scripted.asked().isEmpty()) << "asked no more once recorded";
}

// A folder the shell makes is its user's alone, and so are the database and
// its journals, even where the user's file mask would share them.
TEST_F(BadStartTest, DataFolderDatabaseAndJournalsAreTheUsersAlone) {
  vls::shell::ShellOptions options = inst.options();
  options.dataFolder = inst.dir.filePath(QStringLiteral("fresh/data"));
  const mode_t mask = ::umask(0);
  HeadlessUi ui;
  Program shell(options);
  const Program::StartupResult result = start(shell, ui);
  ::umask(mask);
  ASSERT_EQ(result, Program::StartupResult::Complete);
  for (const char* relative : {"", "/vqrm.db", "/vqrm.db-wal", "/vqrm.db-shm"}) {
    const QString path = options.dataFolder + QLatin1String(relative);
    ASSERT_TRUE(QFileInfo::exists(path)) << relative;
    EXPECT_EQ(QFileInfo(path).permissions() & GroupOrOther, QFileDevice::Permissions()) << relative;
  }
}

// A data folder and an options file that were there already kept 0755 and
// 0644: only what the program made itself was private.
TEST_F(BadStartTest, ExistingDataFolderAndOptionsFileBecomeTheUsersAlone) {
  writeFile(inst.settingsPath(), "[General]\nnDigit=2\n");
  const auto shared =
      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  ASSERT_TRUE(QFile::setPermissions(inst.settingsPath(), shared));
  ASSERT_TRUE(QFile::setPermissions(inst.dataFolder(),
                                    shared | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
  HeadlessUi ui;
  Program shell(inst.options());
  ASSERT_TRUE(shell.Construct(ui));
  for (const QString& path : {inst.dataFolder(), inst.settingsPath()})
    EXPECT_EQ(QFileInfo(path).permissions() & GroupOrOther, QFileDevice::Permissions()) << path.toStdString();
  EXPECT_TRUE(QFileInfo(inst.dataFolder()).permissions() & QFileDevice::ExeOwner) << "the user still enters it";

  // A store written for the first time under a sharing file mask.
  const QString fresh = inst.dir.filePath(QStringLiteral("fresh.conf"));
  const mode_t mask = ::umask(0);
  {
    vls::SettingsStore store(fresh);
    store.setValue(QStringLiteral("luser"), QStringLiteral("admin"));
  }
  ::umask(mask);
  ASSERT_TRUE(QFile::exists(fresh));
  EXPECT_EQ(QFileInfo(fresh).permissions() & GroupOrOther, QFileDevice::Permissions());
}

// A failed exit backup (a file in the way of the backups folder) went unnoticed.
TEST_F(BadStartTest, FailedExitBackupIsToldAtOnceOrAtTheNextStart) {
  writeFile(vls::shell::ExitBackup::folder(inst.dataFolder()), "in the way");
  for (const bool interactive : {true, false}) {
    StartupComplete = false;
    HeadlessUi ui;
    Program shell(inst.options());
    ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete);
    const vls::shell::ExitBackup::Result backup = shell.FormDestroy(&ui);
    EXPECT_FALSE(backup.made);
    EXPECT_TRUE(backup.error.contains(QStringLiteral("in the way"))) << backup.error.toStdString();
    shell.ReportExitBackup(ui, backup, interactive);
    // The splash of the end would hide the message under it.
    EXPECT_EQ(ui.splashUp, !interactive);
    if (interactive) {
      ASSERT_EQ(ui.scripted.asked().size(), 1);
      EXPECT_EQ(ui.scripted.asked().front().kind, vls::ScriptedPrompt::Kind::Error);
      EXPECT_TRUE(ui.scripted.asked().front().text.contains(QStringLiteral("in the way")));
    } else {
      EXPECT_TRUE(ui.scripted.asked().isEmpty()) << "nobody is there when the session ends";
    }
  }
  StartupComplete = false;
  {
    HeadlessUi ui;
    Program shell(inst.options());
    ASSERT_TRUE(shell.Construct(ui));
    ASSERT_EQ(ui.scripted.asked().size(), 1);
    EXPECT_EQ(ui.scripted.asked().front().kind, vls::ScriptedPrompt::Kind::Warning);
    EXPECT_TRUE(ui.scripted.asked().front().text.contains(QStringLiteral("in the way")));
  }
  HeadlessUi later;
  Program again(inst.options());
  ASSERT_TRUE(again.Construct(later));
  EXPECT_TRUE(later.scripted.asked().isEmpty()) << "told once";
}

TEST_F(BadStartTest, OrderFileIsExplainedWhileThereIsNoImport) {
  HeadlessUi ui;
  Program shell(inst.options());
  vls::shell::AcceptHandedOverPath(shell.State, QStringLiteral("/home/u/order.vlq"), shell.LoadOrderFile);
  ASSERT_EQ(start(shell, ui), Program::StartupResult::Complete);
  ASSERT_EQ(ui.scripted.asked().size(), 1);
  EXPECT_EQ(ui.scripted.asked().front().kind, vls::ScriptedPrompt::Kind::Information);
  EXPECT_TRUE(ui.scripted.asked().front().text.contains(QStringLiteral("/home/u/order.vlq")));
  EXPECT_TRUE(ui.scripted.asked().front().text.contains(QStringLiteral("нет импорта файлов заказов")));

  // Handed over after the start-up: told at once.
  vls::shell::AcceptHandedOverPath(shell.State, QStringLiteral("/home/u/later.vlq"), shell.FileOpener(ui));
  ASSERT_EQ(ui.scripted.asked().size(), 2);
  EXPECT_TRUE(ui.scripted.asked().back().text.contains(QStringLiteral("/home/u/later.vlq")));
}

// A "velunaris.ini" planted in the folder the program is started from switched
// it to a server of the planter's choice (with the stored password) or past the login.
TEST_F(BadStartTest, IniFileOfTheWorkingFolderIsIgnored) {
  const QByteArray savedHome = qgetenv("XDG_CONFIG_HOME"), savedDirs = qgetenv("XDG_CONFIG_DIRS");
  const QString savedWorking = QDir::currentPath();
  QDir(inst.dir.path()).mkpath(QStringLiteral("config"));
  QDir(inst.dir.path()).mkpath(QStringLiteral("work"));
  qputenv("XDG_CONFIG_HOME", inst.dir.filePath(QStringLiteral("config")).toLocal8Bit());
  qputenv("XDG_CONFIG_DIRS", inst.dir.filePath(QStringLiteral("config")).toLocal8Bit());
  QDir::setCurrent(inst.dir.filePath(QStringLiteral("work")));
  writeFile(inst.dir.filePath(QStringLiteral("work/velunaris.ini")),
            "mssql_conn=1\nserver=203.0.113.9\nnet_dealer=1\n");

  vls::shell::ShellOptions options = inst.options();
  options.iniPath.clear();
  HeadlessUi ui;
  Program shell(options);
  const bool constructed = shell.Construct(ui);
  QDir::setCurrent(savedWorking);
  qputenv("XDG_CONFIG_HOME", savedHome);
  qputenv("XDG_CONFIG_DIRS", savedDirs);
  ASSERT_TRUE(constructed);
  EXPECT_EQ(shell.State.Settings.SqlServerMode, 0);
  EXPECT_EQ(shell.State.Settings.NetDealerMode, 0);
  EXPECT_EQ(shell.State.Settings.server, QStringLiteral("127.0.0.1"));
}

// The stored password of the server database went to whatever server the ini
// file named: it is bound to the server, database and user it was stored for.
TEST_F(BadStartTest, ServerPasswordGoesOnlyToTheServerItWasStoredFor) {
  const struct {
    const char* what;
    bool storedForThisServer;
  } cases[] = {{"stored for another server", false}, {"stored for this one", true}};
  for (const auto& c : cases) {
    vls::test::FakePgPeer peer(vls::test::FakePgPeer::Auth::AskClearPassword);
    ASSERT_GT(peer.port(), 0);
    inst.writeIni(QStringLiteral("mssql_conn=1\nserver=127.0.0.1:%1\ndatabase=orders\ndb_sslmode=disable\n")
                      .arg(peer.port())
                      .toUtf8());
    QFile::remove(inst.secretsPath());
    vls::FileSecretStore secrets(inst.secretsPath());
    const vls::shell::ServerTarget here{
        QStringLiteral("127.0.0.1"), peer.port(), QStringLiteral("orders"), QStringLiteral("vls_db30"), {}};
    vls::shell::ServerTarget elsewhere = here;
    elsewhere.host = QStringLiteral("db.example.org");
    ASSERT_TRUE(secrets.write(vls::shell::ServerPasswordKey(c.storedForThisServer ? here : elsewhere),
                              QStringLiteral("s3cret-of-A")));
    // As older versions kept it: bound to nothing, so never sent.
    if (!c.storedForThisServer) {
      ASSERT_TRUE(secrets.write(QStringLiteral("db_password"), QStringLiteral("s3cret-of-A")));
    }

    HeadlessUi ui;
    Program shell(inst.options());
    EXPECT_EQ(start(shell, ui), Program::StartupResult::Failed) << c.what;
    EXPECT_EQ(peer.received().contains("s3cret-of-A"), c.storedForThisServer) << c.what;
    StartupComplete = false;
  }

  // The binding names every part of the connection.
  const vls::shell::ServerTarget a{QStringLiteral("Db.Local"), 5432, QStringLiteral("vls"), QStringLiteral("u"), {}};
  EXPECT_EQ(vls::shell::ServerPasswordKey(a), QStringLiteral("db_password/u@db.local:5432/vls"));
  for (auto change : {+[](vls::shell::ServerTarget& t) { t.port = 5433; },
                      +[](vls::shell::ServerTarget& t) { t.database = QStringLiteral("vls2"); },
                      +[](vls::shell::ServerTarget& t) { t.user = QStringLiteral("v"); }}) {
    vls::shell::ServerTarget b = a;
    change(b);
    EXPECT_NE(vls::shell::ServerPasswordKey(b), vls::shell::ServerPasswordKey(a));
  }
}

TEST_F(BadStartTest, StoredServerPasswordIsBoundToWhatTheSettingsNameNow) {
  inst.writeIni("mssql_conn=1\nserver=10.1.2.3:6000\ndatabase=orders\n");
  vls::SettingsStore store(inst.settingsPath());
  store.setValue(QStringLiteral("db_user"), QStringLiteral("dealer"));
  store.sync();
  Program shell(inst.options());
  QString where, error;
  ASSERT_TRUE(shell.StoreServerPassword(QStringLiteral("pw"), &where, &error)) << error.toStdString();
  EXPECT_EQ(where, QStringLiteral("dealer@10.1.2.3:6000/orders"));
  EXPECT_EQ(vls::FileSecretStore(inst.secretsPath()).read(QStringLiteral("db_password/dealer@10.1.2.3:6000/orders")),
            QStringLiteral("pw"));
}

TEST(ServerAddress, PortMayFollowTheHost) {
  EXPECT_EQ(vls::shell::SplitServerAddress(QStringLiteral("db.local")),
            std::make_pair(QStringLiteral("db.local"), 5432));
  EXPECT_EQ(vls::shell::SplitServerAddress(QStringLiteral("10.0.0.5:6543")),
            std::make_pair(QStringLiteral("10.0.0.5"), 6543));
  EXPECT_EQ(vls::shell::SplitServerAddress(QStringLiteral("host:99999")),
            std::make_pair(QStringLiteral("host:99999"), 5432));
}

}  // namespace
