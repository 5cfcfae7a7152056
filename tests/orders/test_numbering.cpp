// Order numbers: the number texts, the counters, the networked numbering of
// every kind across month and year boundaries, and re-numbering an order.

#include "orders/neworder.h"
#include "orders/ordercopy.h"
#include "orders/ordernumbercounters.h"
#include "orders/ordernumbering.h"
#include "tests/orders/ordertestutil.h"
#include "texts/textedfailure.h"
#include "orders/textids.h"

#include <functional>
#include <iterator>
#include <limits>
#include <vector>

using namespace vls::orders;
using orderstest::OrdersDbTest;

TEST(OrderNumberText, NameNumberAndPrefixByTheSettings) {
  struct Case {
    int nameInNumber, kind;
    const char *name, *prefix, *expected;
  };
  const Case cases[] = {
      {1, 0, "D1", "A", "D1-A-7"}, {1, 0, "D1", "", "D1-7"}, {1, 0, "", "A", "A-7"},  {1, 0, "", "", "7"},
      {0, 0, "D1", "A", "A-7"},    {0, 0, "D1", "", "7"},    {1, 7, "D1", "A", "D1"}, {1, 7, "", "A", ""},
      {0, 7, "D1", "", ""},        {1, 6, " ", "", "7"},  // the preset nick of one blank is no nick
      {1, 7, "D1", "", "D1"},      {1, 7, "", "", ""},       {0, 7, "D1", "A", ""},
  };
  vls::Settings s;
  for (const Case& c : cases) {
    s.name_numzak = c.nameInNumber;
    s.type_k = c.kind;
    EXPECT_EQ(MakeOrderNumberText(7, c.name, c.prefix, s).toStdString(), c.expected)
        << c.nameInNumber << "/" << c.kind << "/" << c.name << "/" << c.prefix;
  }
}

TEST(OrderNumberText, DisplayedNumberCarriesModePrefixAndVersion) {
  EXPECT_EQ(OrderNumberText("", "125", "2"), "125-2");
  EXPECT_EQ(OrderNumberText("К-", "125", "2"), "К-125-2");
  EXPECT_EQ(OrderNumberText("B-", "125", ""), "B-125");
  EXPECT_EQ(OrderNumberText("", "", ""), "");
}

