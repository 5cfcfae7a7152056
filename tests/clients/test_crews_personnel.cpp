/*
 * Checks saving of staff pay figures, adding of staff members and editing of crews against a test
 * database. Most tests put rows in, call one function of the clients code, then read the columns
 * back with plain SQL, so they see what was stored and not what the function reports. Each test
 * makes its own rows and keeps their keys, since the functions address a row by id_index. Two
 * empty fixtures split the database tests into a personnel and a crews suite, and the macros at
 * the end instantiate both; the number reading test needs no database.
 */
#include "clients/accounts.h"
#include "clients/crewstore.h"
#include "tests/clients/clientstestutil.h"
#include "tests/support/qstring_print.h"

using namespace vls::clients;

namespace {

TEST(TypedNumbers, ReadWithPointOrComma) {
  // The longest numeric start of the text counts: " -3.25x" gives -3.25 and "1.5.2" stops at its
  // second point with 1.5. Text without such a start gives 0, the same as a typed 0.
  const struct {
    const char* text;
    double value;
  } cases[] = {{"12,5", 12.5}, {"12.5", 12.5}, {" -3.25x", -3.25}, {"abc", 0}, {"", 0}, {"7,", 7}, {"1.5.2", 1.5}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ReadTypedNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

class PersonnelTest : public clientstest::ClientsDbTest {};

TEST_P(PersonnelTest, SaveWritesPayFiguresOfTheRowItNames) {
  // Both rows carry id_man 20, so a save that selected by id_man would also change Twin. The row
  // key is what tells them apart.
  const qint64 a = PutUser({{"id_man", 20}, {"name", "Anna"}, {"is_client", 3}, {"id_profile", 9}});
  const qint64 b = PutUser({{"id_man", 20}, {"name", "Twin"}, {"is_client", 3}, {"id_profile", 9}, {"zp", 1}});
  PayInput in;
  in.profileId = 7;
  in.branchId = 0;
  in.zp = "12,5";
  // Text that is no number is stored as 0, not refused and not left null.
  in.percentOfTurnover = "letters";
  in.percentOfArea = "3.25";
  ASSERT_TRUE(SavePersonnel(Ctx(), a, in));
  EXPECT_DOUBLE_EQ(Value("select zp from movusers where id_index=?", {a}).toDouble(), 12.5);
  EXPECT_DOUBLE_EQ(Value("select prec_oborot from movusers where id_index=?", {a}).toDouble(), 0);
  EXPECT_DOUBLE_EQ(Value("select prec_square from movusers where id_index=?", {a}).toDouble(), 3.25);
  EXPECT_EQ(Str("select name from movusers where id_index=?", {a}), "Anna");  // an empty name keeps it
  EXPECT_EQ(Int("select id_profile from movusers where id_index=?", {a}), 7);
  EXPECT_EQ(Int("select canupdate from movusers where id_index=?", {a}), 1);
  // A row sharing the identifier is another person.
  EXPECT_DOUBLE_EQ(Value("select zp from movusers where id_index=?", {b}).toDouble(), 1);
  EXPECT_EQ(Int("select id_man from movusers where id_index=?", {a}), 20);

  // Profile 0 refuses the whole save. The 99 typed beside it must not reach the row, so zp stays
  // 12.5.
  in.profileId = 0;
  in.zp = "99";
  EXPECT_FALSE(SavePersonnel(Ctx(), a, in));
  EXPECT_DOUBLE_EQ(Value("select zp from movusers where id_index=?", {a}).toDouble(), 12.5);
}

// The personnel page shows a stored 0 as "0"; only a figure never stored is
// an empty field. Saving what it shows keeps a stored figure as it was.
TEST_P(PersonnelTest, PayFieldsShowAStoredZeroAndLeaveOnlyNullEmpty) {
  const QVariant null(QMetaType(QMetaType::Double));
  const struct {
    QVariant stored;
    const char* shown;
  } cases[] = {{null, ""}, {0.0, "0"}, {12.5, "12.5"}, {1500.0, "1500"}, {-0.25, "-0.25"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    // Each case starts from an empty table, as the list below must hold exactly one person.
    db().exec("delete from movusers");
    const qint64 id = PutUser({{"id_man", 30},
                               {"name", "Pay"},
                               {"is_client", 3},
                               {"id_profile", 9},
                               {"zp", c.stored},
                               {"prec_oborot", c.stored},
                               {"prec_square", c.stored}});
    const QList<UserRow> staff = PersonnelList(db());
    ASSERT_EQ(staff.size(), 1);
    const UserRow& row = staff[0];
    for (const std::optional<double>& figure : {row.zp, row.prec_oborot, row.prec_square})
      EXPECT_EQ(PayFigureText(figure), QString::fromUtf8(c.shown));
    // A null has no figure to carry round, so the save is tried with stored values only.
    if (c.stored.isNull()) continue;
    PayInput in;
    in.profileId = 9;
    in.zp = PayFigureText(row.zp);
    in.percentOfTurnover = PayFigureText(row.prec_oborot);
    in.percentOfArea = PayFigureText(row.prec_square);
    ASSERT_TRUE(SavePersonnel(Ctx(), id, in));
    for (const char* column : {"zp", "prec_oborot", "prec_square"}) {
      const QVariant saved = Value(QStringLiteral("select %1 from movusers where id_index=?").arg(column), {id});
      // Needed beside the value check: a null also converts to 0 and would pass for the stored 0.
      EXPECT_FALSE(saved.isNull()) << column;
      EXPECT_DOUBLE_EQ(saved.toDouble(), c.stored.toDouble()) << column;
    }
  }
}

// Each case also breaks the checks that come later, so the text number shows which one is made
// first. Blank name, unknown branch and profile 0 together give 689; with the name right it is
// 1603, with the branch right too 1604.
TEST_P(PersonnelTest, NewStaffMemberChecksNameBranchProfileInOrder) {
  const struct {
    const char* name;
    const char* branch;
    int profile;
    int text;
  } cases[] = {{"  ", "Nowhere", 0, 689}, {"Ivan", "Nowhere", 0, 1603}, {"Ivan", "Основной", 0, 1604}};
  for (const auto& c : cases) {
    const Outcome out = AddStaffMember(Ctx(), QString::fromUtf8(c.name), QString::fromUtf8(c.branch), c.profile);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->text, c.text);
  }
  // None of the three refusals may leave a row behind.
  EXPECT_EQ(Int("select count(*) from movusers"), 0);
  qint64 key = 0;
  // An empty outcome means success. The key of the new row comes back through the last argument,
  // and the blanks around the name are cut off.
  ASSERT_FALSE(AddStaffMember(Ctx(), " Ivan ", "Основной", 9, &key).has_value());
  EXPECT_EQ(Str("select name from movusers where id_index=?", {key}), "Ivan");
  EXPECT_EQ(Int("select is_client from movusers where id_index=?", {key}), 3);
  EXPECT_EQ(Int("select id_group from movusers where id_index=?", {key}), 1);
  // A new person's id_man is the row's own key.
  EXPECT_EQ(Int("select id_man from movusers where id_index=?", {key}), int(key));
  EXPECT_EQ(Int("select canupdate from movusers where id_index=?", {key}), 1);
  EXPECT_TRUE(Value("select uslog from movusers where id_index=?", {key}).isNull());
}

class CrewsTest : public clientstest::ClientsDbTest {};

TEST_P(CrewsTest, CrewKeepsItsTypedNameAndABlankOneIsRefused) {
  // Key 0 stands for a refused name.
  EXPECT_EQ(AddCrew(Ctx(), "   "), 0);
  const qint64 key = AddCrew(Ctx(), " North ");
  ASSERT_GT(key, 0);
  // Blanks around a crew name are stored as typed, unlike those of a staff member's name.
  EXPECT_EQ(Str("select namebrigada from brigada where id_index=?", {key}), " North ");
  EXPECT_EQ(Int("select id_brigada from brigada where id_index=?", {key}), int(key));
  EXPECT_EQ(Int("select canupdate from brigada where id_index=?", {key}), 1);
  EXPECT_FALSE(RenameCrew(Ctx(), key, "  "));
  EXPECT_EQ(Str("select namebrigada from brigada where id_index=?", {key}), " North ");
}

// The typed name's blanks stay; what goes beyond the column does not.
TEST_P(CrewsTest, ACrewNameLongerThanItsColumnKeepsWhatTheColumnHolds) {
  // One blank and 49 Cyrillic letters: 50 characters but 99 bytes in UTF-8. Keeping all of them
  // shows that the limit counts characters; the six letters added below are what is cut.
  const QString fifty = QStringLiteral(" ") + QString(49, QChar(0x0411));
  const qint64 key = AddCrew(Ctx(), fifty + QStringLiteral("ригада"));
  ASSERT_GT(key, 0);
  EXPECT_EQ(Str("select namebrigada from brigada where id_index=?", {key}), fifty);
  EXPECT_TRUE(RenameCrew(Ctx(), key, QString(55, u'N')));
  EXPECT_EQ(Str("select namebrigada from brigada where id_index=?", {key}), QString(50, u'N'));
}

TEST_P(CrewsTest, MembersDialogAddsAndRemovesInOneStep) {
  PutUser({{"id_man", 31}, {"name", "Cutter"}, {"id_profile", 7}});
  PutUser({{"id_man", 32}, {"name", "Installer"}, {"id_profile", 9}});
  PutUser({{"id_man", 33}, {"name", "Welder"}, {"id_profile", 13}});  // no profile row 13: no candidate
  PutUser({{"id_man", 34}, {"name", "Manager"}, {"id_profile", 4}});
  const QList<CrewCandidate> candidates = LoadCrewCandidates(db());
  // The manager with profile 4 is left out as well, so the cutter and the installer remain.
  ASSERT_EQ(candidates.size(), 2);
  EXPECT_EQ(candidates[0].text, "Cutter - Раскройщик");

  const qint64 crewKey = AddCrew(Ctx(), "North");
  const int crew = Int("select id_brigada from brigada where id_index=?", {crewKey});
  // The third argument names who is to be in the crew afterwards. The last list holds both people,
  // yet one member row results.
  SetCrewMembers(Ctx(), crew, LoadCrewMembers(db(), crew), {31}, {31, 32});
  QList<CrewMember> members = LoadCrewMembers(db(), crew);
  ASSERT_EQ(members.size(), 1);
  EXPECT_EQ(Int("select id_server from brigada_sostav where id_index=?", {members[0].id_index}),
            int(members[0].id_index));
  EXPECT_EQ(Int("select canupdate from brigada_sostav where id_index=?", {members[0].id_index}), 1);

  // One call takes 31 out and puts 32 in; it needs the member rows as just loaded.
  SetCrewMembers(Ctx(), crew, members, {32}, {31, 32});
  members = LoadCrewMembers(db(), crew);
  ASSERT_EQ(members.size(), 1);
  EXPECT_EQ(members[0].id_man, 32);
  // Removal keeps the row and marks it with status 1 and canupdate 1.
  EXPECT_EQ(Int("select count(*) from brigada_sostav where status=1 and canupdate=1 and id_man=31"), 1);

  // Deleting the crew leaves its members' rows.
  DeleteCrew(Ctx(), crewKey);
  EXPECT_TRUE(LoadCrews(db()).isEmpty());
  EXPECT_EQ(LoadCrewMembers(db(), crew).size(), 1);
}

VLS_INSTANTIATE_BACKEND_TEST(PersonnelTest);
VLS_INSTANTIATE_BACKEND_TEST(CrewsTest);

}  // namespace
