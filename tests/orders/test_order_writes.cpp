// Writes of the order row: one column at a time, several at once, soft
// deletion; texts with quotes stay as typed and names outside the order row
// are refused.

#include "orders/store/orderwriter.h"
#include "tests/orders/ordertestutil.h"

#include <stdexcept>

using namespace vls::orders;
using orderstest::OrdersDbTest;

using OrderWritesTest = OrdersDbTest;

TEST_P(OrderWritesTest, SingleColumnWritesSetTheUploadFlag) {
  const int id = AddOrder({{"canupdate", 0}, {"prim", "старое"}});
  const int other = AddOrder({{"canupdate", 0}});
  struct Case {
    const char* column;
    QVariant value;
  };
  const Case cases[] = {
      {"name", "O'Neil; drop table zakaz; --"},
      {"Prim", "Примечание \"в кавычках\""},
      {"numzak", 15},
      {"allprice", 1234.5},
      {"dateplan", DayValue(QDateTime(QDate(2025, 12, 31), QTime(8, 30)))},
      {"tel", TextValue("")},
  };
  for (const Case& c : cases) {
    db().exec("update zakaz set canupdate=0 where id_zakaz=?", {id});
    UpdateOrderField(db(), c.column, c.value, id);
    const QVariant stored = OrderValue(id, c.column);
    if (c.value.isNull())
      EXPECT_TRUE(stored.isNull()) << c.column;
    else if (c.value.typeId() == QMetaType::Double)
      EXPECT_DOUBLE_EQ(stored.toDouble(), c.value.toDouble());
    else
      EXPECT_EQ(stored.toString(), c.value.toString()) << c.column;
    EXPECT_EQ(OrderValue(id, "canupdate").toInt(), 1);
  }
  EXPECT_NEAR(OrderValue(id, "dateplan").toDouble(), 46022.3541666667, 1e-9);
  EXPECT_EQ(OrderValue(other, "canupdate").toInt(), 0);
  EXPECT_TRUE(OrderValue(other, "name").isNull());

  UpdateOrderFields(db(), {{"nik", "Д'Артаньян"}, {"company", TextValue("")}}, other);
  EXPECT_EQ(OrderValue(other, "nik").toString(), "Д'Артаньян");
  EXPECT_EQ(OrderValue(other, "canupdate").toInt(), 1);
}

TEST_P(OrderWritesTest, OnlyColumnsOfTheOrderRowAreNamed) {
  const int id = AddOrder({});
  for (const char* bad : {"nosuchcolumn", "name=1,status", "id_zakaz; drop table zakaz", ""})
    EXPECT_THROW(UpdateOrderField(db(), bad, 1, id), std::invalid_argument) << bad;
  EXPECT_EQ(Int("select count(*) from zakaz"), 1);
  EXPECT_TRUE(OrderColumnNames().contains("id_zakaz"));
  EXPECT_TRUE(OrderColumnNames().contains("drawturn"));
  EXPECT_EQ(OrderColumnNames().size(), 126);
}

TEST_P(OrderWritesTest, DeletionMarksAndNeverRemoves) {
  const int a = AddOrder({{"compdata", "позиции"}, {"canupdate", 0}});
  const int b = AddOrder({{"compdata", "позиции"}});
  const int kept = AddOrder({{"compdata", "позиции"}});
  DeleteOrders(db(), {a, b, 0, -1});
  for (int id : {a, b}) {
    EXPECT_EQ(OrderValue(id, "status").toInt(), 1);
    EXPECT_EQ(OrderValue(id, "canupdate").toInt(), 1);
    EXPECT_TRUE(OrderValue(id, "compdata").isNull());
  }
  EXPECT_EQ(OrderValue(kept, "status").toInt(), 0);
  EXPECT_EQ(OrderValue(kept, "compdata").toString(), "позиции");
  EXPECT_EQ(Int("select count(*) from zakaz"), 3);
  EXPECT_EQ(ReadOrderRow(db(), a).asInt("id_zakaz"), a);
  EXPECT_TRUE(ReadOrderRow(db(), 9999).isEmpty());
}

VLS_INSTANTIATE_BACKEND_TEST(OrderWritesTest);