TEST(OrderNumberPeriods, MonthQuarterAndYearBounds) {
  struct Case {
    QDate today;
    Period month, quarter;
  };
  const Case cases[] = {
      {QDate(2024, 2, 29), {QDate(2024, 2, 1), QDate(2024, 2, 29)}, {QDate(2024, 1, 1), QDate(2024, 3, 31)}},
      {QDate(2024, 4, 1), {QDate(2024, 4, 1), QDate(2024, 4, 30)}, {QDate(2024, 4, 1), QDate(2024, 6, 30)}},
      {QDate(2023, 9, 30), {QDate(2023, 9, 1), QDate(2023, 9, 30)}, {QDate(2023, 7, 1), QDate(2023, 9, 30)}},
      {QDate(2023, 12, 31), {QDate(2023, 12, 1), QDate(2023, 12, 31)}, {QDate(2023, 10, 1), QDate(2023, 12, 31)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MonthPeriod(c.today).first, c.month.first);
    EXPECT_EQ(MonthPeriod(c.today).last, c.month.last);
    EXPECT_EQ(QuarterPeriod(c.today).first, c.quarter.first);
    EXPECT_EQ(QuarterPeriod(c.today).last, c.quarter.last);
    EXPECT_EQ(YearPeriod(c.today).first, QDate(c.today.year(), 1, 1));
    EXPECT_EQ(YearPeriod(c.today).last, QDate(c.today.year(), 12, 31));
  }
}

class NumberingTest : public OrdersDbTest {
 protected:
  void SetUp() override {
    OrdersDbTest::SetUp();
    if (IsSkipped()) return;
    settings.NetDealerMode = 1;
    settings.nikdealer = "Дилер";
    settings.fl_num_k = 0;
  }
  int Counter() { return OrderNumberCounters(db()).GetOrderNumberCounter(); }
  void DealerOrder(int number, QDate day, QMap<QString, QVariant> extra = {}) {
    extra["numzak"] = number;
    if (!extra.contains("nik")) extra["nik"] = "Дилер";
    extra["zakdate"] = QDateTime(day, QTime(18, 0));
    AddOrder(extra);
  }
};

// Every kind of the networked numbering on the first day after a month end
// and after a year end: what counts, and what the number becomes.
TEST_P(NumberingTest, NetworkedKindsAcrossMonthAndYearBoundaries) {
  struct Case {
    int kind, legacy;
    QDate today;
    int expected;
  };
  const QDate march31(2024, 3, 31), april1(2024, 4, 1), may1(2024, 5, 1), july1(2024, 7, 1), newYear(2025, 1, 1);
  const Case cases[] = {
      // kind 0: the dealer's largest number plus one, all time.
      {0, 0, may1, 43},
      {0, 0, newYear, 43},
      // kinds 1..3: the largest number of the period, unchanged without the
      // legacy rules and plus one with them.
      {1, 0, march31, 31},
      {1, 0, april1, 42},
      {1, 0, may1, 0},
      {1, 1, may1, 1},
      {2, 0, march31, 31},
      {2, 1, march31, 32},
      {2, 0, april1, 42},
      {2, 0, july1, 0},
      {3, 0, may1, 42},
      {3, 0, newYear, 0},
      {3, 1, newYear, 1},
      // kinds 4 and 5: the global counter; legacy: the largest live number of
      // every dealer (of this year for 5).
      {4, 0, may1, 500},
      {4, 1, may1, 100},
      {5, 0, newYear, 500},
      {5, 1, may1, 100},
      {5, 1, newYear, 1},
      // kinds 6 and 7: the dealer's largest number, all time.
      {6, 0, newYear, 42},
      {6, 1, newYear, 43},
      {7, 0, may1, 42},
      // Any other legacy value: the plain number, and the counter stays.
      {0, 2, may1, 43},
      {1, 2, may1, 0},
  };
  DealerOrder(30, QDate(2024, 1, 10));
  DealerOrder(31, march31);
  DealerOrder(42, april1);
  DealerOrder(99, april1, {{"nik", "Чужой"}});  // another dealer
  for (const Case& c : cases) {
    OrderNumberCounters(db()).SetOrderNumberCounter(500);
    settings.type_k = c.kind;
    settings.old_numzak = c.legacy;
    clock = QDateTime(c.today, QTime(8, 0));
    EXPECT_EQ(NetworkedOrderNumber(*ctx, false, 0), c.expected)
        << "kind " << c.kind << " legacy " << c.legacy << " " << c.today.toString().toStdString();
    EXPECT_EQ(Counter(), c.legacy != 0 ? 500 : c.expected + 1);
  }
}

TEST_P(NumberingTest, NetworkedEdgeCases) {
  settings.type_k = 0;
  EXPECT_EQ(NetworkedOrderNumber(*ctx, false, 0), 1);  // empty table
  EXPECT_EQ(Counter(), 2);
  settings.type_k = 7;
  EXPECT_EQ(NetworkedOrderNumber(*ctx, false, 0), 0);
  EXPECT_EQ(NetworkedOrderNumber(*ctx, true, 0), 0);

  // Separate numbering counts the dealer's live orders of the same kind only.
  DealerOrder(10, QDate(2024, 3, 1));
  DealerOrder(20, QDate(2024, 3, 1), {{"fmultfakt", 1}});
  DealerOrder(30, QDate(2024, 3, 1), {{"fmultfakt", 1}, {"status", 1}});
  settings.type_k = 0;
  settings.fl_num_k = 1;
  EXPECT_EQ(NetworkedOrderNumber(*ctx, false, 1), 21);
  EXPECT_EQ(NetworkedOrderNumber(*ctx, false, 0), 11);
  settings.fl_num_k = 0;
  EXPECT_EQ(NetworkedOrderNumber(*ctx, false, 0), 31);

  // Legacy kind 4 of a new client without separate numbering: every order.
  AddOrder({{"numzak", 700}, {"nik", "Чужой"}, {"status", 1}});
  settings.type_k = 4;
  settings.old_numzak = 1;
  EXPECT_EQ(NetworkedOrderNumber(*ctx, true, 0), 701);
  EXPECT_EQ(NetworkedOrderNumber(*ctx, false, 0), 21);  // the live orders of every dealer

  // The dealer is matched without regard to case, and bound as a parameter.
  settings.type_k = 0;
  settings.old_numzak = 0;
  settings.nikdealer = "дИЛЕР";
  EXPECT_EQ(NetworkedOrderNumber(*ctx, false, 0), 31);
  settings.nikdealer = "x' or '1'='1";
  EXPECT_EQ(NetworkedOrderNumber(*ctx, false, 0), 1);
}

TEST_P(NumberingTest, TakeUsesTheKindsCounter) {
  OrderNumberCounters counters(db());
  counters.SetOrderNumberCounter(41);
  counters.SetOrderNumberPrefix("Z");
  const int client = AddClient({{"name", "К"}, {"numzak", 7}});
  settings.type_k = GlobalNumbering;
  EXPECT_EQ(TakeOrderNumber(*ctx, client, true).number, 41);
  EXPECT_EQ(TakeOrderNumber(*ctx, client, true).number, 41);
  EXPECT_EQ(TakeOrderNumber(*ctx, client, true).prefix, "Z");
  const TakenNumber global = TakeOrderNumber(*ctx, client, false);
  EXPECT_EQ(global.number, 41);
  EXPECT_EQ(global.prefix, "Z");
  EXPECT_EQ(Counter(), 42);
  EXPECT_EQ(Int("select numzak from client where id_client=?", {client}), 7);

  settings.type_k = 0;
  EXPECT_EQ(TakeOrderNumber(*ctx, client, true).prefix, "Z");
  EXPECT_EQ(TakeOrderNumber(*ctx, client, true).number, 7);
  EXPECT_EQ(TakeOrderNumber(*ctx, client, false).number, 7);
  EXPECT_EQ(Int("select numzak from client where id_client=?", {client}), 8);
  EXPECT_EQ(Counter(), 42);
  // No client row (an import with no client): the shared counter's number,
  // never 0 again and again.
  for (int none : {0, 9999}) {
    EXPECT_EQ(TakeOrderNumber(*ctx, none, true).number, Counter()) << none;
    const int next = Counter();
    EXPECT_EQ(TakeOrderNumber(*ctx, none, false).number, next) << none;
    EXPECT_EQ(Counter(), next + 1) << none;
  }
  // A client row without its counter (an import, an exchange, an old base)
  // hands out 0 and goes on (the store transfer then numbers from its
  // orders), or starts at 1 where the caller asks so (copies).
  for (const QVariant& empty : {QVariant(), QVariant(0), QVariant(-3)}) {
    SCOPED_TRACE(empty.toString().toStdString());
    db().exec("update client set numzak=? where id_client=?", {empty, client});
    EXPECT_EQ(TakeOrderNumber(*ctx, client, true).number, 0);
    EXPECT_EQ(TakeOrderNumber(*ctx, client, true, EmptyCounter::StartsAtOne).number, 1);
    EXPECT_EQ(TakeOrderNumber(*ctx, client, false, EmptyCounter::StartsAtOne).number, 1);
    EXPECT_EQ(TakeOrderNumber(*ctx, client, false, EmptyCounter::StartsAtOne).number, 2);
    EXPECT_EQ(Int("select numzak from client where id_client=?", {client}), 3);
    db().exec("update client set numzak=? where id_client=?", {empty, client});
    EXPECT_EQ(TakeOrderNumber(*ctx, client, false).number, 0);
    EXPECT_EQ(TakeOrderNumber(*ctx, client, false).number, 1);
  }
}

// The document numbers window sets a counter forward, never back below the
// number it hands out next (those below were given); an empty counter is 0.
TEST_P(NumberingTest, ACounterIsSetForwardNeverBack) {
  OrderNumberCounters counters(db());
  db().exec("update sdparam set zakcount=null, numzak=30");
  const struct {
    SdparamCounter counter;
    int typed;
    bool set;
    int after;
  } cases[] = {
      {SdparamCounter::ProductionNumber, 0, true, 0},    {SdparamCounter::ProductionNumber, 12, true, 12},
      {SdparamCounter::ProductionNumber, 11, false, 12}, {SdparamCounter::OrderNumber, 29, false, 30},
      {SdparamCounter::OrderNumber, 30, true, 30},       {SdparamCounter::OrderNumber, 45, true, 45},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(counters.SetNextNotBelow(c.counter, c.typed), c.set) << c.typed;
    EXPECT_EQ(counters.Next(c.counter), c.after) << c.typed;
  }
}

// A client's number takes the prefix read once: the next numbers read no
// parameter row, until the program stores the parameter row again (the
// settings dialog's new prefix), whose prefix the next number takes.
TEST_P(NumberingTest, AClientsNumberReadsThePrefixOnceUntilItIsStored) {
  OrderNumberCounters counters(db());
  counters.SetOrderNumberPrefix("A");
  const int client = AddClient({{"name", "К"}, {"numzak", 7}});
  settings.type_k = 0;
  EXPECT_EQ(TakeOrderNumber(*ctx, client, false).prefix, "A");
  QStringList seen;
  db().setStatementObserver([&seen](const QString& sql, const QVariantList&) { seen << sql; });
  EXPECT_EQ(TakeOrderNumber(*ctx, client, false).prefix, "A");
  EXPECT_EQ(TakeOrderNumber(*ctx, client, true).prefix, "A");
  db().setStatementObserver({});
  EXPECT_TRUE(seen.filter(QStringLiteral("sdparam")).isEmpty()) << seen.join(u'\n').toStdString();
  counters.SetOrderNumberPrefix("B");
  EXPECT_EQ(TakeOrderNumber(*ctx, client, false).prefix, "B");
  counters.SetOrderNumberPrefix(QString());
  EXPECT_EQ(TakeOrderNumber(*ctx, client, true).prefix, "");
  EXPECT_EQ(Int("select numzak from client where id_client=?", {client}), 10);
}

TEST_P(NumberingTest, AssignServerNumberRenumbersTheOrder) {
  // The local mode numbers from the counters.
  settings.NetDealerMode = 0;
  OrderNumberCounters counters(db());
  counters.SetOrderNumberCounter(12);
  const int order = AddOrder({{"numzak", 3}, {"numzaks", "3"}, {"canupdate", 0}});
  settings.type_k = GlobalNumbering;
  counters.SetOrderNumberPrefix("П'");
  EXPECT_EQ(AssignServerOrderNumber(*ctx, order, 0), "П'-12");
  EXPECT_EQ(OrderValue(order, "numzaks").toString(), "П'-12");
  EXPECT_EQ(OrderValue(order, "numzak").toInt(), 12);
  EXPECT_EQ(OrderValue(order, "canupdate").toInt(), 1);
  counters.SetOrderNumberPrefix("");
  EXPECT_EQ(AssignServerOrderNumber(*ctx, order, 0), "13");
  settings.type_k = NoNumbering;
  const int client = AddClient({{"numzak", 5}});
  EXPECT_EQ(AssignServerOrderNumber(*ctx, order, client), "");
  EXPECT_TRUE(OrderValue(order, "numzaks").isNull());
  EXPECT_EQ(OrderValue(order, "numzak").toInt(), 5);

  // The local mode renumbers as it numbers every order it makes: the name
  // in the number as the settings put it there (here the client's, the
  // order having no nick); the networked mode renumbers as it numbers its
  // new orders, without the dealer's nick.
  settings.NetDealerMode = 0;
  settings.type_k = GlobalNumbering;
  counters.SetOrderNumberCounter(4);
  const int named = AddOrder({{"numzak", 1}, {"numzaks", "Ivan Petrov-1"}, {"name", "Ivan Petrov"}});
  EXPECT_EQ(PeekServerOrderNumber(*ctx, named, 0), "Ivan Petrov-4");
  EXPECT_EQ(counters.GetOrderNumberCounter(), 4) << "asking what it would be takes no number";
  EXPECT_EQ(AssignServerOrderNumber(*ctx, named, 0), "Ivan Petrov-4");
  EXPECT_EQ(OrderValue(named, "numzaks").toString(), "Ivan Petrov-4");
  settings.name_numzak = 0;
  EXPECT_EQ(AssignServerOrderNumber(*ctx, named, 0), "5");
  settings.name_numzak = 1;
  settings.NetDealerMode = 1;
  NumberingRequest fresh;
  fresh.fmultfakt = 0;
  const QString networked = NumberOrder(*ctx, fresh, true).text;
  EXPECT_FALSE(networked.isEmpty());
  EXPECT_EQ(AssignServerOrderNumber(*ctx, named, 0), networked);
  EXPECT_EQ(OrderValue(named, "numzaks").toString(), networked);
}

// A fresh database numbers its orders 1, 2, 3 in every mode, also when the
// dealer's nick is missing: the own client row of a fresh networked database
// has none, and a nick compared with NULL matched no order, so every order got
// number 1.
TEST_P(NumberingTest, FreshDatabaseCountsUpInEveryModeWithoutANick) {
  struct Case {
    const char* name;
    int net, kind, legacy;
    bool fromBase;
  };
  const Case cases[] = {
      {"networked, dealer's orders", 1, 0, 0, false},
      {"networked, legacy global", 1, 6, 1, false},
      {"local, global counter", 0, GlobalNumbering, 0, false},
      {"local, client's counter", 0, 0, 0, true},
  };
  const int client = AddClient({{"name", "Клиент"}, {"numzak", 1}});
  const ClientRecord chosen = ClientRecord::FromRow(db().query("select * from client where id_client=?", {client}));
  for (const QString& nick : {QString(), QString("")}) {
    for (const Case& c : cases) {
      db().exec("delete from zakaz");
      db().exec("update client set numzak=1 where id_client=?", {client});
      OrderNumberCounters(db()).SetOrderNumberCounter(1);
      settings.NetDealerMode = c.net;
      settings.type_k = c.kind;
      settings.old_numzak = c.legacy;
      settings.nikdealer = nick;
      NewOrderRequest r;
      r.page = c.fromBase ? NewOrderRequest::Page::FromBase : NewOrderRequest::Page::NewClient;
      if (c.fromBase) r.chosenClient = chosen;
      QList<int> numbers;
      for (int i = 0; i < 3; ++i) numbers << CreateNewOrder(*ctx, r).numzak;
      EXPECT_EQ(numbers, QList<int>({1, 2, 3})) << c.name << (nick.isNull() ? " (null nick)" : " (empty nick)");
    }
  }
}

// A counter at the end of the numbers (the columns hold 32-bit integers)
// refuses the next number with a message that says what to do, on every
// rule that hands one out, and moves nothing; it never hands out a number
// that wraps to a negative one. The number before the end is still given.
TEST_P(NumberingTest, ANumberPastTheEndIsRefusedOnEveryRule) {
  constexpr int kMax = std::numeric_limits<int>::max();
  const int client = AddClient({{"name", "Сидоров Иван Петрович"}, {"numzak", 5}});
  struct Case {
    const char* name;
    int net, kind, legacy;
    std::function<void()> arrange;
    std::optional<vls::TextId> refusal;  // none: the number below is given
    int given;
  };
  const auto counter = [&](qint64 at) { db().exec("update sdparam set numzak=?", {at}); };
  const auto clientCounter = [&](qint64 at) {
    db().exec("update client set numzak=? where id_client=?", {at, client});
  };
  const auto orderNumbered = [&](int number) { AddOrder({{"numzak", number}, {"numzaks", QString::number(number)}}); };
  const Case cases[] = {
      {"shared counter at the end", 0, GlobalNumbering, 0, [&] { counter(kMax); }, vls::txt::OrderNumbersRunOut, 0},
      {"shared counter one before the end", 0, GlobalNumbering, 0, [&] { counter(kMax - 1); }, std::nullopt, kMax - 1},
      {"the last number's text held: nothing free", 0, GlobalNumbering, 0,
       [&] {
         counter(kMax - 1);
         orderNumbered(kMax - 1);
       },
       vls::txt::LargestOrderNumberTaken, 0},
      {"client's counter at the end", 0, 0, 0, [&] { clientCounter(kMax); }, vls::txt::ClientOrderNumbersRunOut, 0},
      {"client's counter one before the end", 0, 0, 0, [&] { clientCounter(kMax - 1); }, std::nullopt, kMax - 1},
      {"legacy local: an order at the end", 0, GlobalNumbering, 1, [&] { orderNumbered(kMax); },
       vls::txt::LargestOrderNumberTaken, 0},
      {"networked: an order at the end", 1, 0, 0, [&] { DealerOrder(kMax, QDate::currentDate()); },
       vls::txt::LargestOrderNumberTaken, 0},
      {"networked: the counter at the end", 1, 4, 0, [&] { counter(kMax); }, vls::txt::OrderNumbersRunOut, 0},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // A counter an older version raised past the end (a SQLite file holds it;
  // a server's integer column never did).
  if (!isPostgres())
    all.push_back({"shared counter past the end", 0, GlobalNumbering, 0, [&] { counter(qint64(kMax) + 1); },
                   vls::txt::OrderNumbersRunOut, 0});
  for (const Case& c : all) {
    SCOPED_TRACE(c.name);
    db().exec("delete from zakaz");
    counter(10);
    clientCounter(5);
    settings.NetDealerMode = c.net;
    settings.type_k = c.kind;
    settings.old_numzak = c.legacy;
    settings.name_numzak = 0;
    c.arrange();
    const int orders = Int("select count(*) from zakaz");
    const qint64 before = db().scalar("select numzak from sdparam").toLongLong();
    const qint64 clientBefore = db().scalar("select numzak from client where id_client=?", {client}).toLongLong();
    NumberingRequest request;
    request.countingClient = client;
    request.fmultfakt = 0;
    for (bool peek : {true, false}) {
      SCOPED_TRACE(peek ? "peek" : "take");
      if (!c.refusal) {
        EXPECT_EQ(NumberOrder(*ctx, request, peek).number, c.given);
        continue;
      }
      try {
        NumberOrder(*ctx, request, peek);
        ADD_FAILURE() << "a number was given";
      } catch (const vls::TextedFailure& refused) {
        EXPECT_EQ(refused.text(), *c.refusal);
        EXPECT_FALSE(refused.args().isEmpty());
      }
      EXPECT_EQ(db().scalar("select numzak from sdparam").toLongLong(), before);
      EXPECT_EQ(db().scalar("select numzak from client where id_client=?", {client}).toLongLong(), clientBefore);
    }
    EXPECT_EQ(Int("select count(*) from zakaz"), orders);
  }
}

// A new order, a renumbering and a copy on a counter at its end: refused
// whole, nothing of the order written.
TEST_P(NumberingTest, EveryPathThatNumbersRefusesAtTheEnd) {
  settings.NetDealerMode = 0;
  settings.type_k = GlobalNumbering;
  const int order = AddOrder({{"numzak", 3}, {"numzaks", "3"}});
  db().exec("update sdparam set numzak=?", {std::numeric_limits<int>::max()});
  NewOrderRequest r;
  r.page = NewOrderRequest::Page::NewClient;
  EXPECT_THROW(CreateNewOrder(*ctx, r), vls::TextedFailure);
  EXPECT_THROW(CopyOrder(*ctx, order, CopyKind::Copy, QString(), nullptr), vls::TextedFailure);
  EXPECT_EQ(Int("select count(*) from zakaz"), 1);
  EXPECT_THROW(AssignServerOrderNumber(*ctx, order, 0), vls::TextedFailure);
  EXPECT_THROW(PeekServerOrderNumber(*ctx, order, 0), vls::TextedFailure);
  EXPECT_EQ(OrderValue(order, "numzaks").toString(), "3");
  EXPECT_EQ(OrderValue(order, "numzak").toInt(), 3);
}

VLS_INSTANTIATE_BACKEND_TEST(NumberingTest);
