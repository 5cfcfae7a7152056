// Writes of the order row: one column at a time, several at once, soft
// deletion; texts with quotes stay as typed and names outside the order row
// are refused.

#include "orders/store/ordercolumns.h"
#include "orders/store/orderwriter.h"
#include "platform/records/zakaz.h"
#include "tests/orders/ordertestutil.h"

#include <functional>
#include <stdexcept>

using namespace vls::orders;
using orderstest::OrdersDbTest;
using vls::records::Set;
namespace zakaz = vls::records::zakaz;

using OrderWritesTest = OrdersDbTest;

// Each case writes one column of the same order through its own lambda, then reads the column
// back. The second order is a control row that must stay untouched until the multi-column write at
// the end.
TEST_P(OrderWritesTest, SingleColumnWritesSetTheUploadFlag) {
  const int id = AddOrder({{"canupdate", 0}, {"prim", "старое"}});
  const int other = AddOrder({{"canupdate", 0}});
  // Dates are stored as fractional day numbers: 31 December 2025 is day 46022, and 8:30 adds
  // 8.5/24 = 0.3541667.
  const double planned = DayValue(QDateTime(QDate(2025, 12, 31), QTime(8, 30))).toDouble();
  struct Case {
    const char* column;
    std::function<void(vls::Database&, int)> write;
    QVariant value;
  };
  const Case cases[] = {
      {"name",
       [](vls::Database& db, int order) {
         // The apostrophe and semicolons would break or extend the statement if the text were
         // spliced into the SQL, so reading it back unchanged shows it was passed as a value.
         UpdateOrderField(db, zakaz::name, QStringLiteral("O'Neil; drop table zakaz; --"), order);
       },
       "O'Neil; drop table zakaz; --"},
      {"prim",
       [](vls::Database& db, int order) {
         UpdateOrderField(db, zakaz::prim, QStringLiteral("Примечание \"в кавычках\""), order);
       },
       "Примечание \"в кавычках\""},
      {"numzak", [](vls::Database& db, int order) { UpdateOrderField(db, zakaz::numzak, 15, order); }, 15},
      {"allprice", [](vls::Database& db, int order) { UpdateOrderField(db, zakaz::allprice, 1234.5, order); }, 1234.5},
      {"dateplan", [planned](vls::Database& db, int order) { UpdateOrderField(db, zakaz::dateplan, planned, order); },
       planned},
      {"tel", [](vls::Database& db, int order) { UpdateOrderField(db, zakaz::tel, std::nullopt, order); }, QVariant()},
  };
  for (const Case& c : cases) {
    // Cleared every round, otherwise the flag raised by an earlier case would satisfy the check
    // below.
    db().exec("update zakaz set canupdate=0 where id_zakaz=?", {id});
    c.write(db(), id);
    const QVariant stored = OrderValue(id, c.column);
    // Null is tested first because an empty QVariant has no type to choose by; doubles are
    // compared with a tolerance, the rest as text, so 15 matches "15".
    if (c.value.isNull())
      EXPECT_TRUE(stored.isNull()) << c.column;
    else if (c.value.typeId() == QMetaType::Double)
      EXPECT_DOUBLE_EQ(stored.toDouble(), c.value.toDouble());
    else
      EXPECT_EQ(stored.toString(), c.value.toString()) << c.column;
    EXPECT_EQ(OrderValue(id, "canupdate").toInt(), 1);
  }
  EXPECT_NEAR(OrderValue(id, "dateplan").toDouble(), 46022.3541666667, 1e-9);
  // Must come before the write to this order below, which raises its flag.
  EXPECT_EQ(OrderValue(other, "canupdate").toInt(), 0);
  EXPECT_TRUE(OrderValue(other, "name").isNull());

  UpdateOrderFields(db(), {Set(zakaz::nik, QStringLiteral("Д'Артаньян")), Set(zakaz::company, std::nullopt)}, other);
  EXPECT_EQ(OrderValue(other, "nik").toString(), "Д'Артаньян");
  EXPECT_TRUE(OrderValue(other, "company").isNull());
  EXPECT_EQ(OrderValue(other, "canupdate").toInt(), 1);
  EXPECT_TRUE(TextValue("").isNull());
}

TEST_P(OrderWritesTest, OnlyColumnsOfTheOrderRowAreNamed) {
  AddOrder({});
  // An unknown name, an assignment smuggled in, a second statement and an empty name must all
  // throw before any SQL is built from them.
  for (const char* bad : {"nosuchcolumn", "name=1,status", "id_zakaz; drop table zakaz", ""})
    EXPECT_THROW(OrderColumn(bad), std::invalid_argument) << bad;
  // The lookup ignores case and returns the column's own spelling, quoted.
  EXPECT_EQ(OrderColumn("Prim"), "\"prim\"");
  EXPECT_EQ(Int("select count(*) from zakaz"), 1);
  EXPECT_TRUE(OrderColumnNames().contains("id_zakaz"));
  EXPECT_TRUE(OrderColumnNames().contains("drawturn"));
  // Pins the number of known columns, so adding or dropping one means changing this figure too.
  EXPECT_EQ(OrderColumnNames().size(), 126);
}

TEST_P(OrderWritesTest, DeletionMarksAndNeverRemoves) {
  const int a = AddOrder({{"compdata", "позиции"}, {"canupdate", 0}});
  const int b = AddOrder({{"compdata", "позиции"}});
  const int kept = AddOrder({{"compdata", "позиции"}});
  // 0 and -1 match no order here; they must neither fail the call nor stop a and b from being
  // marked.
  DeleteOrders(db(), {a, b, 0, -1});
  for (int id : {a, b}) {
    EXPECT_EQ(OrderValue(id, "status").toInt(), 1);
    EXPECT_EQ(OrderValue(id, "canupdate").toInt(), 1);
    EXPECT_TRUE(OrderValue(id, "compdata").isNull());
  }
  EXPECT_EQ(OrderValue(kept, "status").toInt(), 0);
  EXPECT_EQ(OrderValue(kept, "compdata").toString(), "позиции");
  EXPECT_EQ(Int("select count(*) from zakaz"), 3);
  // A deleted order can still be read by its key, while an unknown key gives an empty row instead
  // of an exception.
  EXPECT_EQ(ReadOrderRow(db(), a).asInt("id_zakaz"), a);
  EXPECT_TRUE(ReadOrderRow(db(), 9999).isEmpty());
}

VLS_INSTANTIATE_BACKEND_TEST(OrderWritesTest);
