#include "orders/scanner/scanstore.h"
#include "platform/schema/schemabuilder.h"
#include "platform/schema/schematables.h"
#include "tests/support/dbtest.h"

namespace vls::orders::test {
namespace {

using BadgeUserDb = vls::test::BackendTest;

TEST_P(BadgeUserDb, ExactlyOneUserRowAcceptsTheBadge) {
  const auto* users = schema::FindTable("movusers");
  ASSERT_NE(users, nullptr);
  db().exec(schema::CreateTableSql(*users, dialect()));
  for (const int idMan : {7, 8, 8})
    db().exec(QStringLiteral("insert into movusers (id_man, name) values (?, ?)"), {idMan, QStringLiteral("x")});

  struct Case {
    int idMan;
    bool accepted;
    const char* what;
  } cases[] = {
      {7, true, "one user"},
      {8, false, "two rows with one id_man are no badge"},
      {9, false, "no such user"},
      {0, false, "zero"},
  };
  for (const Case& c : cases) EXPECT_EQ(IsBadgeUser(db(), c.idMan), c.accepted) << c.what;
}

VLS_INSTANTIATE_BACKEND_TEST(BadgeUserDb);

}  // namespace
}  // namespace vls::orders::test
