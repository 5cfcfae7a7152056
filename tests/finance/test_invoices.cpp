// Invoice records on both backends: numbering from the counter (also from two
// connections at once), the list search, adding and removing orders, the
// contents with their total rows, "Принять", "Готово" and deletion.

#include "finance/balances.h"
#include "finance/invoicerecords.h"
#include "finance/shippingrecords.h"
#include "platform/transaction.h"
#include "tests/finance/financetestutil.h"

#include <QSet>

#include <thread>

using financetest::FinanceDbTest;
using namespace vls::finance;

namespace {

// Records() makes a new InvoiceRecords on each call, over the same connection and session, so what
// one call leaves for the next is read back from the database and not from a kept object.
class InvoiceTest : public FinanceDbTest {
 protected:
  InvoiceRecords Records() { return InvoiceRecords(db(), session); }
  QString NumberOf(int invoice) { return Text("select numschet from schetdata where id_index=?", {invoice}); }
};

TEST_P(InvoiceTest, NewInvoicesAreNumberedFromTheCounter) {
  InvoiceRecords records = Records();
  const int first = records.NewInvoice(QDate(2024, 3, 15));
  const int second = records.NewInvoice(QDate(2024, 3, 15));
  EXPECT_EQ(NumberOf(first), "1");
  EXPECT_EQ(NumberOf(second), "2");
  // The counter holds the next free number, not the last one used: after invoices 1 and 2 it
  // stands at 3.
  EXPECT_EQ(Int("select schetcount from sdparam"), 3);
  EXPECT_EQ(Int("select id_server from schetdata where id_index=?", {second}), second);
  // 12 and 3 are the user and group SetUp() put into the session; the client stays null until
  // orders are added.
  EXPECT_EQ(Int("select id_man from schetdata where id_index=?", {second}), 12);
  EXPECT_EQ(Int("select id_group from schetdata where id_index=?", {second}), 3);
  EXPECT_TRUE(IsNull("select id_client from schetdata where id_index=?", {second}));

  // Without the counter row the number stays empty.
  db().exec("delete from sdparam");
  // NewInvoice() must still create the row and return its key here, since the key is what the
  // query looks up.
  EXPECT_TRUE(IsNull("select numschet from schetdata where id_index=?", {records.NewInvoice(QDate(2024, 3, 16))}));
}

// Two threads create 15 invoices each over their own connections. Reading the counter and raising
// it must act as one step, or both threads could take the same number.
TEST_P(InvoiceTest, TwoConnectionsCreatingInvoicesAtOnceNeverShareANumber) {
  constexpr int kEach = 15;
  // One list per thread, so neither needs a lock; they are read only after both joins.
  QStringList errors[2];
  auto work = [&](int n) {
    vls::Database other(vls::test::uniqueConnectionName(QStringLiteral("inv")));
    if (!vls::test::openTarget(other, target())) {
      errors[n] << other.errorText();
      return;
    }
    InvoiceRecords records(other, session);
    for (int i = 0; i < kEach; ++i) {
      try {
        records.NewInvoice(QDate(2024, 3, 15));
      } catch (const vls::DatabaseError& e) {
        // An exception leaving a thread's function would end the whole test program, so it is kept
        // as text and reported by the main thread.
        errors[n] << e.message();
      }
    }
  };
  std::thread a(work, 0), b(work, 1);
  a.join();
  b.join();
  ASSERT_TRUE(errors[0].isEmpty() && errors[1].isEmpty())
      << errors[0].join(";").toStdString() << errors[1].join(";").toStdString();
  const vls::RowSet rows = db().query("select numschet from schetdata");
  QSet<QString> numbers;
  for (int i = 0; i < rows.recordCount(); ++i) numbers.insert(rows.valueAt(i, "numschet").toString());
  EXPECT_EQ(rows.recordCount(), 2 * kEach);
  // The set drops duplicates, so a shared number would make it smaller than the 30 rows. The
  // counter must end at 31, which also shows that no number was skipped.
  EXPECT_EQ(numbers.size(), rows.recordCount());
  EXPECT_EQ(Int("select schetcount from sdparam"), 2 * kEach + 1);
}

TEST_P(InvoiceTest, ListSearchesByKindOrPeriod) {
  const int other = AddClient({{"nik", "Петров"}, {"company", "Альфа"}});
  const int a = Invoice(client, 100, "A-15");
  const int b = Invoice(other, 200, "B-7");
  // Downloaded without its date: last in the list on both backends.
  const int undated = Invoice(AddClient({{"nik", "Сидоров"}, {"company", "Бета"}}), 300, "C-1");
  db().exec("update schetdata set schetdate=? where id_index=?", {vls::toDayNumber(QDate(2024, 3, 1)), a});
  db().exec("update schetdata set schetdate=? where id_index=?", {vls::toDayNumber(QDate(2024, 3, 20)), b});
  // Databases differ in where they sort nulls, so the expected order {b, a, undated} pins it: 20
  // March, 1 March, then the row without a date.
  db().exec("update schetdata set schetdate=null where id_index=?", {undated});
  struct Case {
    InvoiceListFilter filter;
    QList<int> expected;
  };
  // The second value picks the field searched: 0 the invoice number, 1 the nick, 2 the company; -1
  // goes with an empty text and lists by period. Both ends of a period count, so 1 March to 1
  // March finds a. An open end sets no bound, but a period starting on 2 March still leaves out
  // the undated invoice.
  const Case cases[] = {
      {{"A-", 0, {}, {}}, {a}},
      {{"Пет", 1, {}, {}}, {b}},
      {{"ООО", 2, {}, {}}, {a}},
      {{"", -1, QDate(2024, 3, 1), QDate(2024, 3, 1)}, {a}},
      {{"", -1, QDate(2024, 3, 2), {}}, {b}},
      {{"", -1, {}, {}}, {b, a, undated}},
      // A search text ignores the period.
      {{"B", 0, QDate(2030, 1, 1), {}}, {b}},
  };
  for (const Case& c : cases) {
    const auto rows = Records().List(c.filter);
    ASSERT_TRUE(rows.has_value());
    QList<int> got;
    for (int i = 0; i < rows->recordCount(); ++i) got << rows->valueAt(i, "id_index").toInt();
    EXPECT_EQ(got, c.expected) << c.filter.searchText.toStdString();
  }
  EXPECT_EQ(Records().List({"A", 0, {}, {}})->valueAt(0, "company").toString(), "ООО Свет");
  // A kind outside the known ones gives no row set at all, which callers must tell apart from an
  // empty list.
  EXPECT_FALSE(Records().List({"A", 3, {}, {}}).has_value());
}

// A networked dealer's orders are booked to the dealer's own client row: an
// invoice made for one lists the customer by its order's own copy of the
// client's fields, never the blank own row; an invoice of a client of the
// base keeps that client's names.
TEST_P(InvoiceTest, AnInvoiceOfTheDealersOwnRowIsListedUnderItsOrdersCustomer) {
  // Server key 1 is the dealer's own row. Its names are blanked so that a name in the list can
  // only come from the order.
  db().exec("update client set nik=null,name=null,company=null,status=0 where id_server=1");
  // Order() also fills the order's nik with "Иванов", yet the list is expected to show "Сидоров"
  // as the nick: the order's name is what counts here.
  const int order = Order(1, 0, {{"name", "Сидоров"}, {"company", "Сидоров и К"}});
  const int inv = Records().NewInvoice(QDate(2024, 3, 15));
  ContentsBuilder contents = Builder();
  ASSERT_EQ(Records().AddOrders(inv, {Int("select id_server from zakaz where id_zakaz=?", {order})}, 0, 1, contents),
            1);
  const int own = Invoice(client, 100, "K-1");
  const auto rows = Records().List({"", -1, {}, {}});
  ASSERT_TRUE(rows.has_value());
  const struct {
    int invoice;
    const char* nik;
    const char* company;
  } cases[] = {{inv, "Сидоров", "Сидоров и К"}, {own, "Иванов", "ООО Свет"}};
  for (const auto& c : cases) {
    // Without this flag an invoice missing from the list would pass, as the checks inside the loop
    // would never run.
    bool listed = false;
    for (int r = 0; r < rows->recordCount(); ++r) {
      if (rows->valueAt(r, "id_index").toInt() != c.invoice) continue;
      listed = true;
      EXPECT_EQ(rows->valueAt(r, "nik").toString(), QString::fromUtf8(c.nik));
      EXPECT_EQ(rows->valueAt(r, "company").toString(), QString::fromUtf8(c.company));
    }
    EXPECT_TRUE(listed) << c.invoice;
  }
}

// A client the base holds in two rows under one server key (an exchange, an
// import) lists his invoice and his specification once in every list, named
// by his first row: the invoice became his when an order was added to it.
TEST_P(InvoiceTest, AClientHeldInTwoRowsListsHisRecordsOnce) {
  const int order = Order(client, 0);
  const int inv = Records().NewInvoice(QDate(2024, 3, 15));
  ContentsBuilder contents = Builder();
  ASSERT_EQ(Records().AddOrders(inv, {order}, 0, client, contents), 1);
  const int spec = ShippingRecords(db(), session).NewSpecification(QDate(2024, 3, 15), "Самовывоз");
  db().exec("update specdata set id_client=? where id_index=?", {client, spec});
  // The second row is added last and shares the server key, so a plain join on id_server would now
  // give every record of this client twice. The counts below must stay at 1 in the invoice list,
  // the balance tab's invoices and the specifications.
  AddClient({{"nik", "Иванов-2"}, {"company", "ООО Свет"}, {"id_server", client}});
  const auto count = [](const vls::RowSet& rows, const char* key, int id) {
    int n = 0;
    for (int r = 0; r < rows.recordCount(); ++r) n += rows.valueAt(r, key).toInt() == id ? 1 : 0;
    return n;
  };
  const auto invoices = Records().List({"", -1, {}, {}});
  ASSERT_TRUE(invoices.has_value());
  EXPECT_EQ(count(*invoices, "id_index", inv), 1);
  BalanceView view;
  view.client = client;
  view.period = false;
  const vls::RowSet owed = Balances(db()).Invoices(view, QStringLiteral("id_index"));
  EXPECT_EQ(count(owed, "id_index", inv), 1);
  const auto specs = ShippingRecords(db(), session).List({});
  ASSERT_TRUE(specs.has_value());
  EXPECT_EQ(count(*specs, "id_index", spec), 1);
  for (int r = 0; r < invoices->recordCount(); ++r) {
    if (invoices->valueAt(r, "id_index").toInt() == inv) {
      // The first row's nick is wanted, not "Иванов-2" from the row added later.
      EXPECT_EQ(invoices->valueAt(r, "nik").toString(), "Иванов");
    }
  }
}

TEST_P(InvoiceTest, AddingOrdersBillsEachOrderOnceAndTakesTheTotal) {
  const int o1 = Order(client, 0);
  const int o2 = Order(client, 0);
  Position(o1, 2, 10, 30, {{"id_compnm", 7}});
  Position(o2, 4, 2, 50);
  const int inv = Records().NewInvoice(QDate(2024, 3, 15));
  ContentsBuilder builder = Builder({false, true});
  EXPECT_EQ(Records().AddOrders(inv, {o1, o2}, 0, client, builder), 2);
  // 10 * 30 from the first order plus 2 * 50 from the second.
  EXPECT_DOUBLE_EQ(db().scalar("select allprice from schetdata where id_index=?", {inv}).toDouble(), 400.0);
  EXPECT_EQ(Int("select id_client from schetdata where id_index=?", {inv}), client);
  EXPECT_EQ(Int("select stateopl from schetdata where id_index=?", {inv}), 0);
  EXPECT_EQ(Int("select canupdate from schetdata where id_index=?", {inv}), 1);
  EXPECT_EQ(OrderValue(o2, "numschet").toString(), NumberOf(inv));

  // An order already billed is skipped, also by another invoice.
  const int inv2 = Records().NewInvoice(QDate(2024, 3, 15));
  EXPECT_EQ(Records().AddOrders(inv2, {o1}, 0, client, builder), 0);
  // Still the two lines of the first invoice: a skipped order leaves no line behind.
  EXPECT_EQ(Int("select count(*) from pricedata where status=0"), 2);

  // An order without a server key stops the adding; those before it stay.
  const int o3 = Order(client, 0);
  const int o4 = Order(client, 0);
  // The 0 ends the run instead of being passed over: o3 is billed, o4 is not, and the count
  // returned is 1.
  EXPECT_EQ(Records().AddOrders(inv2, {o3, 0, o4}, 0, client, builder), 1);
  EXPECT_EQ(Int("select count(*) from pricedata where status=0 and id_zakaz=?", {o4}), 0);

  // A client still waiting for its server number (a negative one) is the
  // invoice's client as well.
  AddClient({{"nik", "Новый"}, {"id_server", -9}});
  // The order is booked under the same -9, so a check for a client key above zero would lose this
  // client.
  const int o5 = Order(-9, 0);
  const int inv3 = Records().NewInvoice(QDate(2024, 3, 15));
  EXPECT_EQ(Records().AddOrders(inv3, {o5}, 0, -9, builder), 1);
  EXPECT_EQ(Int("select id_client from schetdata where id_index=?", {inv3}), -9);
}

TEST_P(InvoiceTest, ChildOrdersComeWithTheirParent) {
  const int parent = Order(client, 0);
  const int child = Order(client, 0, {{"parent", parent}});
  // This child has status 1 and must stay out, so the result is 2: the parent and the child above.
  // The parent's key is passed twice, as an order to bill and as the parent whose children are
  // wanted.
  Order(client, 0, {{"parent", parent}, {"status", 1}});
  const int inv = Records().NewInvoice(QDate(2024, 3, 15));
  ContentsBuilder builder = Builder();
  EXPECT_EQ(Records().AddOrders(inv, {parent}, parent, client, builder), 2);
  EXPECT_EQ(OrderValue(child, "numschet").toString(), NumberOf(inv));
}

TEST_P(InvoiceTest, ContentsEndWithItogoOnlyForTwoOrMoreOrders) {
  const int o1 = Order(client, 0, {{"numzaks", "15"}, {"dvers", "2"}});
  const int o2 = Order(client, 0, {{"numzaks", "16"}, {"status", 4}, {"fmultfakt", 1}});
  Position(o1, 4, 2, 50);
  Position(o1, 2, 1, 99, {{"id_spec", 2}});  // harpoon, hidden unless shown
  Position(o2, 4, 1, 300);
  Position(o2, 4, 1, 40, {{"status", 3}});  // returned: negative quantity
  const int inv = Invoice(client, 0);
  // The line is inserted by hand, which leaves the invoice's stored total at 0; the totals checked
  // below come from the builder.
  db().exec("insert into pricedata(id_zakaz,schindex,status) values(?,?,0)", {o1, inv});

  ContentsBuilder builder = Builder();
  Contents one = builder.Invoice(inv, "1", {});
  // Heading, one position and the order's subtotal. The harpoon gets no row and its 99 is not in
  // the total of 100.
  ASSERT_EQ(one.rows.size(), 3);
  EXPECT_EQ(one.rows[0].cells[0], "Иванов-15-2");
  EXPECT_EQ(one.rows[0].kind, kHeadingRow);
  EXPECT_EQ(one.rows[1].cells, (QStringList{"", "2 ", "50р.", "100р."}));
  EXPECT_EQ(one.rows[2].cells[0], "Всего по заказу");
  EXPECT_DOUBLE_EQ(one.total, 100);

  db().exec("insert into pricedata(id_zakaz,schindex,status) values(?,?,0)", {o2, inv});
  Contents two = builder.Invoice(inv, "1", {});
  // Three rows for the first order, four for the second (heading, two positions, subtotal) and the
  // grand total. The second order gives 300 - 40 = 260, so the sum is 360.
  ASSERT_EQ(two.rows.size(), 8);
  EXPECT_EQ(two.rows[3].cells[0], "B-Иванов-16");
  EXPECT_EQ(two.rows[5].cells[1], "-1 ");
  EXPECT_EQ(two.rows.last().cells, (QStringList{"Итого", "", "", "360р."}));
  EXPECT_EQ(two.rows.last().key, -1);
  EXPECT_DOUBLE_EQ(two.total, 360);
  EXPECT_EQ(two.data.estimates.size(), 2);

  ContentsOptions simplified;
  simplified.simplified = true;
  db().exec("update zakaz set allprice=? where id_zakaz=?", {123.5, o1});
  ContentsBuilder simple = Builder(simplified);
  const Contents s = simple.Invoice(inv, "1", {});
  EXPECT_EQ(s.rows.size(), 5);
  // The simplified contents show the order's stored allprice, 123.5, and not the 100 its positions
  // add up to.
  EXPECT_EQ(s.rows[1].cells[3], "123.5р.");
}

TEST_P(InvoiceTest, RemovingALineFreesTheOrderAndRecomputesTheTotal) {
  const int o1 = Order(client, 0);
  const int o2 = Order(client, 0);
  Position(o1, 4, 1, 100);
  Position(o2, 4, 1, 250);
  const int inv = Records().NewInvoice(QDate(2024, 3, 15));
  ContentsBuilder builder = Builder();
  Records().AddOrders(inv, {o1, o2}, 0, client, builder);
  // Cleared first, so that the 1 found afterwards can only come from RemoveLine().
  db().exec("update schetdata set canupdate=0 where id_index=?", {inv});
  const int line = Int("select id_index from pricedata where id_zakaz=?", {o2});

  EXPECT_TRUE(Records().RemoveLine(line, builder));
  EXPECT_DOUBLE_EQ(db().scalar("select allprice from schetdata where id_index=?", {inv}).toDouble(), 100.0);
  EXPECT_EQ(Int("select canupdate from schetdata where id_index=?", {inv}), 1);
  EXPECT_TRUE(OrderValue(o2, "numschet").toString().isEmpty());
  EXPECT_FALSE(Records().RemoveLine(line, builder));
  // Inside the transaction of the tab's action, a line already gone or an
  // invoice not there writes nothing and lets the action commit.
  vls::Transaction action(db());
  EXPECT_FALSE(Records().RemoveLine(line, builder));
  // o2 was freed above, so the 0 is due to the invoice key that has no row and not to an order
  // already billed.
  EXPECT_EQ(Records().AddOrders(inv + 100, {o2}, 0, client, builder), 0);
  EXPECT_NO_THROW(action.commit());
}

TEST_P(InvoiceTest, ChangeClientMarksTheInvoiceChanged) {
  const int inv = Invoice(client, 10);
  // Adding or editing leaves the mark at 1; it is cleared so the check sees ChangeClient() set it.
  db().exec("update schetdata set canupdate=0");
  Records().ChangeClient(inv, 777);
  EXPECT_EQ(Int("select id_client from schetdata where id_index=?", {inv}), 777);
  EXPECT_EQ(Int("select canupdate from schetdata where id_index=?", {inv}), 1);
}

// Follows one invoice through its life. Each step must carry the invoice's state over to its
// order, and deletion must take it back.
TEST_P(InvoiceTest, AcceptReadyAndDeleteStampTheOrders) {
  const int o1 = Order(client, 0);
  const int inv = Records().NewInvoice(QDate(2024, 3, 15));
  ContentsBuilder builder = Builder();
  Records().AddOrders(inv, {o1}, 0, client, builder);

  InvoiceFields fields{"77/3", QDateTime(QDate(2024, 3, 20), QTime()), true, QDateTime(QDate(2024, 3, 21), QTime()),
                       512.345};
  Records().Accept(inv, fields);
  EXPECT_EQ(NumberOf(inv), "77/3");
  // The typed total is stored with two decimals, 512.345 becoming 512.34 and not 512.35.
  EXPECT_DOUBLE_EQ(db().scalar("select allprice from schetdata where id_index=?", {inv}).toDouble(), 512.34);
  EXPECT_DOUBLE_EQ(db().scalar("select dateopl from schetdata where id_index=?", {inv}).toDouble(),
                   vls::toDayNumber(QDate(2024, 3, 21)));
  EXPECT_EQ(OrderValue(o1, "numschet").toString(), "77/3");
  // The fields still carry the payment date; with paid off it must be ignored and the stored one
  // cleared to null.
  fields.paid = false;
  Records().Accept(inv, fields);
  EXPECT_TRUE(IsNull("select dateopl from schetdata where id_index=?", {inv}));

  db().exec("update schetdata set stateopl=2 where id_index=?", {inv});
  // Emptied so that the number found next was written by Ready() and not left over from Accept().
  db().exec("update zakaz set numschet=null");
  Records().Ready(inv, false);
  EXPECT_EQ(OrderValue(o1, "numschet").toString(), "77/3");
  // With false only the number reaches the order; the invoice's payment state 2 is copied when the
  // flag is true.
  EXPECT_NE(OrderValue(o1, "stateopl").toInt(), 2);
  Records().Ready(inv, true);
  EXPECT_EQ(OrderValue(o1, "stateopl").toInt(), 2);
  EXPECT_EQ(Records().InvoiceOfOrder(o1), inv);

  Records().DeleteInvoice(inv);
  // Deletion marks the row with status 1 and keeps it. Its lines no longer count as live and the
  // order loses its number, so InvoiceOfOrder() answers 0.
  EXPECT_EQ(Int("select status from schetdata where id_index=?", {inv}), 1);
  EXPECT_EQ(Int("select count(*) from pricedata where status=0"), 0);
  EXPECT_TRUE(OrderValue(o1, "numschet").toString().isEmpty());
  EXPECT_EQ(Records().InvoiceOfOrder(o1), 0);
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so the tests above
// depend on this line.
VLS_INSTANTIATE_BACKEND_TEST(InvoiceTest);

}  // namespace
