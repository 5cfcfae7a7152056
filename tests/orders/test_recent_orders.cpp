// The recent-order search of the order pickers: the statement of each list
// and the orders it finds on both backends.

#include "orders/recentorderstore.h"
#include "platform/sqldialect.h"
#include "tests/orders/ordertestutil.h"

#include <QStringList>

using namespace vls::orders;
using orderstest::OrdersDbTest;

namespace {

// Runs the recent-order search against a real orders table: a test inserts rows through Order,
// reads a list back through Numbers and compares both the members and their sequence. Numbers
// keeps the sequence of ReadRecentOrders, so an expected list such as X-412, ABC-1203 also checks
// the sorting.
class RecentOrdersDbTest : public OrdersDbTest {
 protected:
  QStringList Numbers(RecentOrderList list, const QString& text) {
    QStringList out;
    for (const RecentOrderRow& r : ReadRecentOrders(db(), list, text)) out << r.nik + u'-' + r.numzaks;
    return out;
  }
  // Returns the value that tests use as the row's id_zakaz. The four named arguments are written
  // after `more` is copied, so they win over equal keys in it. numzaks is a QVariant so that a
  // null can be stored; numzak is an int and cannot be null here.
  int Order(const QString& nik, const QVariant& numzaks, int numzak, double day,
            const QMap<QString, QVariant>& more = {}) {
    QMap<QString, QVariant> c = more;
    c["nik"] = nik;
    c["numzaks"] = numzaks;
    c["numzak"] = numzak;
    c["zakdate"] = day;
    return AddOrder(c);
  }
};

// Needs no database: only the built SQL and its parameters are checked, with a default-constructed
// dialect.
TEST(RecentOrderStatements, TheTypedTextIsBoundAndNeverPartOfTheStatement) {
  const vls::SqlDialect dialect;
  for (const auto list : {RecentOrderList::OrderPicker, RecentOrderList::PolygonPicker, RecentOrderList::FigurePicker,
                          RecentOrderList::CombinedFirst, RecentOrderList::CombinedSecond}) {
    const SqlStatement plain = RecentOrderSearch(dialect, list, QString());
    EXPECT_TRUE(plain.params.isEmpty());
    // Without text, each of the five lists sorts equal dates by numzak, including the polygon
    // list, which changes to numzaks once text is given.
    EXPECT_TRUE(plain.sql.endsWith(QStringLiteral("order by zakaz.zakdate desc, zakaz.numzak desc LIMIT 100")))
        << plain.sql.toStdString();
    const SqlStatement found = RecentOrderSearch(dialect, list, QStringLiteral("O'K"));
    // The apostrophe would end a quoted SQL literal, so the text may appear only in the parameter,
    // wrapped in % to match at any position.
    EXPECT_FALSE(found.sql.contains(QStringLiteral("O'K"))) << found.sql.toStdString();
    EXPECT_EQ(found.params, QVariantList({QStringLiteral("%O'K%")}));
  }
  // The lists differ by their columns and their number column.
  const QString polygon = RecentOrderSearch(dialect, RecentOrderList::PolygonPicker, QStringLiteral("1")).sql;
  EXPECT_TRUE(polygon.contains(QStringLiteral("zakaz.dkoord")));
  EXPECT_TRUE(
      polygon.contains(QStringLiteral("not(zakaz.numzaks is null) order by zakaz.zakdate desc, zakaz.numzaks desc")));
  EXPECT_FALSE(
      RecentOrderSearch(dialect, RecentOrderList::OrderPicker, QString()).sql.contains(QStringLiteral("dkoord")));
  EXPECT_TRUE(
      RecentOrderSearch(dialect, RecentOrderList::CombinedSecond, QStringLiteral("1"))
          .sql.contains(QStringLiteral("not(zakaz.numzak is null) order by zakaz.zakdate desc, zakaz.numzak desc")));
}

TEST_P(RecentOrdersDbTest, EmptyTextListsTheHundredNewestByDateThenNumber) {
  // Integer division gives two orders to a day: 100 and 101 both fall on 45050, so the number has
  // to decide between them. With 102 rows and a limit of 100, the oldest pair, 0 and 1, drops out
  // and N-2 comes last.
  for (int i = 0; i < 102; ++i) Order(QStringLiteral("N"), QString::number(i), i, 45000 + i / 2);
  const QStringList all = Numbers(RecentOrderList::PolygonPicker, QString());
  ASSERT_EQ(all.size(), 100);
  EXPECT_EQ(all.first(), QStringLiteral("N-101"));
  EXPECT_EQ(all[1], QStringLiteral("N-100"));
  EXPECT_EQ(all.last(), QStringLiteral("N-2"));
}

TEST_P(RecentOrdersDbTest, TextIsFoundAnywhereInTheDisplayedNumberLiterally) {
  // The dates rise from row to row, so matches are expected in reverse order of insertion. Several
  // rows are near misses: 500 would match "50%" and axb would match "a_b" if % and _ acted as
  // wildcards.
  Order(QStringLiteral("ABC"), QStringLiteral("1203"), 1203, 45000);
  Order(QStringLiteral("X"), QStringLiteral("412"), 412, 45001);
  Order(QStringLiteral("Y"), QStringLiteral("5"), 5, 45002);
  Order(QStringLiteral("O'K"), QStringLiteral("7"), 7, 45003);
  Order(QStringLiteral("O K"), QStringLiteral("8"), 8, 45004);
  Order(QStringLiteral("Z"), QStringLiteral("50%"), 50, 45005);
  Order(QStringLiteral("Z"), QStringLiteral("500"), 500, 45006);
  Order(QStringLiteral("Иванов"), QStringLiteral("77"), 77, 45007);
  Order(QStringLiteral("Q"), QStringLiteral("a_b"), 9, 45008);
  Order(QStringLiteral("Q"), QStringLiteral("axb"), 10, 45009);
  const auto list = RecentOrderList::PolygonPicker;
  EXPECT_EQ(Numbers(list, QStringLiteral("12")), QStringList({"X-412", "ABC-1203"}));
  EXPECT_EQ(Numbers(list, QStringLiteral("O'K")), QStringList({"O'K-7"}));
  EXPECT_EQ(Numbers(list, QStringLiteral("50%")), QStringList({"Z-50%"}));
  EXPECT_EQ(Numbers(list, QStringLiteral("a_b")), QStringList({"Q-a_b"}));
  // Matches regardless of case in Cyrillic too, and across the hyphen that joins nik and number.
  EXPECT_EQ(Numbers(list, QStringLiteral("иВАНОВ-7")), QStringList({"Иванов-77"}));
  EXPECT_EQ(Numbers(list, QStringLiteral("'); delete from zakaz; --")), QStringList());
  // All ten rows are still there, so the typed delete was searched for as text and not executed.
  EXPECT_EQ(Int("select count(*) from zakaz"), 10);
}

TEST_P(RecentOrdersDbTest, DeadOrdersComponentOrdersAndUnknownStepsAreNeverListed) {
  // L-1 is the control; each other row adds one column value that must exclude it.
  Order(QStringLiteral("L"), QStringLiteral("1"), 1, 45000);
  Order(QStringLiteral("L"), QStringLiteral("2"), 2, 45000, {{"status", 1}});
  Order(QStringLiteral("L"), QStringLiteral("3"), 3, 45000, {{"status", 7}});
  Order(QStringLiteral("L"), QStringLiteral("4"), 4, 45000, {{"fmultfakt", 1}});
  Order(QStringLiteral("L"), QStringLiteral("5"), 5, 45000, {{"nsatzak", 9}});
  for (const auto list : {RecentOrderList::OrderPicker, RecentOrderList::PolygonPicker, RecentOrderList::CombinedFirst})
    for (const QString& text : {QString(), QStringLiteral("L-")})
      EXPECT_EQ(Numbers(list, text), QStringList({"L-1"})) << text.toStdString();
}

TEST_P(RecentOrdersDbTest, FilteredListsLeaveOutOrdersWithoutTheirNumber) {
  const int noText = Order(QStringLiteral("M"), QVariant(), 20, 45000);
  Order(QStringLiteral("M"), QStringLiteral("21"), 21, 45001);
  const int noNumber = Order(QStringLiteral("M"), QStringLiteral("22"), 0, 45002);
  // Order takes an int, so the null number has to be set afterwards.
  db().exec(QStringLiteral("update zakaz set numzak=null where id_zakaz=?"), {noNumber});
  EXPECT_EQ(Numbers(RecentOrderList::PolygonPicker, QString()).size(), 3);
  // M-22 stays because this list requires numzaks, not numzak; the next list drops it for its null
  // numzak.
  EXPECT_EQ(Numbers(RecentOrderList::PolygonPicker, QStringLiteral("M")), QStringList({"M-22", "M-21"}));
  EXPECT_EQ(Numbers(RecentOrderList::CombinedFirst, QStringLiteral("M")), QStringList({"M-21"}));
  Q_UNUSED(noText);
}

TEST_P(RecentOrdersDbTest, RowsCarryTheStoredDrawing) {
  const int id = Order(QStringLiteral("D"), QStringLiteral("1"), 1, 45000,
                       {{"dkoord", "0;0;100;0;100;100;0;100;"}, {"bform", "Last=4;"}, {"steps", 31}});
  // One day older, so the order with the drawing is rows[0]. It gets no dkoord, which must be
  // reported through dkoordNull.
  Order(QStringLiteral("D"), QStringLiteral("2"), 2, 44999);
  const auto rows = ReadRecentOrders(db(), RecentOrderList::PolygonPicker, "D-");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].id_zakaz, id);
  EXPECT_EQ(rows[0].dkoord, QStringLiteral("0;0;100;0;100;100;0;100;"));
  EXPECT_FALSE(rows[0].dkoordNull);
  EXPECT_EQ(rows[0].bform, QStringLiteral("Last=4;"));
  EXPECT_EQ(rows[0].steps, 31);
  // Day number 45000 counts from 30 December 1899.
  EXPECT_EQ(rows[0].zakdate.date(), QDate(2023, 3, 15));
  EXPECT_TRUE(rows[1].dkoordNull);
}

