/*
 * Runs the account commands on each backend and checks both what a command returns and what it
 * leaves in movusers. An empty Outcome means the command went through; a filled one carries a
 * message number in text, and several tests then read the table again to see that it stayed as it
 * was. The add commands hand back the id_index of the new row through a pointer, and later queries
 * find the row by that key. Rows a test needs beforehand go in through PutUser, past the commands'
 * own checks.
 */
#include "clients/accounts.h"
#include "tests/clients/clientstestutil.h"
#include "tests/support/qstring_print.h"

#include <QThread>

#include <atomic>
#include <functional>

using namespace vls::clients;

namespace {

// A fresh database holds no user rows, and tests rely on that: one expects a count of exactly 1
// after a single PutUser, another 13 after one row and twelve adds.
class AccountsTest : public clientstest::ClientsDbTest {
 protected:
  int UserCount() { return Int("select count(*) from movusers"); }
  // Fills in a valid role and the branch text of a branch that exists, so a test changes just the
  // field it examines. With an unknown branch AddAccount would answer 1603 before it looked at the
  // login or the name.
  AccountInput Input(const QString& name, const QString& login, const QString& password = {}) {
    AccountInput in;
    in.name = name;
    in.login = login;
    in.password = password;
    in.role = RoleLogin;
    in.branchText = QStringLiteral("Основной");
    return in;
  }
  // The administrator as the first start makes it: id_man 1, a login and a password.
  qint64 PutAdministrator() {
    // Neither status nor canupdate is given, so PutUser sets both to 0: a live row not marked as
    // changed. The deletion test depends on this when it expects canupdate to be 0 still after a
    // refusal.
    return PutUser({{"id_man", 1},
                    {"name", "admin"},
                    {"uslog", "admin"},
                    {"is_client", RoleLogin},
                    {"uspass", vls::HashPassword("Secret-1", vls::PasswordCost::Minimal)}});
  }
};

TEST_P(AccountsTest, AddChecksRunInOrderAndWriteNothingOnRefusal) {
  // The login that two spellings are held against: "  ANNA " must count as taken, so logins are
  // compared without outer blanks and without regard to case.
  PutUser({{"id_man", 20}, {"name", "Anna"}, {"uslog", "anna"}, {"is_client", 3}});
  const struct {
    const char* what;
    const char* branch;
    const char* login;
    const char* name;
    // 1602 answers both a blank and a taken login. The order of the checks shows in the inputs
    // with several faults: branch, login and name all wrong gives 1603, login and name wrong gives
    // 1602, and 689 comes when the name alone is at fault.
    int text;
  } cases[] = {
      {"unknown branch before the blank login and name", "Nowhere", "", "", 1603},
      {"blank login before the blank name", "Основной", "   ", "", 1602},
      {"login of a live user in another case and with blanks", "Основной", "  ANNA ", "Other", 1602},
      {"blank name", "Основной", "newlogin", "  ", 689},
  };
  for (const auto& c : cases) {
    AccountInput in = Input(QString::fromUtf8(c.name), QString::fromUtf8(c.login));
    in.branchText = QString::fromUtf8(c.branch);
    // Counted anew for each case, so a row written by one refused command is reported under that
    // case and does not spoil the next.
    const int before = UserCount();
    const Outcome out = AddAccount(Ctx(), in);
    ASSERT_TRUE(out.has_value()) << c.what;
    EXPECT_EQ(out->text, c.text) << c.what;
    EXPECT_EQ(UserCount(), before) << c.what;
  }
}

// Every command that names a user stores the typed name trimmed and as its
// column holds it, alike on both databases; the account still logs in with
// the password set.
TEST_P(AccountsTest, AUserNameLongerThanItsColumnIsKeptAsTheColumnHoldsIt) {
  PutAdministrator();
  // Fifty letters of two UTF-8 bytes each, so a limit counted in bytes would keep 25 of them and
  // fail here.
  const QString fifty = QString(50, QChar(0x0418));
  // Blanks must be trimmed before the text is cut: 2 blanks, 50 letters and 6 more characters make
  // 58, and cutting to 50 first would leave two blanks and only 48 letters.
  const QString typed = QStringLiteral("  ") + fifty + QStringLiteral("ванов ");
  const struct {
    const char* what;
    // Gives the id_index of the row the command wrote. The adding commands start from a key of 0,
    // so one that never sets it is stopped by the ASSERT_GT in the loop below.
    std::function<qint64(const QString&)> write;  // the row written
  } commands[] = {
      {"new account",
       [&](const QString& name) {
         qint64 key = 0;
         EXPECT_FALSE(AddAccount(Ctx(), Input(name, "ivanov", "Пароль 1"), &key).has_value());
         return key;
       }},
      {"edited account",
       [&](const QString& name) {
         const qint64 key = PutUser({{"id_man", 30}, {"name", "Old"}, {"uslog", "old"}, {"is_client", RoleLogin}});
         EXPECT_FALSE(EditAccount(Ctx(), key, Input(name, "old")).has_value());
         return key;
       }},
      {"new staff account",
       [&](const QString& name) {
         qint64 key = 0;
         EXPECT_FALSE(AddStaffAccount(Ctx(), name, 3, &key).has_value());
         return key;
       }},
      {"edited staff account",
       [&](const QString& name) {
         const qint64 key = PutUser({{"id_man", 31}, {"name", "Old"}, {"is_client", 3}});
         EXPECT_FALSE(EditStaffAccount(Ctx(), key, name, 3).has_value());
         return key;
       }},
      {"new staff member",
       [&](const QString& name) {
         qint64 key = 0;
         EXPECT_FALSE(AddStaffMember(Ctx(), name, QStringLiteral("Основной"), 4, &key).has_value());
         return key;
       }},
      {"pay and name of a staff member",
       [&](const QString& name) {
         const qint64 key = PutUser({{"id_man", 32}, {"name", "Old"}, {"is_client", 3}, {"id_profile", 4}});
         PayInput in;
         in.name = name;
         in.profileId = 4;
         in.zp = QStringLiteral("1500,5");
         // Success reads as true here, the reverse of the Outcome commands above, where a value
         // means refusal.
         EXPECT_TRUE(SavePersonnel(Ctx(), key, in));
         return key;
       }},
  };
  for (const auto& c : commands) {
    const qint64 key = c.write(typed);
    ASSERT_GT(key, 0) << c.what;
    EXPECT_EQ(Str("select name from movusers where id_index=?", {key}), fifty) << c.what;
  }
  // Only the first command used the login ivanov, so this finds its row among the six.
  const QString hash = Str("select uspass from movusers where uslog='ivanov'");
  EXPECT_TRUE(vls::VerifyPassword(QStringLiteral("Пароль 1"), hash));
  // The blank inside the password counts: the same text without it must not verify.
  EXPECT_FALSE(vls::VerifyPassword(QStringLiteral("Пароль1"), hash));
}

TEST_P(AccountsTest, LoginOfADeletedUserIsFreeAgain) {
  // Status 1 marks a deleted row. It stays in the table with its login, so the check for a taken
  // login has to look at live rows alone.
  PutUser({{"id_man", 20}, {"name", "Gone"}, {"uslog", "anna"}, {"status", 1}});
  EXPECT_FALSE(AddAccount(Ctx(), Input("Anna", "anna")).has_value());
}

TEST_P(AccountsTest, PasswordIsStoredAsHashAndABlankEditKeepsIt) {
  qint64 key = 0;
  ASSERT_FALSE(AddAccount(Ctx(), Input(" Petrov ", " petrov ", "Start-17"), &key).has_value());
  const QString stored = Str("select uspass from movusers where id_index=?", {key});
  EXPECT_NE(stored, "Start-17");
  EXPECT_TRUE(vls::VerifyPassword("Start-17", stored));
  EXPECT_EQ(Str("select name from movusers where id_index=?", {key}), "Petrov");
  EXPECT_EQ(Str("select uslog from movusers where id_index=?", {key}), "petrov");

  // A password of blanks means "leave it as it is" in an edit, just as it means "no password" when
  // an account is added.
  AccountInput edit = Input("Petrov P.", "petrov", "   ");
  ASSERT_FALSE(EditAccount(Ctx(), key, edit).has_value());
  // The stored value itself is compared, not merely whether the old password still verifies, so a
  // rewritten column would show.
  EXPECT_EQ(Value("select uspass from movusers where id_index=?", {key}).toByteArray(), stored.toUtf8());
  EXPECT_EQ(Str("select name from movusers where id_index=?", {key}), "Petrov P.");

  edit.password = "Next-18";
  ASSERT_FALSE(EditAccount(Ctx(), key, edit).has_value());
  EXPECT_TRUE(vls::VerifyPassword("Next-18", Str("select uspass from movusers where id_index=?", {key})));
}

TEST_P(AccountsTest, AddWithoutPasswordStoresNone) {
  qint64 key = 0;
  ASSERT_FALSE(AddAccount(Ctx(), Input("Sidorov", "sid", "  "), &key).has_value());
  // Null, neither an empty text nor a hash of the two blanks typed.
  EXPECT_TRUE(Value("select uspass from movusers where id_index=?", {key}).isNull());
}

// The identifier of a new row is its own key; rows marked by someone else
// keep their identifier and their mark.
TEST_P(AccountsTest, NewUserTakesItsOwnKeyAndOtherMarkedRowsStayMarked) {
  // This row carries the same canupdate mark that the add puts on its new row. An add that found
  // its row by the mark alone would renumber or unmark this one too.
  const qint64 other = PutUser({{"id_man", 50}, {"name", "Downloaded"}, {"canupdate", 1}});
  qint64 key = 0;
  ASSERT_FALSE(AddAccount(Ctx(), Input("New", "new"), &key).has_value());
  EXPECT_EQ(Int("select id_man from movusers where id_index=?", {key}), int(key));
  EXPECT_EQ(Int("select canupdate from movusers where id_index=?", {key}), 1);
  EXPECT_EQ(Int("select id_man from movusers where id_index=?", {other}), 50);
  EXPECT_EQ(Int("select canupdate from movusers where id_index=?", {other}), 1);
}

TEST_P(AccountsTest, ServerWithoutReplicationNumbersUsersAfterTheHighest) {
  PutUser({{"id_man", 70}, {"name", "Old"}});
  AdminContext ctx = Ctx();
  // In this mode the identifier follows the highest id_man, here 70, so the new user gets 71
  // rather than its own id_index as in the test above.
  ctx.serverMode = true;
  qint64 key = 0;
  ASSERT_FALSE(AddAccount(ctx, Input("New", "new"), &key).has_value());
  EXPECT_EQ(Int("select id_man from movusers where id_index=?", {key}), 71);
}

TEST_P(AccountsTest, DealerFieldsOnlyForTheDealerRole) {
  AccountInput in = Input("Dealer", "dealer");
  in.dealerId = 33;
  in.dealerNick = "Shop";
  qint64 key = 0;
  ASSERT_FALSE(AddAccount(Ctx(), in, &key).has_value());
  EXPECT_EQ(Int("select id_client from movusers where id_index=?", {key}), 33);
  EXPECT_EQ(Str("select nikdealer from movusers where id_index=?", {key}), "Shop");
  in.login = "manager";
  // dealerId 33 and the nick are still set in the input, so the 0 and the null below come from the
  // role. The login had to change as well, since "dealer" is now taken by a live user.
  in.role = RoleManager;
  ASSERT_FALSE(AddAccount(Ctx(), in, &key).has_value());
  EXPECT_EQ(Int("select id_client from movusers where id_index=?", {key}), 0);
  EXPECT_TRUE(Value("select nikdealer from movusers where id_index=?", {key}).isNull());
}

TEST_P(AccountsTest, EditRefusesALoginOfAnotherLiveUser) {
  PutUser({{"id_man", 20}, {"name", "Anna"}, {"uslog", "anna"}});
  const qint64 key = PutUser({{"id_man", 21}, {"name", "Boris"}, {"uslog", "boris"}});
  const Outcome out = EditAccount(Ctx(), key, Input("Boris", "Anna"));
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(out->text, 1602);
  EXPECT_EQ(Str("select uslog from movusers where id_index=?", {key}), "boris");
  // Its own login in another case is no clash.
  EXPECT_FALSE(EditAccount(Ctx(), key, Input("Boris", "BORIS")).has_value());
}

TEST_P(AccountsTest, AdministratorIsNeitherDeletedNorMovedOffTheLoginRole) {
  // This is also the only login account, which the next test shows refused with 1778. Getting 688
  // and 1777 here means that the rule for the administrator is applied first.
  const qint64 admin = PutAdministrator();
  const Outcome deleted = DeleteAccount(Ctx(), admin);
  ASSERT_TRUE(deleted.has_value());
  EXPECT_EQ(deleted->text, 688);
  EXPECT_EQ(Int("select status from movusers where id_index=?", {admin}), 0);
  EXPECT_EQ(Int("select canupdate from movusers where id_index=?", {admin}), 0);

  AccountInput demote = Input("admin", "admin");
  demote.role = RoleManager;
  const Outcome edited = EditAccount(Ctx(), admin, demote);
  ASSERT_TRUE(edited.has_value());
  EXPECT_EQ(edited->text, 1777);
  const Outcome reduced = EditStaffAccount(Ctx(), admin, "admin", RoleManager);
  ASSERT_TRUE(reduced.has_value());
  EXPECT_EQ(reduced->text, 1777);
  EXPECT_EQ(Int("select is_client from movusers where id_index=?", {admin}), RoleLogin);
}

TEST_P(AccountsTest, NoChangeLeavesTheProgramWithoutALoginAccount) {
  const qint64 only = PutUser({{"id_man", 9},
                               {"name", "Only"},
                               {"uslog", "only"},
                               {"is_client", RoleLogin},
                               {"uspass", vls::HashPassword("pw-9", vls::PasswordCost::Minimal)}});
  const qint64 staff = PutUser({{"id_man", 10}, {"name", "Staff"}, {"is_client", 3}});
  // Both commands have run, in the order written, before the loop body starts. The row is read
  // after both, so it shows that neither of them changed it.
  for (const Outcome& out : {DeleteAccount(Ctx(), only), EditStaffAccount(Ctx(), only, "Only", RoleManager)}) {
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->text, 1778);
  }
  EXPECT_EQ(Int("select status from movusers where id_index=?", {only}), 0);
  EXPECT_EQ(Int("select is_client from movusers where id_index=?", {only}), RoleLogin);
  // Other rows go as before.
  EXPECT_FALSE(DeleteAccount(Ctx(), staff).has_value());
  // Deletion keeps the row: status becomes 1 and canupdate marks the change.
  EXPECT_EQ(Int("select status from movusers where id_index=?", {staff}), 1);
  EXPECT_EQ(Int("select canupdate from movusers where id_index=?", {staff}), 1);
}

