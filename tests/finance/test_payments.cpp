// Payments on both backends: the distribution of a payment over chosen
// invoices, the prepayment used first, the questions of a payment that does
// not match what is due, return invoices, refunds, deletions and paid marks.

#include "finance/balances.h"
#include "finance/invoicerecords.h"
#include "finance/payments.h"
#include "finance/reconciliation.h"
#include "tests/finance/financetestutil.h"
#include "tests/support/refusedinserts.h"

#include <functional>

using financetest::FinanceDbTest;
using namespace vls::finance;

namespace {

// Drives the payment commands against a test database on each backend and checks what they leave
// in the tables. A payment runs in two steps: Examine turns invoice keys into a choice with the
// sum due and the client, and PayInvoices spreads prepayment and typed money over that choice. In
// opldata a typeopl of 1 is money received, with its used part in priceopl, and 0 is money going
// out to an invoice or back to the client. The paid sums and states kept in schetdata and on the
// orders must agree with those rows, so the tests read both sides after paying, undoing or
// failing.
class PaymentTest : public FinanceDbTest {
 protected:
  // Builds a new PaymentBook at every call, so nothing passes between two commands except through
  // the database, the session and the values a test hands on itself.
  PaymentBook Book() { return PaymentBook(db(), session); }
  // The date is the same for every entry, so rows made with it share one payment day. A test that
  // depends on which money is older has to change opldate itself. The form's text is what the paid
  // orders show later in formopl.
  PaymentEntry Entry(double amount, int form = 1) {
    return {amount, form, QStringLiteral("наличные"), QDate(2024, 3, 15), QString()};
  }
  double Money(const QString& sql, const QVariantList& params = {}) {
    return vls::variantToDouble(db().scalar(sql, params));
  }
  // Takes the local key id_index, not id_server. The states seen in these tests are 0 for unpaid,
  // 1 for paid and 2 for paid in part.
  int StateOf(int invoice) { return Int("select stateopl from schetdata where id_index=?", {invoice}); }
  double PaidOf(int invoice) { return Money("select priceopl from schetdata where id_index=?", {invoice}); }
};

TEST_P(PaymentTest, APaymentOverThreeInvoicesMarksExactlyTheCoveredOnesPaid) {
  const int a = Invoice(client, 100, "1");
  const int b = Invoice(client, 50, "2");
  const int c = Invoice(client, 80, "3");
  const int order = Order(client, 50);
  db().exec("insert into pricedata(id_zakaz,schindex,status) values(?,?,0)", {order, b});

  const InvoiceChoice choice = Book().Examine({a, b, c});
  EXPECT_DOUBLE_EQ(choice.due, 230);
  EXPECT_EQ(choice.client, client);
  EXPECT_FALSE(choice.mixedClients);
  // The question looks at the ratio of due to typed: 230 / 120 is about 1.92, above the 1.0001
  // limit, so the payment is too small. The answer does not stop the payment; PayInvoices below
  // runs all the same.
  EXPECT_EQ(PaymentBook::QuestionFor(choice.due, 120, 0), PaymentQuestion::LessThanDue);

  // The money goes in the order of the keys given to Examine: 100 pays the first invoice in full,
  // the remaining 20 pays part of the second and leaves 30 open, and the third gets nothing.
  const PaymentBook::PayResult r = Book().PayInvoices(choice, Entry(120), false);
  EXPECT_DOUBLE_EQ(r.allocated, 120);
  EXPECT_EQ(StateOf(a), 1);
  EXPECT_EQ(StateOf(b), 2);
  EXPECT_DOUBLE_EQ(PaidOf(b), 20);
  EXPECT_DOUBLE_EQ(Money("select priceost from schetdata where id_index=?", {b}), 30);
  EXPECT_EQ(StateOf(c), 0);
  EXPECT_DOUBLE_EQ(PaidOf(c), 0);
  EXPECT_DOUBLE_EQ(Money("select priceopl from opldata where id_index=?", {r.incomingRow}), 120);
  // One settlement row for each invoice that got money, here 100 and 20. The third invoice must
  // not leave an empty row.
  EXPECT_EQ(Int("select count(*) from opldata where typeopl=0 and status=0"), 2);
  EXPECT_EQ(Text("select prim from opldata where typeopl=0 and allprice=100"), "Счета: 1");
  // The orders of a part-paid invoice follow it.
  EXPECT_EQ(OrderValue(order, "stateopl").toInt(), 2);
  EXPECT_EQ(OrderValue(order, "formopl").toString(), "наличные");
}

// What one payment of an invoice of 100 (one order in it) leaves behind: the
// invoice's and the order's paid state and remainder, the client's balance
// and the money still unallocated. An earlier prepayment counts once: as
// money received when it came, never again when it pays the invoice.
TEST_P(PaymentTest, PaymentStatesOfInvoiceOrderAndClient) {
  struct Case {
    const char* name;
    double prepayment;  // received earlier, in cash
    bool usePrepayment;
    double typed;
    int state;           // invoice and order
    double paid, rest;   // invoice priceopl and priceost
    double balance;      // the client's
    double unallocated;  // money received not yet used
    int incomingRows;
  };
  // The balance is the money received less the 100 invoiced, and the unallocated sum is the money
  // received less what the invoice took. With 30 left aside and 70 typed, the balance is 30 + 70 -
  // 100 = 0, yet the invoice still lacks 30 and the same 30 lies unused.
  const Case cases[] = {
      {"paid in full", 0, false, 100, 1, 100, 0, 0, 0, 1},
      {"part payment", 0, false, 40, 2, 40, 60, -60, 0, 1},
      {"overpaid", 0, false, 130, 1, 100, 0, 30, 30, 1},
      {"prepayment and the rest typed", 30, true, 70, 1, 100, 0, 0, 0, 2},
      {"prepayment alone", 150, true, 0, 1, 100, 0, 50, 50, 1},
      {"prepayment left aside", 30, false, 70, 2, 70, 30, 0, 30, 2},
  };
  for (const Case& c : cases) {
    // The cases share one client, and the figures below are sums over that client's rows, so
    // anything left from the case before would be added to the next one.
    db().exec("delete from opldata");
    db().exec("delete from schetdata");
    db().exec("delete from pricedata");
    const int order = Order(client, 100);
    const int invoice = Invoice(client, 100, "7");
    db().exec("insert into pricedata(id_zakaz,schindex,status) values(?,?,0)", {order, invoice});
    // The prepayment has to be recorded before the invoice is paid, or there is nothing to draw
    // on. For a zero prepayment no row is made, which the expected count of incoming rows relies
    // on.
    if (c.prepayment > 0) Book().AddPrepayment(client, Entry(c.prepayment), "");
    Book().PayInvoices(Book().Examine({invoice}), Entry(c.typed), c.usePrepayment);
    EXPECT_EQ(StateOf(invoice), c.state) << c.name;
    EXPECT_DOUBLE_EQ(PaidOf(invoice), c.paid) << c.name;
    EXPECT_DOUBLE_EQ(Money("select priceost from schetdata where id_index=?", {invoice}), c.rest) << c.name;
    EXPECT_EQ(OrderValue(order, "stateopl").toInt(), c.state) << c.name;
    EXPECT_EQ(OrderValue(order, "formopl").toString(), "наличные") << c.name;
    BalanceView view;
    view.client = client;
    view.period = false;
    const BalanceFigures f = Balances(db()).Compute(view);
    EXPECT_DOUBLE_EQ(f.balance, c.balance) << c.name;
    EXPECT_DOUBLE_EQ(f.received, c.prepayment + c.typed) << c.name;
    EXPECT_DOUBLE_EQ(f.rest, c.unallocated) << c.name;
    // The client row keeps its own copy of the balance. It has to match the figure just computed
    // from the rows, so a payment that leaves this copy stale fails here.
    EXPECT_DOUBLE_EQ(Money("select balance from client where id_server=?", {client}), c.balance) << c.name;
    EXPECT_EQ(Int("select count(*) from opldata where typeopl=1 and status=0"), c.incomingRows) << c.name;
    // The settlements add up to what the invoice shows paid.
    EXPECT_DOUBLE_EQ(Money("select sum(allprice) from opldata where typeopl=0 and status=0"), c.paid) << c.name;
  }
}

// An order whose client is not in the client base: its invoice gets the
// total and the unpaid state all the same, and is paid once its client is
// chosen.
TEST_P(PaymentTest, AnInvoiceWithoutClientIsPaidOnceItsClientIsChosen) {
  InvoiceRecords records(db(), session);
  const int order = Order(0, 0);
  // Two pieces at 50 make the total of 100 expected below. The order itself is created with price
  // 0, so the invoice's sum must come from its position.
  Position(order, 4, 2, 50);
  const int invoice = records.NewInvoice(QDate(2024, 3, 15));
  ContentsBuilder builder = Builder();
  ASSERT_EQ(records.AddOrders(invoice, {order}, 0, 0, builder), 1);
  EXPECT_DOUBLE_EQ(PaidOf(invoice), 0);
  EXPECT_DOUBLE_EQ(Money("select allprice from schetdata where id_index=?", {invoice}), 100);
  EXPECT_EQ(StateOf(invoice), 0);
  // Checked apart from the state above, because a null converted to a number can read as 0 and
  // would look the same as a stored unpaid state.
  EXPECT_FALSE(db().scalar("select stateopl from schetdata where id_index=?", {invoice}).isNull());
  // A client key below 1 means that the choice has no client.
  EXPECT_LT(Book().Examine({invoice}).client, 1);

  records.ChangeClient(invoice, client);
  // The invoice is examined again because a choice is a value filled at the time of the call; one
  // taken before ChangeClient would still carry no client.
  const InvoiceChoice choice = Book().Examine({invoice});
  EXPECT_EQ(choice.client, client);
  EXPECT_TRUE(Book().HasOpenInvoices(client));
  Book().PayInvoices(choice, Entry(100), false);
  EXPECT_EQ(StateOf(invoice), 1);
  EXPECT_EQ(OrderValue(order, "stateopl").toInt(), 1);
}

TEST_P(PaymentTest, QuestionsFollowTheRatioOfDueToPaid) {
  struct Case {
    double due, typed, prepayment;
    PaymentQuestion question;
  };
  // With r as due / typed, 60 / 59.99 is about 1.00017 and just passes the 1.0001 limit.
  // Prepayment is taken off the due sum first: 100 - 80 leaves 20, and 20 / 50 = 0.4 is too much
  // money. When nothing is typed there is no ratio to form and no question.
  const Case cases[] = {
      {60, 100, 0, PaymentQuestion::MoreThanDue},    // r = 0.6
      {60, 80, 0, PaymentQuestion::None},            // r = 0.75
      {60, 59.99, 0, PaymentQuestion::LessThanDue},  // r just above 1.0001
      {60, 60, 0, PaymentQuestion::None},
      {100, 50, 80, PaymentQuestion::MoreThanDue},   // 20 left of 100 after 80 of prepayment
      {100, 0, 200, PaymentQuestion::None},          // nothing typed: prepayment alone
      {60, 100, 500, PaymentQuestion::MoreThanDue},  // typed above due: the prepayment stays unused
  };
  for (const Case& c : cases)
    EXPECT_EQ(PaymentBook::QuestionFor(c.due, c.typed, c.prepayment), c.question) << c.due << " " << c.typed;
}

TEST_P(PaymentTest, AnOverpaymentLeavesAnUnallocatedRemainder) {
  const int a = Invoice(client, 60);
  // Of the 100 typed the invoice takes 60. The incoming row keeps its full sum and records 60 as
  // used, so the 40 left can be found later as prepayment, but only under the form it was paid in:
  // form 1 shows 40 and form 2 shows 0.
  const PaymentBook::PayResult r = Book().PayInvoices(Book().Examine({a}), Entry(100), false);
  EXPECT_EQ(StateOf(a), 1);
  EXPECT_DOUBLE_EQ(Money("select priceopl from opldata where id_index=?", {r.incomingRow}), 60);
  EXPECT_DOUBLE_EQ(Book().PrepaymentAvailable(client, 1), 40);
  EXPECT_DOUBLE_EQ(Book().PrepaymentAvailable(client, 2), 0);
}

TEST_P(PaymentTest, PrepaymentIsUsedOldestFirstBeforeTheTypedAmount) {
  EXPECT_GT(Book().AddPrepayment(client, Entry(30), "Оплата 30 р."), 0);
  Book().AddPrepayment(client, Entry(50), "");
  // Both prepayments were entered with the same date. Moving the 30 back by ten days makes it
  // clearly the older one, and at this point no other row has that sum.
  db().exec("update opldata set opldate=opldate-10 where allprice=30");
  const int a = Invoice(client, 100);
  const PaymentBook::PayResult r = Book().PayInvoices(Book().Examine({a}), Entry(50), true);
  // The two parts are reported separately: 30 + 50 come from prepayment, and 20 of the typed 50
  // cover the rest of the 100. The unused 30 of the typed money becomes the new prepayment checked
  // below.
  EXPECT_DOUBLE_EQ(r.fromPrepayment, 80);
  EXPECT_DOUBLE_EQ(r.allocated, 20);
  EXPECT_EQ(StateOf(a), 1);
  EXPECT_DOUBLE_EQ(Book().PrepaymentAvailable(client, 1), 30);
  // The settlement drawn from this prepayment is also 30, so typeopl=1 is needed to read the note
  // of the incoming row. Using the money must leave that note as it was entered.
  EXPECT_EQ(Text("select prim from opldata where allprice=30 and typeopl=1"), "Оплата 30 р.");

  // Nothing typed: prepayment alone, no new incoming row.
  Book().AddPrepayment(client, Entry(200), "");
  const int b = Invoice(client, 150);
  const int rowsBefore = Int("select count(*) from opldata where typeopl=1");
  // The client has 30 left from the payment before and 200 new, 230 in all, so the invoice of 150
  // is covered without typed money.
  const PaymentBook::PayResult p = Book().PayInvoices(Book().Examine({b}), Entry(0), true);
  EXPECT_DOUBLE_EQ(p.fromPrepayment, 150);
  EXPECT_EQ(p.incomingRow, 0);
  EXPECT_EQ(Int("select count(*) from opldata where typeopl=1"), rowsBefore);
}

// A downloaded payment may come without its date (a day number below the
// first day is stored as none): both backends draw on it first.
TEST_P(PaymentTest, AnUndatedPrepaymentIsUsedFirstOnEveryBackend) {
  Book().AddPrepayment(client, Entry(50), "dated");
  Book().AddPrepayment(client, Entry(50), "undated");
  // The undated row is the one entered second, so taking rows in the order of entry would give the
  // wrong result. Databases also differ in where they sort nulls by default, which is why the
  // place of an undated row has to be fixed by the code.
  db().exec("update opldata set opldate=null where prim='undated'");
  const int a = Invoice(client, 30);
  EXPECT_DOUBLE_EQ(Book().PayInvoices(Book().Examine({a}), Entry(0), true).fromPrepayment, 30);
  EXPECT_DOUBLE_EQ(db().scalar("select priceopl from opldata where prim='undated'").toDouble(), 30);
  EXPECT_DOUBLE_EQ(db().scalar("select coalesce(priceopl,0) from opldata where prim='dated'").toDouble(), 0);
}

TEST_P(PaymentTest, ADistributionNeverUsesMoreThanTheRowHolds) {
  const int row = Book().AddPrepayment(client, Entry(70), "");
  const int server = Int("select id_server from opldata where id_index=?", {row});
  const int a = Invoice(client, 500);
  // The row is named by its server key, and the sum to spread is the second argument; the entry's
  // amount of 0 does not limit it. What the row still holds does: 70 of the 1000 asked, and
  // nothing on the second call because the 70 are used up.
  EXPECT_DOUBLE_EQ(Book().Distribute(server, 1000, {a}, Entry(0)), 70);
  EXPECT_DOUBLE_EQ(PaidOf(a), 70);
  EXPECT_DOUBLE_EQ(Book().Distribute(server, 1000, {a}, Entry(0)), 0);
  EXPECT_DOUBLE_EQ(Money("select priceopl from opldata where id_index=?", {row}), 70);
}

TEST_P(PaymentTest, ASmallRemainderStillPaysAnInvoiceItCoversInFull) {
  // 100.0095 over invoices of 100, 50 and 0.01: the 0.0095 left after the
  // first is too little for a part payment of the second, but within the
  // tolerance it covers the third, which is paid.
  const int row = Book().AddPrepayment(client, Entry(100.0095), "");
  const int server = Int("select id_server from opldata where id_index=?", {row});
  const int a = Invoice(client, 100, "1");
  const int b = Invoice(client, 0.01, "2");
  const int c = Invoice(client, 50, "3");
  // The order of the keys matters: the invoice of 50 stands before the one of 0.01, so a
  // distribution that stopped at the first invoice it cannot pay would never reach the last. The
  // result counts 0.01 in full, which is 0.0005 more than the row held.
  EXPECT_NEAR(Book().Distribute(server, 100.0095, {a, c, b}, Entry(0)), 100.01, 1e-9);
  EXPECT_EQ(StateOf(a), 1);
  EXPECT_EQ(StateOf(c), 0) << "the 0.01 left is no part payment";
  EXPECT_EQ(StateOf(b), 1);
}

TEST_P(PaymentTest, NewMoneyWithoutAServerKeyIsNotRecorded) {
  // The server that replicates with the cloud numbers new rows on upload: a
  // payment row without its key could pay no invoice, so none is written.
  session.sqlServerMode = true;
  session.replication = true;
  const int a = Invoice(client, 100);
  const PaymentBook::PayResult r = Book().PayInvoices(Book().Examine({a}), Entry(100), false);
  // The flag is what tells this failure from an ordinary payment out of prepayment, which also
  // returns an incoming row of 0.
  EXPECT_TRUE(r.noServerKey);
  EXPECT_EQ(r.incomingRow, 0);
  EXPECT_EQ(Int("select count(*) from opldata"), 0);
  EXPECT_EQ(StateOf(a), 0);
}

TEST_P(PaymentTest, ExamineFindsMixedClientsAndReturnInvoices) {
  const int other = AddClient({{"nik", "Петров"}});
  // Two clients in one choice are reported through a flag and not refused by Examine, so the
  // caller has to look at it before paying.
  const InvoiceChoice mixed = Book().Examine({Invoice(client, 10), Invoice(other, 10)});
  EXPECT_TRUE(mixed.mixedClients);
  const InvoiceChoice returns = Book().Examine({Invoice(client, -300)});
  EXPECT_EQ(returns.returnInvoices, 1);
}

TEST_P(PaymentTest, AReturnInvoiceBecomesAnIncomingRowAndIsPaid) {
  const int ret = Invoice(client, -300);
  // The sign turns on the way: an invoice of -300 becomes 300 received, which the client can use
  // as money. The invoice's own paid sum stays negative so that it equals its total.
  const int row = Book().PostReturnInvoice(ret, QDate(2024, 3, 15), 1);
  EXPECT_DOUBLE_EQ(Money("select allprice from opldata where id_index=?", {row}), 300);
  EXPECT_EQ(Text("select prim from opldata where id_index=?", {row}), "Возврат");
  EXPECT_EQ(StateOf(ret), 1);
  EXPECT_DOUBLE_EQ(PaidOf(ret), -300);
}

TEST_P(PaymentTest, RefundsDrawOnTheOldestRemaindersOfTheForm) {
  struct Case {
    QList<double> remainders;
    double asked, refunded;
    QList<double> rows;
  };
  // Remainders are used up from the oldest on: 300 out of 200 and 500 takes 200 and then 100. A
  // client with too little gets what there is, 120 of 300. The sign of the sum asked is ignored,
  // so -50 refunds 50.
  const Case cases[] = {
      {{200, 500}, 300, 300, {200, 100}},
      {{120}, 300, 120, {120}},
      {{}, 300, 0, {}},
      {{200}, -50, 50, {50}},
  };
  for (const Case& c : cases) {
    // A new client for each case keeps the remainders and refund rows of earlier cases out of this
    // one, as both the refund and the query below go by client.
    const int who = AddClient({{"nik", "R"}});
    for (int i = 0; i < c.remainders.size(); ++i) {
      const int row = Book().AddPrepayment(who, Entry(c.remainders[i]), "");
      // Gives the rows rising day numbers, since equal dates would leave open which remainder is
      // the oldest.
      db().exec("update opldata set opldate=? where id_index=?", {45000 + i, row});
    }
    // If the form were ignored, the second case would refund the full 300 from this row instead of
    // 120.
    Book().AddPrepayment(who, Entry(900, 2), "");  // another form is never refunded here
    EXPECT_DOUBLE_EQ(Book().Refund(who, Entry(c.asked)), c.refunded) << c.asked;
    const vls::RowSet rows =
        db().query("select allprice from opldata where typeopl=0 and id_client=? order by id_index", {who});
    QList<double> got;
    for (int i = 0; i < rows.recordCount(); ++i) got << rows.valueAt(i, "allprice").toDouble();
    EXPECT_EQ(got, c.rows) << c.asked;
  }
}

TEST_P(PaymentTest, DeletingAnIncomingPaymentRepairsTheInvoicesItPaid) {
  const int a = Invoice(client, 100, "A");
  const int b = Invoice(client, 300, "B");
  const PaymentBook::PayResult other = Book().PayInvoices(Book().Examine({b}), Entry(100), false);
  // The invoice of 300 now has money from two payments: 100 from the first one and the 50 left
  // here after 100 went to the other invoice. Deleting this payment must take back its own 50 and
  // leave the earlier 100 in place.
  const PaymentBook::PayResult first = Book().PayInvoices(Book().Examine({a, b}), Entry(150), false);
  EXPECT_EQ(StateOf(a), 1);
  EXPECT_DOUBLE_EQ(PaidOf(b), 150);

  Book().DeleteIncoming(first.incomingRow);
  EXPECT_EQ(StateOf(a), 0);
  EXPECT_DOUBLE_EQ(PaidOf(a), 0);
  EXPECT_DOUBLE_EQ(Money("select priceost from schetdata where id_index=?", {a}), 100);
  EXPECT_EQ(StateOf(b), 2);
  EXPECT_DOUBLE_EQ(PaidOf(b), 100);
  EXPECT_GT(other.incomingRow, 0);
  // Both settlements of the deleted payment go with it. The one left belongs to the earlier
  // payment.
  EXPECT_EQ(Int("select count(*) from opldata where status=0 and typeopl=0"), 1);
}

TEST_P(PaymentTest, DeletingASettlementRecountsItsPaymentAndInvoice) {
  const int a = Invoice(client, 100);
  Book().PayInvoices(Book().Examine({a}), Entry(40), false);
  const PaymentBook::PayResult second = Book().PayInvoices(Book().Examine({a}), Entry(60), false);
  EXPECT_EQ(StateOf(a), 1);
  // The incoming row of this payment has the same sum of 60, so the type has to be part of the
  // condition.
  const int settlement = Int("select id_index from opldata where typeopl=0 and allprice=60");
  Book().DeleteOutgoing(settlement);
  EXPECT_EQ(StateOf(a), 2);
  EXPECT_DOUBLE_EQ(PaidOf(a), 40);
  // Deleting a settlement frees the money but keeps the payment: the incoming row stays, with
  // nothing of it used.
  EXPECT_DOUBLE_EQ(Money("select priceopl from opldata where id_index=?", {second.incomingRow}), 0);
  Book().DeleteOutgoing(Int("select id_index from opldata where typeopl=0 and allprice=40"));
  EXPECT_EQ(StateOf(a), 0);
  EXPECT_TRUE(IsNull("select dateopl from schetdata where id_index=?", {a}));
}

TEST_P(PaymentTest, PaidMarksChangeTheInvoiceAndItsOrdersOnly) {
  const int a = Invoice(client, 500);
  const int order = Order(client, 500);
  db().exec("insert into pricedata(id_zakaz,schindex,status) values(?,?,0)", {order, a});
  Book().PayInvoices(Book().Examine({a}), Entry(200), false);
  const int rows = Int("select count(*) from opldata");

  // A mark sets the paid sum to the invoice's total, 500, without recording any money, though the
  // rows account for just 200.
  Book().SetPaidMark(a, true, QDate(2024, 3, 15));
  EXPECT_EQ(StateOf(a), 1);
  EXPECT_DOUBLE_EQ(PaidOf(a), 500);
  EXPECT_TRUE(IsNull("select priceost from schetdata where id_index=?", {a}));
  EXPECT_EQ(OrderValue(order, "stateopl").toInt(), 1);

  Book().SetPaidMark(a, false, QDate(2024, 3, 15));
  EXPECT_EQ(StateOf(a), 0);
  // Taking the mark off sets the paid sum to 0 and not back to the 200 paid before. The rows of
  // that payment are still there, as the count at the end shows.
  EXPECT_DOUBLE_EQ(PaidOf(a), 0);
  EXPECT_TRUE(OrderValue(order, "formopl").isNull());
  EXPECT_EQ(Int("select count(*) from opldata"), rows);
}

TEST_P(PaymentTest, ReconcilingSetsTheStoredSumsToTheirRows) {
  const int row = Book().AddPrepayment(client, Entry(300), "");
  const int incoming = Int("select id_server from opldata where id_index=?", {row});
  const int a = Invoice(client, 500);
  // Two distributions to the same invoice make two settlement rows, so the right sum for both the
  // payment and the invoice is 100 + 50 = 150. The updates below then set the stored sums wrong in
  // both places.
  Book().Distribute(incoming, 100, {a}, Entry(0));
  Book().Distribute(incoming, 50, {a}, Entry(0));
  db().exec("update opldata set priceopl=120 where id_index=?", {row});
  db().exec("update schetdata set priceopl=0 where id_index=?", {a});
  const int invoiceServer = Int("select id_server from schetdata where id_index=?", {a});
  // Takes server keys, incoming rows first and invoices second, and returns how many stored sums
  // it had to correct: one of each here.
  EXPECT_EQ(Book().ReconcileSums({incoming}, {invoiceServer}), 2);
  EXPECT_DOUBLE_EQ(Money("select priceopl from opldata where id_index=?", {row}), 150);
  EXPECT_DOUBLE_EQ(PaidOf(a), 150);
  // Nothing differs now: nothing is written.
  EXPECT_EQ(Book().ReconcileSums({incoming}, {invoiceServer}), 0);

  // Marks the settlements as deleted behind the back of the payment code, so the stored sums are
  // out of date until the recounts run. Rows with status 1 do not count, which brings both sums to
  // 0.
  db().exec("update opldata set status=1 where typeopl=0");
  Book().RecountInvoicePaid(invoiceServer);
  Book().RecountIncomingUsed(incoming);
  EXPECT_DOUBLE_EQ(PaidOf(a), 0);
  EXPECT_DOUBLE_EQ(Money("select priceopl from opldata where id_index=?", {row}), 0);
}

// Money round trips on an invoice made from orders as the invoices tab makes
// it: every payment undone and the invoice deleted, each figure comes back.
TEST_P(PaymentTest, UndoingPaymentsBringsEveryFigureBack) {
  const int order = Order(client, 0);
  Position(order, 4, 2, 250);
  InvoiceRecords records(db(), session);
  const int inv = records.NewInvoice(QDate(2024, 3, 15));
  ContentsBuilder builder = Builder({false, true});
  ASSERT_EQ(records.AddOrders(inv, {order}, 0, client, builder), 1);
  const int prepaid = Book().AddPrepayment(client, Entry(400), "Оплата 400");
  struct Figures {
    double paid, available, balance;
    int state;
    bool paidDateNull;
  };
  auto figures = [&] {
    BalanceView view;
    view.client = client;
    view.period = false;
    // The remainder column is left out: a new invoice starts it at 0 and a
    // repaired one at its total, and nothing reads it as a sum.
    return Figures{PaidOf(inv), Book().PrepaymentAvailable(client, 1), Balances(db()).Compute(view).balance,
                   StateOf(inv), IsNull("select dateopl from schetdata where id_index=?", {inv})};
  };
  // Turns the figures into one line of text, so that a single comparison covers all five and a
  // failure shows each value by name.
  auto print = [](const Figures& f) {
    return QString("paid %1 available %2 balance %3 state %4 dateNull %5")
        .arg(f.paid)
        .arg(f.available)
        .arg(f.balance)
        .arg(f.state)
        .arg(f.paidDateNull)
        .toStdString();
  };
  const Figures before = figures();
  ASSERT_DOUBLE_EQ(before.available, 400);
  auto rowOf = [&](const char* sql) { return Int(sql); };
  struct Case {
    const char* what;
    std::function<void()> pay;
    std::function<void()> undo;
  };
  const Case cases[] = {
      {"new money, the payment deleted", [&] { Book().PayInvoices(Book().Examine({inv}), Entry(300), false); },
       [&] { Book().DeleteIncoming(rowOf("select max(id_index) from opldata where status=0 and typeopl=1")); }},
      {"new money, its settlement deleted", [&] { Book().PayInvoices(Book().Examine({inv}), Entry(500), false); },
       [&] {
         // Deleting the settlement only gives the 500 back to the incoming row, where they would
         // count as available money. The payment itself has to be deleted as well to get back to
         // the 400 at the start.
         Book().DeleteOutgoing(rowOf("select id_index from opldata where status=0 and typeopl=0"));
         Book().DeleteIncoming(rowOf("select max(id_index) from opldata where status=0 and typeopl=1"));
       }},
      {"the prepayment used, its settlement deleted",
       [&] { Book().PayInvoices(Book().Examine({inv}), Entry(100), true); },
       [&] {
         Book().DeleteOutgoing(rowOf("select id_index from opldata where status=0 and typeopl=0 and id_schet<>0"));
         // The invoice of 500 takes the 400 of prepayment and the typed 100, so a second incoming
         // row exists. It is deleted here, but the check below keeps the prepayment itself, which
         // the next case needs.
         const int extra = rowOf("select max(id_index) from opldata where status=0 and typeopl=1");
         if (extra != prepaid) Book().DeleteIncoming(extra);
       }},
      {"the prepayment given back, the refund deleted",
       [&] { EXPECT_DOUBLE_EQ(Book().Refund(client, Entry(-150)), 150); },
       [&] { Book().DeleteOutgoing(rowOf("select id_index from opldata where status=0 and typeopl=0")); }},
  };
  for (const Case& c : cases) {
    c.pay();
    // Makes sure the payment changed something; otherwise the undo would pass without having had
    // anything to undo. Each case starts from the state the one before restored.
    EXPECT_NE(print(figures()), print(before)) << c.what;
    c.undo();
    EXPECT_EQ(print(figures()), print(before)) << c.what;
  }
  // The invoice deleted: its order is free again and the client owes nothing.
  records.DeleteInvoice(inv);
  EXPECT_TRUE(OrderValue(order, "numschet").isNull());
  BalanceView view;
  view.client = client;
  view.period = false;
  // With the invoice gone its 500 are no longer owed: the balance goes from 400 - 500 = -100 to
  // 400, the untouched prepayment.
  EXPECT_DOUBLE_EQ(Balances(db()).Compute(view).balance, before.balance + 500);
  EXPECT_EQ(records.InvoiceOfOrder(order), 0);
}

// One payment split over two invoices, undone a settlement at a time and
// paid again from what came free; then a paid invoice deleted, whose
// settlement still holds the money until it is deleted too. After every step
// the invoices, the payments tab's figures and the reconciliation act's
// closing rows tell the same.
TEST_P(PaymentTest, ASplitPaymentUndoneStepByStepAgreesOnTheTabAndInTheAct) {
  InvoiceRecords records(db(), session);
  ContentsBuilder builder = Builder({false, true});
  const int small = Order(client, 0);
  Position(small, 4, 2, 50);
  const int big = Order(client, 0);
  Position(big, 4, 1, 300);
  const int a = records.NewInvoice(QDate(2024, 3, 15));
  ASSERT_EQ(records.AddOrders(a, {small}, 0, client, builder), 1);
  const int b = records.NewInvoice(QDate(2024, 3, 15));
  ASSERT_EQ(records.AddOrders(b, {big}, 0, client, builder), 1);
  // Settlements point to the invoice's server key while the test holds the local one, hence the
  // inner select. It does not look at the invoice's status, so it still finds the settlement after
  // the invoice was deleted.
  const auto settlementOf = [&](int invoice) {
    return Int(
        "select id_index from opldata where typeopl=0 and status=0 and id_schet=(select id_server from "
        "schetdata where id_index=?)",
        {invoice});
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    double paidA, paidB;
    int stateA, stateB;
    double balance, unallocated;
  };
  // The invoices are 100 and 300, so 150 received gives a balance of 150 - 400 = -250. Deleting or
  // making a settlement moves money between used and unallocated but leaves the balance alone. It
  // changes when money or an invoice comes or goes: the refund of 50 gives -300, and deleting the
  // first invoice gives 150 - 300 = -150.
  const Step steps[] = {
      {"150 over both",
       [&] {
         Book().PayInvoices(Book().Examine({a, b}), Entry(150), false);
       },
       100, 50, 1, 2, -250, 0},
      {"A's settlement deleted", [&] { Book().DeleteOutgoing(settlementOf(a)); }, 0, 50, 0, 2, -250, 100},
      {"A paid again from the 100 come free", [&] { Book().PayInvoices(Book().Examine({a}), Entry(0), true); }, 100, 50,
       1, 2, -250, 0},
      {"B's settlement deleted", [&] { Book().DeleteOutgoing(settlementOf(b)); }, 100, 0, 1, 0, -250, 50},
      {"the 50 refunded", [&] { EXPECT_DOUBLE_EQ(Book().Refund(client, Entry(50)), 50); }, 100, 0, 1, 0, -300, 0},
      {"the refund deleted",
       [&] {
         // A refund pays no invoice, so its id_schet is 0; this tells it from the settlements,
         // which have the same type.
         Book().DeleteOutgoing(
             Int("select id_index from opldata where status=0 and "
                 "typeopl=0 and id_schet=0"));
       },
       100, 0, 1, 0, -250, 50},
      // The invoice goes, its payment stays with it: the client is owed it
      // back, and it comes free once its settlement is deleted.
      {"A deleted", [&] { records.DeleteInvoice(a); }, 100, 0, 1, 0, -150, 50},
      {"A's settlement deleted after it", [&] { Book().DeleteOutgoing(settlementOf(a)); }, 0, 0, 0, 0, -150, 150},
      {"the payment deleted",
       [&] { Book().DeleteIncoming(Int("select id_index from opldata where status=0 and typeopl=1")); }, 0, 0, 0, 0,
       -300, 0},
  };
  BalanceView view;
  view.client = client;
  view.period = false;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_DOUBLE_EQ(PaidOf(a), s.paidA);
    EXPECT_DOUBLE_EQ(PaidOf(b), s.paidB);
    EXPECT_EQ(StateOf(a), s.stateA);
    EXPECT_EQ(StateOf(b), s.stateB);
    const BalanceFigures f = Balances(db()).Compute(view);
    EXPECT_DOUBLE_EQ(f.balance, s.balance);
    EXPECT_DOUBLE_EQ(f.rest, s.unallocated);
    EXPECT_DOUBLE_EQ(Book().PrepaymentAvailable(client, 1), s.unallocated);
    // The text callbacks return empty strings because only the sums of the act are compared here.
    const QList<QVariantList> act = ReconciliationRows(
        db(), view, f.opening, [](vls::TextId) { return QString(); }, [](int) { return QString(); });
    // Stops the test before the index below can run off the front of a short list.
    ASSERT_GE(act.size(), 3);
    // The third row from the end holds the totals: invoiced in column 2, received in column 3, and
    // in column 4 the money used together with the money refunded. The closing balance stands in
    // column 3 of the last row.
    const QVariantList& totals = act[act.size() - 3];
    EXPECT_DOUBLE_EQ(totals.value(2).toDouble(), f.invoiced);
    EXPECT_DOUBLE_EQ(totals.value(3).toDouble(), f.received);
    EXPECT_DOUBLE_EQ(totals.value(4).toDouble(), f.applied + f.refunded);
    EXPECT_DOUBLE_EQ(act.last().value(3).toDouble(), f.balance);
  }
}

