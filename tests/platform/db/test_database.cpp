#include "platform/database.h"
#include "tests/support/dbtest.h"

using vls::test::BackendTest;
using DatabaseTest = BackendTest;

TEST_P(DatabaseTest, Smoke)
{
    db().exec("CREATE TABLE t (id " + dialect().columnType("counter") + ", name " + dialect().columnType("varchar(50)") + ")");
    const qint64 k = db().insertReturningKey("INSERT INTO t (name) VALUES (?)", {QStringLiteral("ИВАНОВ")}, "id");
    EXPECT_EQ(k, 1);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM t WHERE " + dialect().likeNoCase("name", "?"), {QStringLiteral("иван%")}).toInt(), 1);
}
VLS_INSTANTIATE_BACKEND_TEST(DatabaseTest);