TEST_P(AccountsTest, InTheNetworkedModeOnlyTheAdministratorChangesAccounts) {
  const qint64 staff = PutUser({{"id_man", 10}, {"name", "Staff"}, {"is_client", 3}});
  const AdminContext other = Ctx(true, 10);
  // The refusal has to come whatever the command: all six run under user 10 before the first
  // check, and the row count below proves that none of the adds got through.
  for (const Outcome& out : {AddAccount(other, Input("X", "x")), EditAccount(other, staff, Input("Y", "y")),
                             DeleteAccount(other, staff), AddStaffAccount(other, "Z", 2),
                             EditStaffAccount(other, staff, "Z", 2), AddStaffMember(other, "W", "Основной", 9)}) {
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->text, 1776);
  }
  EXPECT_EQ(UserCount(), 1);
  // The administrator is known by the user number 1 in the context; no row with that id_man is in
  // the table. Outside the networked mode user 10 may add as well.
  EXPECT_FALSE(AddAccount(Ctx(true, 1), Input("X", "x")).has_value());
  EXPECT_FALSE(AddAccount(Ctx(false, 10), Input("Y", "y")).has_value());
}

TEST_P(AccountsTest, ReducedWindowWritesNameAndRoleOnly) {
  qint64 key = 0;
  ASSERT_TRUE(AddStaffAccount(Ctx(), "   ", 2).has_value());
  ASSERT_FALSE(AddStaffAccount(Ctx(), " Measurer ", 4, &key).has_value());
  EXPECT_EQ(Str("select name from movusers where id_index=?", {key}), "Measurer");
  EXPECT_EQ(Int("select is_client from movusers where id_index=?", {key}), 4);
  EXPECT_EQ(Int("select id_man from movusers where id_index=?", {key}), int(key));
  EXPECT_TRUE(Value("select uslog from movusers where id_index=?", {key}).isNull());
  EXPECT_TRUE(Value("select uspass from movusers where id_index=?", {key}).isNull());

  // "h" is no real hash. It only has to come through the edit unchanged, together with the login.
  const qint64 withLogin = PutUser({{"id_man", 40}, {"name", "L"}, {"uslog", "l"}, {"uspass", "h"}, {"is_client", 2}});
  ASSERT_FALSE(EditStaffAccount(Ctx(), withLogin, "L2", 1).has_value());
  EXPECT_EQ(Str("select uslog from movusers where id_index=?", {withLogin}), "l");
  EXPECT_EQ(Str("select uspass from movusers where id_index=?", {withLogin}), "h");
  EXPECT_EQ(Int("select canupdate from movusers where id_index=?", {withLogin}), 1);
}

