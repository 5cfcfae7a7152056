// Client balances on both backends: the opening balance moved to the period,
// money received, invoices and refunds, the debtors' recomputation and the
// opening balance as typed.

#include "finance/balances.h"
#include "finance/payments.h"
#include "platform/tablechanges.h"
#include "tests/finance/financetestutil.h"

#include <algorithm>

using financetest::FinanceDbTest;
using namespace vls::finance;

namespace {

class BalanceTest : public FinanceDbTest {
 protected:
  BalanceView View(bool period = false) {
    BalanceView v;
    v.client = client;
    v.period = period;
    v.from = QDate(2024, 3, 1);
    v.to = QDate(2024, 3, 31);
    return v;
  }
  void Received(double amount, const QDate& day, int kind = 1, int form = 1) {
    orderstest::Insert(db(), "opldata", "id_index",
                       {{"id_client", client},
                        {"opldate", vls::toDayNumber(day)},
                        {"allprice", amount},
                        {"status", 0},
                        {"typeopl", kind},
                        {"priceopl", 0},
                        {"id_formopl", form},
                        {"id_man", 12}});
  }
  void Billed(double amount, const QDate& day) {
    const int inv = Invoice(client, amount);
    db().exec("update schetdata set schetdate=? where id_index=?", {vls::toDayNumber(day), inv});
  }
};

TEST_P(BalanceTest, BalanceIsOpeningPlusReceivedLessInvoices) {
  Balances(db()).StoreOpeningBalance(client, 1000);
  Received(500, QDate(2024, 3, 10));
  Billed(700, QDate(2024, 3, 12));
  const BalanceFigures f = Balances(db()).Compute(View());
  EXPECT_DOUBLE_EQ(f.balance, 800);
  EXPECT_DOUBLE_EQ(db().scalar("select balance from client where id_server=?", {client}).toDouble(), 800);
  // Computed again with nothing new, the stored balance is not written again:
  // the client lists that follow the table have nothing to reload.
  const quint64 clientsBefore = db().changes().Generation(QStringLiteral("client"));
  EXPECT_DOUBLE_EQ(Balances(db()).Compute(View()).balance, 800);
  EXPECT_EQ(db().changes().Generation(QStringLiteral("client")), clientsBefore);
}

TEST_P(BalanceTest, ThePeriodMovesTheOpeningBalanceAndBoundsTheSums) {
  Balances(db()).StoreOpeningBalance(client, 100);
  Received(50, QDate(2024, 2, 29));    // before: into the opening balance
  Billed(30, QDate(2024, 2, 28));      // before
  Received(20, QDate(2024, 3, 1));     // first day: in the period
  Received(5, QDate(2024, 3, 31), 2);  // last day, kind 2: counts as received
  Billed(40, QDate(2024, 3, 31));
  Received(999, QDate(2024, 4, 1));  // after
  orderstest::Insert(db(), "opldata", "id_index",
                     {{"id_client", client},
                      {"opldate", vls::toDayNumber(QDate(2024, 2, 1))},
                      {"allprice", 7},
                      {"status", 0},
                      {"typeopl", 0},
                      {"id_schet", 0}});  // refund before: lowers the opening balance
  const BalanceFigures f = Balances(db()).Compute(View(true));
  EXPECT_DOUBLE_EQ(f.opening, 113);
  EXPECT_DOUBLE_EQ(f.received, 25);
  EXPECT_DOUBLE_EQ(f.invoiced, 40);
  EXPECT_DOUBLE_EQ(f.refunded, 0);
  EXPECT_DOUBLE_EQ(f.balance, 98);
  // The balance at the end of a period is the client's balance on that day,
  // as the debtors' recomputation finds it over every date before then.
  db().exec("update opldata set status=1 where allprice=999");
  Balances(db()).RecomputeAll();
  EXPECT_DOUBLE_EQ(db().scalar("select balance from client where id_server=?", {client}).toDouble(), f.balance);
  EXPECT_DOUBLE_EQ(f.rest, 25);
  EXPECT_DOUBLE_EQ(f.prepayment, 20 + 50 + 999);  // kind 1 only, any date
}

TEST_P(BalanceTest, SettlementsChangeNoBalanceAndRefundsLowerIt) {
  Billed(100, QDate(2024, 3, 5));
  PaymentBook book(db(), session);
  const int inv = Int("select id_index from schetdata");
  PaymentEntry entry{300, 1, "наличные", QDate(2024, 3, 6), QString()};
  book.PayInvoices(book.Examine({inv}), entry, false);
  EXPECT_DOUBLE_EQ(Balances(db()).Compute(View(true)).balance, 200);
  entry.amount = 50;
  book.Refund(client, entry);
  const BalanceFigures f = Balances(db()).Compute(View(true));
  EXPECT_DOUBLE_EQ(f.applied, 100);
  EXPECT_DOUBLE_EQ(f.refunded, 50);
  EXPECT_DOUBLE_EQ(f.balance, 150);
  EXPECT_EQ(Balances(db()).Outgoing(View(true), "opldate desc").recordCount(), 2);
  EXPECT_EQ(Balances(db()).Incoming(View(true), "opldate desc").recordCount(), 1);
  BalanceView unpaid = View(true);
  unpaid.unpaidOnly = true;
  EXPECT_EQ(Balances(db()).Invoices(View(true), "numschet desc").recordCount(), 1);
  EXPECT_EQ(Balances(db()).Invoices(unpaid, "numschet desc").recordCount(), 0);
}

TEST_P(BalanceTest, RecomputeAllGivesEveryClientItsBalance) {
  const int debtor = AddClient({{"nik", "Должник"}, {"saldo", 10}});
  Invoice(debtor, 110);
  // A return invoice is settled by the money it posts; it is no debt of its own.
  Invoice(debtor, -30);
  Balances(db()).StoreOpeningBalance(client, 5);
  Balances(db()).RecomputeAll();
  EXPECT_DOUBLE_EQ(db().scalar("select balance from client where id_server=?", {debtor}).toDouble(), -100);
  EXPECT_DOUBLE_EQ(db().scalar("select balance from client where id_server=?", {client}).toDouble(), 5);
}

// The payments tab's client list: groups 4 and 7 and type 1 stay out; the
// debtors' list keeps the balances below a cent of debt, by server key.
TEST_P(BalanceTest, PaymentClientsAndDebtors) {
  db().exec("update client set status=1");
  const int b = AddClient({{"nik", "Б"}, {"balance", -0.02}});
  const int a = AddClient({{"nik", "А"}, {"balance", -0.005}});
  const int c = AddClient({{"nik", "В"}, {"balance", -5}});
  AddClient({{"nik", "Г"}, {"balance", -5}, {"id_clgroup", 4}});
  AddClient({{"nik", "Д"}, {"balance", -5}, {"id_clgroup", 7}});
  AddClient({{"nik", "Е"}, {"balance", -5}, {"typeclient", 1}});
  const auto servers = [](const vls::RowSet& rows) {
    QList<int> out;
    for (int i = 0; i < rows.recordCount(); ++i) out << rows.valueAt(i, "id_server").toInt();
    return out;
  };
  EXPECT_EQ(servers(Balances(db()).PaymentClients(false)), (QList<int>{a, b, c}));
  QList<int> debtors{b, c};
  std::sort(debtors.begin(), debtors.end());
  EXPECT_EQ(servers(Balances(db()).PaymentClients(true)), debtors);
  EXPECT_EQ(Balances(db()).ClientNik(c), "В");
  EXPECT_EQ(Balances(db()).ClientNik(c + 1000), "");
}

// A client made from a new order carries a name and no nick: the payments
// tab lists it by that name among the others, finds it by it, and names it
// in the payment lists; a client known by its company alone reads as that.
TEST_P(BalanceTest, AClientWithoutANickIsListedAndFoundByItsName) {
  db().exec("update client set status=1");
  const int named = AddClient({{"nik", QVariant()}, {"name", "Сидоров"}});
  const int firm = AddClient({{"nik", " "}, {"name", QVariant()}, {"company", "ООО Ромашка"}});
  const int nick = AddClient({{"nik", "Тюльпан"}, {"name", "Петров"}});
  const vls::RowSet listed = Balances(db()).PaymentClients(false);
  QStringList shown;
  for (int i = 0; i < listed.recordCount(); ++i) shown << listed.valueAt(i, "shown").toString();
  EXPECT_EQ(shown, (QStringList{"ООО Ромашка", "Сидоров", "Тюльпан"}));
  const auto idOf = [&](int server) {
    return vls::variantToInt(db().scalar("select id_client from client where id_server=?", {server}));
  };
  EXPECT_EQ(Balances(db()).FindClient("Сид", 1), idOf(named));
  EXPECT_EQ(Balances(db()).FindClient("ромаш", 0), idOf(firm));
  EXPECT_EQ(Balances(db()).FindClient("Петр", 0), 0) << "a nick hides the name";
  EXPECT_EQ(Balances(db()).ClientNik(named), "Сидоров");
  EXPECT_EQ(Balances(db()).ClientNik(nick), "Тюльпан");
  Invoice(named, 10);
  BalanceView view = View();
  view.client = named;
  EXPECT_EQ(Balances(db()).Invoices(view, "numschet desc").asString("nik"), "Сидоров");
}

TEST_P(BalanceTest, ClientSearchFollowsTheSearchModeAndItsWildcards) {
  // The fixture's client aside (any other client of a new database put out of
  // the way), three nicks; the store group 4 is never searched.
  db().exec("update client set status=1 where id_server<>?", {client});
  db().exec("update client set nik='яяя' where id_server=?", {client});
  const int ab = AddClient({{"nik", "Абв"}});
  const int xab = AddClient({{"nik", "Хабв"}});
  const int kab = AddClient({{"nik", "Кабв"}, {"id_clgroup", 4}});
  const auto idOf = [&](int server) {
    return vls::variantToInt(db().scalar("select id_client from client where id_server=?", {server}));
  };
  struct Case {
    QString text;
    int mode;
    int found;  // id_server, 0 none
  };
  const Case cases[] = {
      {"абв", 1, ab},                                    // from the start, case aside
      {"абв", 0, ab},                                    // anywhere: the first by nick
      {"ХАБ", 0, xab}, {"хабв", 2, xab},                 // the whole nick
      {"хаб", 2, 0},                                     // mode 2 needs the wildcard typed
      {"х%", 2, xab},  {"_абв", 2, xab}, {"каб", 1, 0},  // group 4 is not searched
      {"", 0, ab},                                       // empty: the first by nick
  };
  (void)kab;
  for (const Case& c : cases)
    EXPECT_EQ(Balances(db()).FindClient(c.text, c.mode), c.found ? idOf(c.found) : 0)
        << c.text.toStdString() << " mode " << c.mode;
}

TEST(OpeningBalanceText, ANumberIsTakenAndAnythingElseRefused) {
  struct Case {
    QString text;
    std::optional<double> value;
  };
  const Case cases[] = {{"1500", 1500.0},      {" 12.5р.", 12.5},  {"-40", -40.0},         {"7,25", 7.25},
                        {"abc", std::nullopt}, {"", std::nullopt}, {"12abc", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(Balances::ParseOpeningBalance(c.text, "р."), c.value) << c.text.toStdString();
}

VLS_INSTANTIATE_BACKEND_TEST(BalanceTest);

}  // namespace
