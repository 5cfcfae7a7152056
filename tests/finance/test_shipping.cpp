// Shipping specifications on both backends: numbering, adding finished
// orders, the contents and the order list text, saving, "Готово", removal
// and deletion.

#include "finance/shippingdocuments.h"
#include "finance/shippingrecords.h"
#include "platform/transaction.h"
#include "tests/finance/financetestutil.h"

using financetest::FinanceDbTest;
using namespace vls::finance;

namespace {

class ShippingTest : public FinanceDbTest {
 protected:
  // Builds a new object for every call. What the tests carry from one step to the next lies in the
  // database, so nothing is lost between the calls.
  ShippingRecords Records() { return ShippingRecords(db(), session); }
};

// One number is taken per specification and written to the three number fields. Two specifications
// use 1 and 2 and leave techcount at 3, so the counter holds the next number to give out.
TEST_P(ShippingTest, ANewSpecificationCarriesOneNumberThriceAndSelfPickup) {
  const int first = Records().NewSpecification(QDate(2024, 3, 15), "самовывоз");
  const int second = Records().NewSpecification(QDate(2024, 3, 15), "самовывоз");
  const vls::RowSet row = db().query(
      "select numschet,numsf,numnakl,primotgr,status,canupdate,id_man,dateotgr,"
      "datesf,datenakl from specdata where id_index=?",
      {second});
  EXPECT_EQ(row.asString("numschet"), "2");
  EXPECT_EQ(row.asString("numsf"), "2");
  EXPECT_EQ(row.asString("numnakl"), "2");
  EXPECT_EQ(row.asString("primotgr"), "самовывоз");
  EXPECT_EQ(row.asInt("canupdate"), 1);
  EXPECT_EQ(row.asInt("id_man"), 12);
  EXPECT_DOUBLE_EQ(row.asDouble("datesf"), vls::toDayNumber(QDate(2024, 3, 15)));
  EXPECT_EQ(Text("select numschet from specdata where id_index=?", {first}), "1");
  EXPECT_EQ(Int("select techcount from sdparam"), 3);
}

// The header a transfer's printed documents carry; no specification, no header.
TEST_P(ShippingTest, TheHeaderOfAStoredSpecification) {
  const int spec = Records().NewSpecification(QDate(2024, 3, 15), "самовывоз");
  // Gives the waybill its own number and date and the sf its own number, so a mixed-up field would
  // show. The sf date stays on the 15th while the waybill moves to the 20th.
  db().exec("update specdata set numnakl='Н-7', numsf='СФ-8', datenakl=?, id_client=44 where id_index=?",
            {vls::toDayNumber(QDate(2024, 3, 20)), spec});
  const std::optional<SpecificationHeader> h = ReadSpecificationHeader(db(), spec);
  ASSERT_TRUE(h.has_value());
  EXPECT_EQ(h->number, Text("select numschet from specdata where id_index=?", {spec}));
  EXPECT_EQ(h->date.date(), QDate(2024, 3, 15));
  EXPECT_EQ(h->waybillNumber, "Н-7");
  EXPECT_EQ(h->waybillDate.date(), QDate(2024, 3, 20));
  EXPECT_EQ(h->sfNumber, "СФ-8");
  EXPECT_EQ(h->sfDate.date(), QDate(2024, 3, 15));
  EXPECT_EQ(h->clientServerId, 44);
  // An id with no row gives an empty optional, which a caller has to check before reading the
  // header.
  EXPECT_FALSE(ReadSpecificationHeader(db(), spec + 100).has_value());
}

TEST_P(ShippingTest, OnlyFinishedOrdersArePlacedAndGiveTheirClient) {
  const int spec = Records().NewSpecification(QDate(2024, 3, 15), "самовывоз");
  // The overridden nsatzak is what keeps this order from being accepted; the one created next
  // without it passes.
  const int early = Order(client, 10, {{"nsatzak", 2}});
  const int done = Order(client, 10);
  EXPECT_EQ(Records().AddOrder(spec, early), AddOrderResult::NotFinished);
  EXPECT_EQ(Records().AddOrder(spec, 0), AddOrderResult::NoOrder);
  EXPECT_EQ(Records().AddOrder(spec, done), AddOrderResult::Added);
  // A new specification has no client of its own choosing: adding the order writes the order's
  // client into it.
  EXPECT_EQ(Int("select id_client from specdata where id_index=?", {spec}), client);
  // The same order twice is two placements.
  EXPECT_EQ(Records().AddOrder(spec, done), AddOrderResult::Added);
  EXPECT_EQ(Int("select count(*) from speczak where status=0 and schindex=?", {spec}), 2);

  // A client still waiting for its server number (a negative one) is the
  // shipment's client as well.
  AddClient({{"nik", "Новый"}, {"id_server", -9}});
  const int spec2 = Records().NewSpecification(QDate(2024, 3, 15), "самовывоз");
  EXPECT_EQ(Records().AddOrder(spec2, Order(-9, 10)), AddOrderResult::Added);
  EXPECT_EQ(Int("select id_client from specdata where id_index=?", {spec2}), -9);
}

TEST_P(ShippingTest, ContentsWriteTheOrderListWithoutAnItogoRow) {
  const int spec = Records().NewSpecification(QDate(2024, 3, 15), "самовывоз");
  const int o1 = Order(client, 0);
  const int o2 = Order(client, 0);
  Position(o1, 4, 1, 100);
  Position(o2, 4, 2, 25);
  Records().AddOrder(spec, o1);
  Records().AddOrder(spec, o2);
  ContentsBuilder builder = Builder();
  // Shipping does more than build rows: it also stores the order ids in zakazstr, each followed by
  // a bar, so the text can be checked only after this call. The total is 1 x 100 + 2 x 25 = 150.
  const Contents c = builder.Shipping(spec);
  EXPECT_EQ(Text("select zakazstr from specdata where id_index=?", {spec}), QString("%1|%2|").arg(o1).arg(o2));
  EXPECT_DOUBLE_EQ(c.total, 150);
  EXPECT_EQ(c.rows.last().cells[0], "Всего по заказу");

  // Simplified, a stored order total is shown rounded to tenths, a half to even.
  db().exec("update zakaz set allprice=? where id_server=?", {123.25, o1});
  ContentsOptions simplified;
  // Simplified contents go by the stored order totals and not by the positions. The second order's
  // positions, worth 50, therefore add nothing, and the total is the first order's 123.25 shown as
  // 123.2.
  simplified.simplified = true;
  const Contents brief = Builder(simplified).Shipping(spec);
  ASSERT_EQ(brief.rows.size(), 4);
  EXPECT_EQ(brief.rows[1].cells[3], "123.2р.");
  EXPECT_DOUBLE_EQ(brief.total, 123.2);
  EXPECT_DOUBLE_EQ(brief.data.total, 123.2);
  // The order's estimate keeps the stored total for the documents.
  EXPECT_DOUBLE_EQ(brief.data.estimates[0].total, 123.25);

  // A removed line no longer has status 0, so the second pass finds the other line as the new
  // minimum. The emptied specification must then have its stored order list cleared as well.
  for (int i = 0; i < 2; ++i) Records().RemoveLine(Int("select min(id_index) from speczak where status=0"));
  EXPECT_TRUE(builder.Shipping(spec).rows.isEmpty());
  EXPECT_TRUE(Text("select zakazstr from specdata where id_index=?", {spec}).isEmpty());
}

TEST_P(ShippingTest, ReadyStampsTheOrdersAndDeletionTakesThemBack) {
  const int spec = Records().NewSpecification(QDate(2024, 3, 15), "самовывоз");
  const int order = Order(client, 10);
  Records().AddOrder(spec, order);
  ShippingFields fields;
  fields.way = "доставка";
  fields.number = "S-1";
  fields.note = "  у подъезда ";
  fields.total = 10.005;
  fields.date = QDateTime(QDate(2024, 3, 18), QTime(12, 0));
  fields.sfDate = fields.waybillDate = fields.date;
  // The sf number was never set in fields and is stored as NULL, not as an empty string. The note
  // loses its outer spaces.
  Records().Save(spec, fields);
  EXPECT_EQ(Text("select prim from specdata where id_index=?", {spec}), "у подъезда");
  EXPECT_TRUE(IsNull("select numsf from specdata where id_index=?", {spec}));
  // An empty note leaves the stored one in place, so saving can't be used to clear it.
  fields.note.clear();
  Records().Save(spec, fields);
  EXPECT_EQ(Text("select prim from specdata where id_index=?", {spec}), "у подъезда");

  // Copies the way and date of the specification to its orders, so Save has to come first for the
  // orders to get "доставка" and the 18th.
  Records().Ready(spec);
  EXPECT_EQ(OrderValue(order, "flotgr").toInt(), 1);
  EXPECT_EQ(OrderValue(order, "dost").toString(), "доставка");
  EXPECT_DOUBLE_EQ(OrderValue(order, "dateotgr").toDouble(), vls::toDayNumber(fields.date));

  // The specification row stays with status 1 and its lines leave status 0, while the orders lose
  // both the shipped mark and the date.
  Records().DeleteSpecification(spec);
  EXPECT_EQ(OrderValue(order, "flotgr").toInt(), 0);
  EXPECT_TRUE(OrderValue(order, "dateotgr").isNull());
  EXPECT_EQ(Int("select count(*) from speczak where status=0"), 0);
  EXPECT_EQ(Int("select status from specdata where id_index=?", {spec}), 1);
}

// The contents' pop-up takes the order out as the Delete key does and also
// clears its shipped mark and marks the specification changed.
TEST_P(ShippingTest, ThePopUpRemovalUnshipsTheOrderAndMarksTheSpecification) {
  const int spec = Records().NewSpecification(QDate(2024, 3, 15), "самовывоз");
  const int kept = Order(client, 10);
  const int taken = Order(client, 20);
  for (int order : {kept, taken}) Records().AddOrder(spec, order);
  Records().Ready(spec);
  // Ready has set the shipped marks by now; clearing canupdate afterwards lets the checks below
  // see which removal sets it again.
  db().exec("update specdata set canupdate=0");
  // Both ids are read before anything is removed, because the query looks for status 0, which a
  // removal ends.
  const int keyLine = Int("select id_index from speczak where id_zakaz=? and status=0", {kept});
  const int menuLine = Int("select id_index from speczak where id_zakaz=? and status=0", {taken});

  // Without the second argument the removal clears the order's date but leaves its shipped mark
  // and the specification's canupdate alone.
  EXPECT_TRUE(Records().RemoveLine(keyLine));
  EXPECT_EQ(OrderValue(kept, "flotgr").toInt(), 1);
  EXPECT_TRUE(OrderValue(kept, "dateotgr").isNull());
  EXPECT_EQ(Int("select canupdate from specdata where id_index=?", {spec}), 0);

  EXPECT_TRUE(Records().RemoveLine(menuLine, true));
  EXPECT_EQ(OrderValue(taken, "flotgr").toInt(), 0);
  EXPECT_TRUE(OrderValue(taken, "dateotgr").isNull());
  EXPECT_EQ(OrderValue(taken, "canupdate").toInt(), 1);
  EXPECT_EQ(Int("select canupdate from specdata where id_index=?", {spec}), 1);
  EXPECT_FALSE(Records().RemoveLine(menuLine, true));  // already out
  // Inside the transaction of the tab's action, the line already out writes
  // nothing and lets the action commit.
  vls::Transaction action(db());
  EXPECT_FALSE(Records().RemoveLine(menuLine, true));
  EXPECT_NO_THROW(action.commit());
}

// The shipping tab saves the date with the time of day its picker holds:
// the period takes its first day from midnight and its last day to the end.
TEST_P(ShippingTest, TheListTakesWholeDaysOfThePeriodAndTheNewestFirst) {
  const QDate first(2024, 3, 1), last(2024, 3, 31);
  struct Stored {
    const char* name;
    QDateTime at;
    bool listed;
  };
  // The moments lie one second on either side of midnight as well as inside the days. A period
  // compared with the bare last date would lose "last afternoon" and "last second".
  const Stored stored[] = {
      {"the evening before", QDateTime(first.addDays(-1), QTime(23, 59, 59)), false},
      {"first midnight", QDateTime(first, QTime(0, 0)), true},
      {"first afternoon", QDateTime(first, QTime(14, 37, 5)), true},
      {"last afternoon", QDateTime(last, QTime(14, 37, 5)), true},
      {"last second", QDateTime(last, QTime(23, 59, 59)), true},
      {"the midnight after", QDateTime(last.addDays(1), QTime(0, 0)), false},
  };
  QHash<int, QString> names;
  QSet<int> wanted;
  for (const Stored& s : stored) {
    const int spec = Records().NewSpecification(first, "самовывоз");
    ShippingFields fields;
    fields.way = "доставка";
    // Save replaces the date given to NewSpecification, so the specifications differ in their
    // moment although they were created for one day.
    fields.date = fields.sfDate = fields.waybillDate = s.at;
    Records().Save(spec, fields);
    names.insert(spec, s.name);
    if (s.listed) wanted.insert(spec);
  }
  const std::optional<vls::RowSet> rows = Records().List({QString(), -1, first, last});
  ASSERT_TRUE(rows.has_value());
  QSet<int> listed;
  for (int i = 0; i < rows->recordCount(); ++i) listed.insert(rows->valueAt(i, "id_index").toInt());
  // Compares membership for every stored specification, so both a missing and an extra one fail,
  // with the name of the moment in the message.
  for (auto it = names.cbegin(); it != names.cend(); ++it)
    EXPECT_EQ(listed.contains(it.key()), wanted.contains(it.key())) << it.value().toStdString();

  // Without a period, newest first; one downloaded without its date last on
  // both backends.
  const int undated = Records().NewSpecification(first, "самовывоз");
  // Databases differ in where they sort NULL, so the place of this row has to be settled by the
  // list itself. It comes last among the 6 + 1 rows.
  db().exec("update specdata set dateotgr=null where id_index=?", {undated});
  const std::optional<vls::RowSet> all = Records().List({});
  ASSERT_TRUE(all.has_value());
  ASSERT_EQ(all->recordCount(), int(std::size(stored)) + 1);
  EXPECT_EQ(names.value(all->valueAt(0, "id_index").toInt()), "the midnight after");
  EXPECT_EQ(all->valueAt(all->recordCount() - 1, "id_index").toInt(), undated);
}

VLS_INSTANTIATE_BACKEND_TEST(ShippingTest);

}  // namespace