// The database refusing a row in the middle of a payment command: the
// command reports the error and no row or sum of it stays.
TEST_P(PaymentTest, ARefusedRowHalfWayWritesNothing) {
  const int a = Invoice(client, 100, "A");
  const int b = Invoice(client, 300, "B");
  const int order = Order(client, 300);
  db().exec("insert into pricedata(id_zakaz,schindex,id_schet,status) values(?,?,?,0)", {order, b, b});
  Book().AddPrepayment(client, Entry(50), "");
  Book().AddPrepayment(client, Entry(70), "");
  struct Case {
    const char* name;
    const char* refused;  // the rows the database refuses
    std::function<void()> act;
  };
  const Case cases[] = {
      {"paying two invoices, the second settlement", "new.id_schet = %1",
       [&] {
         Book().PayInvoices(Book().Examine({a, b}), Entry(400), false);
       }},
      {"paying from the prepayments, the second one's settlement", "new.id_opl = %2",
       [&] {
         Book().PayInvoices(Book().Examine({a, b}), Entry(0), true);
       }},
      {"a refund over two prepayments, the second one's row", "new.id_opl = %2",
       [&] { Book().Refund(client, Entry(100)); }},
  };
  const int secondPrepayment = Int("select max(id_server) from opldata where typeopl=1");
  // Puts every payment row, whatever its status, the paid figures of the invoices and the order's
  // state and form into one string. A row left behind or a sum changed halfway makes it differ
  // from the one taken before.
  auto state = [&] {
    QStringList rows;
    for (vls::RowSet r = db().query("select id_index,allprice,priceopl,status from opldata order by id_index");
         !r.eof(); r.next())
      rows << r.asString("id_index") + "/" + r.asString("allprice") + "/" + r.asString("priceopl") + "/" +
                  r.asString("status");
    for (vls::RowSet r = db().query("select priceopl,priceost,stateopl,dateopl from schetdata order by id_index");
         !r.eof(); r.next())
      rows << r.asString("priceopl") + "/" + r.asString("priceost") + "/" + r.asString("stateopl") + "/" +
                  r.asString("dateopl");
    rows << OrderValue(order, "stateopl").toString() << OrderValue(order, "formopl").toString();
    return rows.join(' ');
  };
  const QString before = state();
  for (const Case& c : cases) {
    vls::test::RefuseInserts(db(), "opldata", "refused",
                             QString::fromUtf8(c.refused)
                                 .arg(Int("select id_server from schetdata where id_index=?", {b}))
                                 .arg(secondPrepayment));
    EXPECT_THROW(c.act(), vls::DatabaseError) << c.name;
    // Lifts the refusal before the next case sets its own. The line is reached because the
    // exception is caught inside the check above.
    vls::test::AllowInserts(db(), "opldata");
    EXPECT_EQ(state(), before) << c.name;
  }
}

// TEST_P only defines the tests; without this line none of them would be run for a backend.
VLS_INSTANTIATE_BACKEND_TEST(PaymentTest);

}  // namespace