TEST_P(RecentOrdersDbTest, CombinedWindowOpensOnEveryLiveOrderByDateThenRisingNumber) {
  // The same rows as in the limit test, but here equal dates sort by rising number: N-100 comes
  // before N-101.
  for (int i = 0; i < 102; ++i) Order(QStringLiteral("N"), QString::number(i), i, 45000 + i / 2);
  Order(QStringLiteral("L"), QStringLiteral("1"), 1, 44000, {{"status", 1}});
  Order(QStringLiteral("L"), QStringLiteral("4"), 4, 44000, {{"fmultfakt", 1}});
  Order(QStringLiteral("L"), QStringLiteral("5"), 5, 44000, {{"nsatzak", 9}});
  QStringList all;
  for (const RecentOrderRow& r : ReadCombinedOpeningList(db())) all << r.nik + u'-' + r.numzaks;
  // 102 plus L-4 and L-5: no limit of 100 applies, and only the status 1 order is left out.
  // Component orders and unknown steps, which the searches exclude, are listed here.
  ASSERT_EQ(all.size(), 104);
  EXPECT_EQ(all.first(), QStringLiteral("N-100"));
  EXPECT_EQ(all[1], QStringLiteral("N-101"));
  EXPECT_EQ(all.mid(102), QStringList({"L-4", "L-5"}));
}

// The TEST_P bodies above run only through this instantiation, once for each backend.
VLS_INSTANTIATE_BACKEND_TEST(RecentOrdersDbTest);

}  // namespace