namespace {

using vls::calc::MCalcData;

// The film line carries a quantity but no amount; its money is in totalCeiling. A positive
// componentAmount adds a line of two pieces at half the amount each: 300 gives 2 x 150 and a total
// of 1000 + 300 = 1300 for A-1.
MCalcData EstimateOf(const QString& title, double filmTotal, double filmQuantity, double componentAmount) {
  MCalcData e;
  e.title = title;
  e.totalCeiling = filmTotal;
  e.total = filmTotal + componentAmount;
  e.lines.append(vls::calc::calcdataS{});
  e.lines.last().kind = 1;
  e.lines.last().name = "Мат";
  e.lines.last().quantity = filmQuantity;
  if (componentAmount > 0) {
    e.sumComp = componentAmount;
    e.lines.append(vls::calc::calcdataS{});
    e.lines.last().kind = 3;
    e.lines.last().name = "Светильник";
    e.lines.last().unit = "шт";
    e.lines.last().quantity = 2;
    e.lines.last().price = componentAmount / 2;
    e.lines.last().amount = componentAmount;
  }
  return e;
}

TEST(ShippingDocumentRowsTest, EachKindListsItsRows) {
  vls::calc::TSchetData data;
  data.estimates = {EstimateOf("A-1", 1000, 20, 300), EstimateOf("A-2", 0, 0, 50)};
  struct Case {
    ShippingDocument kind;
    bool simplified;
    QStringList names;
    double sum;
  };
  // A-2 has a film line but no film money, so it gets no ceiling row in the detailed kinds. The
  // simplified Torg12 instead gives one row per order, A-2 included. The sums are 1000 for film,
  // 300 + 50 for components and 1350 for both.
  const Case cases[] = {
      {ShippingDocument::CeilingNote, false, {"Потолок: A-1  Мат"}, 1000},
      {ShippingDocument::ComponentsNote, false, {"A-1", "Светильник", "A-2", "Светильник"}, 350},
      {ShippingDocument::InvoiceFactura, false, {"Потолок: A-1  Мат", "Светильник", "Светильник"}, 1350},
      {ShippingDocument::Torg12, true, {"Потолок: A-1", "Потолок: A-2"}, 1350},
      {ShippingDocument::ComponentsNote, true, {"A-1", "Светильник", "A-2", "Светильник"}, 350},
  };
  for (const Case& c : cases) {
    const ShippingDocumentRows rows = BuildShippingRows(c.kind, data, c.simplified, " м2");
    QStringList names;
    for (const QStringList& row : rows.rows) names << row[0];
    EXPECT_EQ(names, c.names) << int(c.kind);
    EXPECT_DOUBLE_EQ(rows.sum, c.sum) << int(c.kind);
  }
  // The price is derived from the film total and quantity, 1000 / 20 = 50,00. Column 10 is the row
  // number, which runs on across the orders, so the component of A-2 gets 3.
  const ShippingDocumentRows f = BuildShippingRows(ShippingDocument::InvoiceFactura, data, false, " м2");
  EXPECT_EQ(f.rows[0],
            (QStringList{"Потолок: A-1  Мат", " м2", "20,00", "50,00", "1000,00", " ", " ", "без НДС", " ", " ", "1"}));
  EXPECT_EQ(f.rows[2][10], "3");
  // A heading row of the components note takes no number.
  EXPECT_EQ(BuildShippingRows(ShippingDocument::ComponentsNote, data, false, "").rows[0][10], " ");
}

}  // namespace
