/*
 * Drives LoginFlow::run with a ScriptedPort in place of the login dialog: the port hands out
 * prepared answers and records the message numbers told and the login and password each box was
 * opened with. A run first tries the remembered password, then asks the dialog until an answer
 * matches, the user cancels or the failures run out. The later tests add the callbacks that touch
 * storage: one supplies the accounts, one replaces a clear password by a hash, and one creates the
 * first account of an empty installation.
 */
#include "app/shell/loginflow.h"

#include "platform/secrets.h"

#include "tests/support/testlogin.h"

#include <gtest/gtest.h>

using vls::shell::LoginAccount;
using vls::shell::LoginFlow;
using vls::test::Answer;
using vls::test::ScriptedPort;

namespace {

// The other ids are derived from the first so that a mixed-up field shows: id 8 gives group 18,
// fabrik 28 and sclad 38. An empty password leaves uspass empty instead of storing the hash of an
// empty text.
LoginAccount account(int id, const char* login, const char* password) {
  LoginAccount a;
  a.id_man = id;
  a.id_group = 10 + id;
  a.id_fabrik = 20 + id;
  a.id_sclad = 30 + id;
  a.uslog = QString::fromUtf8(login);
  a.uspass = *password ? vls::HashPassword(QString::fromUtf8(password), vls::PasswordCost::Minimal) : QString();
  a.nikdealer = QStringLiteral("Дилер%1").arg(id);
  return a;
}

class LoginFlowTest : public ::testing::Test {
 protected:
  // The order matters: accounts 7 and 10 have the same login when letter case is ignored, and the
  // lookup must stop at 7.
  LoginFlow flow{{account(7, "admin", "Pass1"), account(8, "Менеджер", "Пароль"), account(9, "nopass", ""),
                  account(10, "ADMIN", "other")}};
};

// Message 311 answers a wrong password, 312 an unknown login, and 313 follows the fifth failure.
// Both kinds of failure share one counter: x, admin, y, admin, admin give 312, 311, 312, 311, 311
// and then 313, so the correct sixth answer is never asked for. In the row with two equal logins,
// "other" is the password of account 10, yet it is refused because only account 7 is compared.
TEST_F(LoginFlowTest, DialogAnswersDecideTheOutcome) {
  const struct {
    const char* what;
    std::vector<Answer> answers;
    LoginFlow::Outcome outcome;
    int idMan;  // of the account taken
    std::vector<int> messages;
    // True when the login typed differs from the remembered "admin", letter case included: AdMiN
    // logs in as account 7 but still has to be stored.
    bool storeLastLogin;
  } cases[] = {
      {"right at once", {{"admin", "Pass1"}}, LoginFlow::Outcome::LoggedIn, 7, {}, false},
      {"login in other letter case", {{"AdMiN", "Pass1"}}, LoginFlow::Outcome::LoggedIn, 7, {}, true},
      {"Cyrillic login in other case", {{"МЕНЕДЖЕР", "Пароль"}}, LoginFlow::Outcome::LoggedIn, 8, {}, true},
      {"first of two equal logins is taken",
       {{"admin", "other"}, {nullptr, nullptr}},
       LoginFlow::Outcome::Cancelled,
       0,
       {311},
       false},
      {"wrong password, then right",
       {{"admin", "pass1"}, {"admin", "Pass1"}},
       LoginFlow::Outcome::LoggedIn,
       7,
       {311},
       false},
      {"unknown user, then right",
       {{"nobody", "x"}, {"admin", "Pass1"}},
       LoginFlow::Outcome::LoggedIn,
       7,
       {312},
       false},
      {"four failures and a right one",
       {{"x", "1"}, {"admin", "2"}, {"y", "3"}, {"admin", "4"}, {"admin", "Pass1"}},
       LoginFlow::Outcome::LoggedIn,
       7,
       {312, 311, 312, 311},
       false},
      {"five failures of any mix end it",
       {{"x", "1"}, {"admin", "2"}, {"y", "3"}, {"admin", "4"}, {"admin", "5"}, {"admin", "Pass1"}},
       LoginFlow::Outcome::Failed,
       0,
       {312, 311, 312, 311, 311, 313},
       false},
      {"cancel", {{nullptr, nullptr}}, LoginFlow::Outcome::Cancelled, 0, {}, false},
      {"cancel after a failure", {{"admin", "no"}, {nullptr, nullptr}}, LoginFlow::Outcome::Cancelled, 0, {311}, false},
      {"account without password cannot log in with an empty one",
       {{"nopass", ""}, {nullptr, nullptr}},
       LoginFlow::Outcome::Cancelled,
       0,
       {311},
       false},
  };
  for (const auto& c : cases) {
    ScriptedPort port(c.answers);
    // The remembered password is empty, so no silent attempt is made and dialogShown holds in
    // every row.
    const LoginFlow::Result result = flow.run(QStringLiteral("admin"), QString(), port);
    EXPECT_EQ(result.outcome, c.outcome) << c.what;
    EXPECT_EQ(port.told, c.messages) << c.what;
    EXPECT_TRUE(result.dialogShown) << c.what;
    // The account and the store flag are compared only after a login; in the other rows idMan and
    // storeLastLogin have no effect.
    if (c.outcome == LoginFlow::Outcome::LoggedIn) {
      EXPECT_EQ(result.account.id_man, c.idMan) << c.what;
      EXPECT_EQ(result.storeLastLogin, c.storeLastLogin) << c.what;
    }
  }
}

// The first box shows the remembered login, the second the refused answer including its wrong
// password, so the user can correct it instead of typing it again.
TEST_F(LoginFlowTest, DialogKeepsWhatTheUserTypedBetweenAttempts) {
  ScriptedPort port({{"Менеджер", "wrong"}, {nullptr, nullptr}});
  flow.run(QStringLiteral("admin"), QString(), port);
  ASSERT_EQ(port.boxes.size(), 2u);
  EXPECT_EQ(port.boxes[0], std::make_pair(QStringLiteral("admin"), QString()));
  EXPECT_EQ(port.boxes[1], std::make_pair(QStringLiteral("Менеджер"), QStringLiteral("wrong")));
}

// An account another workstation makes while the login waits logs in at
// the next attempt, without a restart.
TEST(LoginFlowAccounts, AreReadAgainAtEachAttempt) {
  int reads = 0;
  const LoginFlow flow(
      [&reads]() -> QList<LoginAccount> {
        ++reads;
        // The first two reads know only admin; newcomer appears from the third on. The same answer
        // is given twice, so the single 312 proves that the second attempt used a newer list than
        // the first.
        if (reads < 3) return {account(7, "admin", "Pass1")};
        return {account(7, "admin", "Pass1"), account(12, "newcomer", "Fresh-1")};
      },
      {}, vls::PasswordCost::Minimal);
  ScriptedPort port({{"newcomer", "Fresh-1"}, {"newcomer", "Fresh-1"}});
  const LoginFlow::Result result = flow.run(QStringLiteral("admin"), QString(), port);
  EXPECT_EQ(result.outcome, LoginFlow::Outcome::LoggedIn);
  EXPECT_EQ(result.account.id_man, 12);
  EXPECT_EQ(port.told, std::vector<int>{312}) << "unknown at the first attempt, known at the second";
}

TEST_F(LoginFlowTest, RememberedPasswordLogsInWithoutTheDialog) {
  // The port has no answers at all, so the login has to come from the remembered password alone.
  // The login is unchanged, hence nothing to store.
  ScriptedPort silent({});
  const LoginFlow::Result result = flow.run(QStringLiteral("Менеджер"), QStringLiteral("Пароль"), silent);
  EXPECT_EQ(result.outcome, LoginFlow::Outcome::LoggedIn);
  EXPECT_FALSE(result.dialogShown);
  EXPECT_FALSE(result.storeLastLogin);
  EXPECT_EQ(result.account.id_man, 8);
  EXPECT_EQ(result.account.id_sclad, 38);
  EXPECT_EQ(result.account.nikdealer, QStringLiteral("Дилер8"));

  // A remembered password that no longer matches opens the dialog, filled with it.
  ScriptedPort stale({{"admin", "Pass1"}});
  const LoginFlow::Result second = flow.run(QStringLiteral("admin"), QStringLiteral("old"), stale);
  EXPECT_EQ(second.outcome, LoginFlow::Outcome::LoggedIn);
  ASSERT_EQ(stale.boxes.size(), 1u);
  EXPECT_EQ(stale.boxes[0].second, QStringLiteral("old"));
}

// Both the remembered password and the stored one are empty here; their being equal must not count
// as a match, so the dialog opens.
TEST_F(LoginFlowTest, EmptyRememberedPasswordNeverLogsInSilently) {
  ScriptedPort port({{nullptr, nullptr}});
  const LoginFlow::Result result = flow.run(QStringLiteral("nopass"), QString(), port);
  EXPECT_EQ(result.outcome, LoginFlow::Outcome::Cancelled);
  EXPECT_TRUE(result.dialogShown);
}

// An account of an older installation keeps its password in the clear; it
// logs in once with exactly that password and gets a hash in the same step.
TEST(LoginFlowClearPassword, MatchesExactlyOnceAndIsReplacedByAHash) {
  LoginAccount old;
  // The row index and id_man differ on purpose: the check for 42 below shows that the callback can
  // find the row by id_index.
  old.id_index = 42;
  old.id_man = 5;
  old.uslog = QStringLiteral("seller");
  old.uspass = QStringLiteral("Klartext-1");

  const struct {
    const char* what;
    bool silent;  // the remembered password, without the dialog
    const char* password;
    bool upgradeWorks;
    LoginFlow::Outcome outcome;
    bool hashWritten;
  } cases[] = {
      {"typed exactly", false, "Klartext-1", true, LoginFlow::Outcome::LoggedIn, true},
      {"remembered", true, "Klartext-1", true, LoginFlow::Outcome::LoggedIn, true},
      {"other letter case", false, "klartext-1", true, LoginFlow::Outcome::Cancelled, false},
      {"hash cannot be written", false, "Klartext-1", false, LoginFlow::Outcome::Failed, false},
  };
  for (const auto& c : cases) {
    QString written;
    qint64 row = 0;
    // The callback writes the new hash and is part of the login: when it returns false the run
    // ends as Failed with its error text, although the password was right.
    LoginFlow flow({old}, vls::PasswordCost::Minimal,
                   [&](const LoginAccount& account, const QString& hash, QString* error) {
                     if (!c.upgradeWorks) {
                       *error = QStringLiteral("disk is read-only");
                       return false;
                     }
                     row = account.id_index;
                     written = hash;
                     return true;
                   });
    // The remembered case gets a port without answers. The typed case ends with a cancel, which
    // only the refused klartext-1 reaches; a failed write stops the run before it, so the outcome
    // is Failed and not Cancelled.
    ScriptedPort port = c.silent ? ScriptedPort{} : ScriptedPort{{"seller", c.password}, {nullptr, nullptr}};
    const LoginFlow::Result result =
        flow.run(QStringLiteral("seller"), c.silent ? QString::fromUtf8(c.password) : QString(), port);
    EXPECT_EQ(result.outcome, c.outcome) << c.what;
    EXPECT_EQ(!written.isEmpty(), c.hashWritten) << c.what;
    if (c.hashWritten) {
      EXPECT_EQ(row, 42) << c.what;
      EXPECT_TRUE(vls::VerifyPassword(QString::fromUtf8(c.password), written)) << c.what;
      // The returned account must carry the hash too, otherwise the caller would go on holding the
      // clear password.
      EXPECT_EQ(result.account.uspass, written) << c.what;
    }
    if (c.outcome == LoginFlow::Outcome::Failed) {
      EXPECT_TRUE(result.error.contains(QStringLiteral("read-only"))) << c.what;
    }
  }

  // Without a way to write the hash the clear password does not log in.
  ScriptedPort port({{"seller", "Klartext-1"}});
  EXPECT_EQ(LoginFlow({old}, vls::PasswordCost::Minimal).run(QStringLiteral("seller"), QString(), port).outcome,
            LoginFlow::Outcome::Failed);
}

TEST(LoginFlowFirstAccount, NewInstallationAsksForTheAdministratorAndCreatesIt) {
  LoginFlow empty({}, vls::PasswordCost::Minimal);
  QString storedLogin, storedHash;
  // The callback receives the hash, not the password, and returns the account that is then logged
  // in; an empty optional means that it could not be stored.
  auto create = [&](const QString& login, const QString& hash) -> std::optional<LoginAccount> {
    storedLogin = login;
    storedHash = hash;
    LoginAccount a;
    a.id_man = 1;
    a.uslog = login;
    a.uspass = hash;
    return a;
  };
  // An answer without password is asked again; then the account is made.
  ScriptedPort port({{"chief", ""}, {" chief ", "Start-1"}});
  const LoginFlow::Result result = empty.run(QStringLiteral("Admin"), QString(), port, create);
  EXPECT_EQ(result.outcome, LoginFlow::Outcome::LoggedIn);
  EXPECT_EQ(port.firstAccountAsked, 2);
  // The blanks around " chief " are trimmed before the login is stored.
  EXPECT_EQ(storedLogin, QStringLiteral("chief"));
  EXPECT_TRUE(vls::VerifyPassword(QStringLiteral("Start-1"), storedHash));
  EXPECT_EQ(result.account.id_man, 1);
  // The new login chief differs from the remembered Admin, so it has to be stored as the last one.
  EXPECT_TRUE(result.storeLastLogin);

  ScriptedPort cancelled({{nullptr, nullptr}});
  EXPECT_EQ(empty.run(QStringLiteral("Admin"), QString(), cancelled, create).outcome, LoginFlow::Outcome::Cancelled);

  ScriptedPort unwritable({{"chief", "Start-1"}});
  // A create callback that returns no account ends the run as Failed; the dialog is not opened
  // again.
  EXPECT_EQ(empty
                .run(QStringLiteral("Admin"), QString(), unwritable,
                     [](const QString&, const QString&) { return std::optional<LoginAccount>(); })
                .outcome,
            LoginFlow::Outcome::Failed);
}

}  // namespace