TEST_P(AccountsTest, RoleListsAndPersonnelList) {
  PutUser({{"id_man", 11}, {"name", "B"}, {"is_client", 3}, {"id_profile", 10}});
  PutUser({{"id_man", 12}, {"name", "A"}, {"is_client", 3}, {"id_profile", 9}});
  PutUser({{"id_man", 13}, {"name", "C"}, {"is_client", 1}});
  PutUser({{"id_man", 14}, {"name", "D"}, {"is_client", 3}, {"status", 1}});
  EXPECT_EQ(UsersOfRole(db(), 3, false).size(), 1);
  // The flag chooses between live and deleted rows and does not add one to the other. Of the three
  // rows with role 3, true gives the live A and B, and false gives the deleted D.
  EXPECT_EQ(UsersOfRole(db(), 3, true).size(), 2);
  const QList<UserRow> staff = PersonnelList(db());
  ASSERT_EQ(staff.size(), 2);  // role 1 and the deleted row are left out
  EXPECT_EQ(staff[0].name, "A");
  EXPECT_EQ(staff[0].profileName, "Монтажник");
}

// Two workstations adding users at the same moment never take one id_man.
TEST_P(AccountsTest, ConcurrentAddsOnTheServerGetDistinctIdentifiers) {
  if (!isPostgres()) GTEST_SKIP() << "the server database's concurrency";
  PutUser({{"id_man", 5}, {"name", "Old"}});
  constexpr int kEach = 6;
  std::atomic<int> failures{0};
  auto worker = [&](int which) {
    // A Qt database connection may be used only in the thread that opened it, so each worker has
    // its own, under a unique name.
    vls::Database own(vls::test::uniqueConnectionName(QStringLiteral("adder")));
    if (!vls::test::openTarget(own, target())) {
      ++failures;
      return;
    }
    AdminContext ctx{own};
    ctx.serverMode = true;
    ctx.cost = vls::PasswordCost::Minimal;
    for (int i = 0; i < kEach; ++i) {
      AccountInput in;
      in.name = QStringLiteral("U%1-%2").arg(which).arg(i);
      in.login = in.name;
      in.branchText = QStringLiteral("Основной");
      try {
        if (AddAccount(ctx, in).has_value()) ++failures;
      } catch (const std::exception&) {
        // An exception leaving the thread's function would end the whole program, so it is counted
        // and judged later in the main thread.
        ++failures;
      }
    }
    own.close();
  };
  QThread* a = QThread::create(worker, 1);
  QThread* b = QThread::create(worker, 2);
  a->start();
  b->start();
  // Both threads must have finished before they are deleted and before the counter, which the
  // worker holds by reference, is read.
  a->wait();
  b->wait();
  delete a;
  delete b;
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(Int("select count(*) from movusers"), 1 + 2 * kEach);
  // One row put in first and six adds from each of two threads make 13. If two adds had both read
  // the same highest number, the distinct count would fall below the row count.
  EXPECT_EQ(Int("select count(distinct id_man) from movusers"), 1 + 2 * kEach);
}

VLS_INSTANTIATE_BACKEND_TEST(AccountsTest);

}  // namespace
