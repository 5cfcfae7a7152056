// The new-order command's four paths: the rows it writes, the numbers they
// get, what is rolled back, and two workstations creating orders at once.

#include "orders/ordernumbercounters.h"
#include "orders/cardwrites.h"
#include "orders/neworder.h"
#include "orders/orderlistquery.h"
#include "orders/ordernumbering.h"
#include "orders/orderlookups.h"
#include "platform/schema/searchindex.h"
#include "tests/support/upgradetestutil.h"
#include "tests/orders/ordertestutil.h"

#include <QSet>

using namespace vls::orders;
using orderstest::OrdersDbTest;

class NewOrderTest : public OrdersDbTest {
 protected:
  void SetUp() override {
    OrdersDbTest::SetUp();
    if (IsSkipped()) return;
    settings.nikdealer = "D1";
    settings.type_k = 0;
    settings.fl_mirror = true;
    OrderNumberCounters(db()).SetOrderNumberPrefix("A");
  }
  ClientRecord Client(int idClient) {
    vls::RowSet rows = db().query("select * from client where id_client=?", {idClient});
    return ClientRecord::FromRow(rows);
  }
  NewOrderRequest FromBase(int idClient) {
    NewOrderRequest r;
    r.page = NewOrderRequest::Page::FromBase;
    r.chosenClient = Client(idClient);
    return r;
  }
  NewOrderRequest NewClient(const NewClientTexts& texts, bool add) {
    NewOrderRequest r;
    r.page = NewOrderRequest::Page::NewClient;
    r.newClient = texts;
    r.addToBase = add;
    return r;
  }
  vls::RowSet Row(int id) { return db().query("select * from zakaz where id_zakaz=?", {id}); }
};

TEST_P(NewOrderTest, LocalOrderForClientOfTheBase) {
  const int client = AddClient({{"name", "O'Brien"},
                                {"company", "Д'Арк & Ко"},
                                {"cod", 17},
                                {"ulica", "Ленина"},
                                {"prim", "заметка"},
                                {"numzak", 7}});
  AddClient({{"name", "Другой"}, {"id_server", 0}});  // gets its own key as id_server
  const NewOrderResult res = CreateNewOrder(*ctx, FromBase(client));

  vls::RowSet r = Row(res.orderId);
  ASSERT_EQ(r.recordCount(), 1);
  EXPECT_EQ(r.asInt("numzak"), 7);
  EXPECT_EQ(r.asString("numzaks"), "D1-A-7");
  EXPECT_EQ(Int("select numzak from client where id_client=?", {client}), 8);
  EXPECT_EQ(r.asInt("id_server"), res.orderId);
  EXPECT_EQ(r.asInt("id_client"), client);
  EXPECT_EQ(settings.id_client, QString::number(client));
  EXPECT_EQ(r.asString("name"), "O'Brien");
  EXPECT_EQ(r.asString("company"), "Д'Арк & Ко");
  EXPECT_EQ(r.asString("nik"), "D1");
  EXPECT_EQ(r.asInt("cod"), 17);
  EXPECT_EQ(r.asString("primcl"), "заметка");
  EXPECT_TRUE(r.isNull("tel"));
  EXPECT_EQ(r.asString("bform"), "Last=4;");
  EXPECT_EQ(r.asInt("steps"), 3);
  EXPECT_EQ(r.asInt("fmirror"), 1);
  EXPECT_EQ(r.asInt("nsatzak"), 1);
  EXPECT_EQ(r.asInt("status"), 0);
  EXPECT_EQ(r.asInt("canupdate"), 1);
  EXPECT_EQ(r.asInt("fmultfakt"), 0);
  // The default harpoon, as an order for a new client gets it.
  EXPECT_EQ(r.asInt("id_garpun"), 2);
  EXPECT_EQ(r.asInt("id_man"), 12);
  EXPECT_EQ(r.asInt("id_group"), 3);
  EXPECT_NEAR(r.asDouble("zakdate"), vls::toDayNumber(clock), 1e-6);
  EXPECT_EQ(Int("select count(*) from client where id_server=0"), 0);

  // Without a code, with pre-construction off and a components order.
  const int noCode = AddClient({{"name", "Без кода"}});
  settings.pre_const_dis = 1;
  NewOrderRequest req = FromBase(noCode);
  req.componentsMode = true;
  const int second = CreateNewOrder(*ctx, req).orderId;
  EXPECT_TRUE(OrderValue(second, "cod").isNull());
  EXPECT_EQ(OrderValue(second, "steps").toInt(), 0);
  EXPECT_EQ(OrderValue(second, "fmultfakt").toInt(), 1);
}

TEST_P(NewOrderTest, LocalNumberingByKind) {
  const int client = AddClient({{"name", "Клиент"}, {"numzak", 5}});
  OrderNumberCounters counters(db());
  counters.SetOrderNumberCounter(35);
  counters.SetOrderNumberPrefix("");
  settings.type_k = GlobalNumbering;
  settings.name_numzak = 0;
  int id = CreateNewOrder(*ctx, FromBase(client)).orderId;
  EXPECT_EQ(OrderValue(id, "numzak").toInt(), 35);
  EXPECT_EQ(OrderValue(id, "numzaks").toString(), "35");
  EXPECT_EQ(counters.GetOrderNumberCounter(), 36);
  EXPECT_EQ(Int("select numzak from client where id_client=?", {client}), 5);

  settings.type_k = NoNumbering;
  id = CreateNewOrder(*ctx, FromBase(client)).orderId;
  EXPECT_TRUE(OrderValue(id, "numzaks").isNull());

  // The client's name in place of the dealer's nick.
  settings.type_k = 0;
  settings.name_numzak = 1;
  settings.replace_client = 1;
  id = CreateNewOrder(*ctx, FromBase(client)).orderId;
  EXPECT_EQ(OrderValue(id, "numzaks").toString(), "Клиент-6");

  // A client whose counter was never started (a row of an import or an
  // exchange) gets its first number, 1, not 0.
  for (const QVariant& unstarted : {QVariant(), QVariant(0)}) {
    const int fresh = AddClient({{"name", unstarted.isNull() ? "Новый" : "Свежий"}, {"numzak", unstarted}});
    id = CreateNewOrder(*ctx, FromBase(fresh)).orderId;
    EXPECT_EQ(OrderValue(id, "numzak").toInt(), 1);
    EXPECT_EQ(Int("select numzak from client where id_client=?", {fresh}), 2);
  }

  // Legacy global numbering: the largest live number plus one; the counter still moves.
  settings.type_k = GlobalNumbering;
  settings.old_numzak = 1;
  settings.replace_client = 0;
  settings.name_numzak = 0;
  AddOrder({{"numzak", 900}});
  AddOrder({{"numzak", 950}, {"status", 1}});
  id = CreateNewOrder(*ctx, FromBase(client)).orderId;
  EXPECT_EQ(OrderValue(id, "numzak").toInt(), 901);
  EXPECT_EQ(counters.GetOrderNumberCounter(), 37);
}

// A client of the base that never got its identifier (written so by an
// older version or another program) is named by the key it gets now, never
// by 0, which names no client.
TEST_P(NewOrderTest, AChosenClientWithoutItsIdentifierIsNamedByItsKey) {
  const int client = AddClient({{"name", "Без ключа"}, {"id_server", 0}});
  const NewOrderResult res = CreateNewOrder(*ctx, FromBase(client));
  EXPECT_EQ(OrderValue(res.orderId, "id_client").toInt(), client);
  EXPECT_EQ(Int("select id_server from client where id_client=?", {client}), client);
}

TEST_P(NewOrderTest, LocalOrderForNewClient) {
  NewClientTexts texts{"Петров", "ООО 'Ромашка'", "Пермь", " ", "  ", ""};
  const NewOrderResult added = CreateNewOrder(*ctx, NewClient(texts, true));
  ASSERT_TRUE(added.clientAdded);
  vls::RowSet c = db().query("select * from client where id_client=?", {added.newClientId});
  EXPECT_EQ(c.asInt("id_server"), added.newClientId);
  EXPECT_EQ(c.asString("company"), "ООО 'Ромашка'");
  EXPECT_TRUE(c.isNull("ulica"));      // a lone blank is nothing
  EXPECT_EQ(c.asString("tel"), "  ");  // two blanks are kept
  EXPECT_EQ(c.asInt("id_clgroup"), 5);
  EXPECT_EQ(c.asInt("canupdate"), 1);  // a new row waits for the exchange
  EXPECT_EQ(c.asInt("typeclient"), 0);
  EXPECT_EQ(c.asInt("numzak"), 2);  // started at 1, which this order took
  vls::RowSet o = Row(added.orderId);
  EXPECT_EQ(o.asInt("id_client"), added.newClientId);
  EXPECT_EQ(o.asInt("numzak"), 1);
  EXPECT_EQ(o.asInt("id_garpun"), 2);
  EXPECT_EQ(o.asString("name"), "Петров");
  EXPECT_TRUE(o.isNull("ulica"));
  EXPECT_TRUE(o.isNull("cod"));
  EXPECT_EQ(o.asInt("id_server"), added.orderId);
  EXPECT_EQ(settings.id_client, QString::number(added.newClientId));

  // Not added to the base: no client of the base is named (never Петров,
  // the client of the order before), the shared counter numbers it, and the
  // next order of the dialog still starts from Петров.
  db().exec("update sdparam set numzak=40");
  const NewOrderResult second = CreateNewOrder(*ctx, NewClient({"Сидоров", "", "", "", "", ""}, false));
  EXPECT_FALSE(second.clientAdded);
  EXPECT_EQ(OrderValue(second.orderId, "id_client").toInt(), 0);
  EXPECT_EQ(OrderValue(second.orderId, "name").toString(), "Сидоров");
  EXPECT_EQ(OrderValue(second.orderId, "numzak").toInt(), 40);
  EXPECT_EQ(Int("select count(*) from client where name=?", {"Сидоров"}), 0);
  EXPECT_EQ(Int("select numzak from client where id_client=?", {added.newClientId}), 2);
  EXPECT_EQ(settings.id_client, QString::number(added.newClientId));
}

// Numbering per client with the client's name in the number: each client's
// orders count from its own 1, and the name tells two clients' numbers apart
// (the dealer has no nick of its own); a client of the base without a full
// name is named by its nick.
TEST_P(NewOrderTest, EachClientCountsItsOwnOrdersUnderItsName) {
  settings.type_k = 0;
  settings.name_numzak = 1;
  settings.nikdealer = QStringLiteral(" ");
  db().exec("update sdparam set forenumzak=null");
  const int anna = AddClient({{"name", "Анна"}, {"numzak", 1}});
  const int nick = AddClient({{"nik", "Кузя"}, {"numzak", 1}});
  const QStringList made{CreateNewOrder(*ctx, FromBase(anna)).numzaks, CreateNewOrder(*ctx, FromBase(anna)).numzaks,
                         CreateNewOrder(*ctx, NewClient({"Борис", "", "", "", "", ""}, true)).numzaks,
                         CreateNewOrder(*ctx, FromBase(nick)).numzaks};
  EXPECT_EQ(made, (QStringList{"Анна-1", "Анна-2", "Борис-1", "Кузя-1"}));
  // Without the name in the number the numbers are the clients' own.
  settings.name_numzak = 0;
  EXPECT_EQ(CreateNewOrder(*ctx, NewClient({"Вера", "", "", "", "", ""}, true)).numzaks, "1");
}

// A new client with every field empty is no client: the order is made, the
// client base gets no empty row (in both modes).
TEST_P(NewOrderTest, BlankNewClientAddsNoClientRow) {
  for (int networked : {0, 1}) {
    settings.NetDealerMode = networked;
    const int before = Int("select count(*) from client");
    const NewOrderResult made = CreateNewOrder(*ctx, NewClient({"", " ", "", "  ", "", ""}, true));
    EXPECT_GT(made.orderId, 0) << networked;
    EXPECT_FALSE(made.clientAdded) << networked;
    EXPECT_EQ(Int("select count(*) from client"), before) << networked;
  }
}

TEST_P(NewOrderTest, LocalOrderCopiesTheCardWhenAsked) {
  const int client = AddClient({{"name", "К"}});
  settings.copy_montdata = 1;
  NewOrderRequest r = FromBase(client);
  r.card = {"Мира 1", "Монтажник О'Нил", "", "Примечание"};
  const int id = CreateNewOrder(*ctx, r).orderId;
  EXPECT_EQ(OrderValue(id, "zakulica").toString(), "Мира 1");
  EXPECT_EQ(OrderValue(id, "name").toString(), "Монтажник О'Нил");
  EXPECT_TRUE(OrderValue(id, "tel").isNull());
  EXPECT_EQ(OrderValue(id, "prim").toString(), "Примечание");
}

TEST_P(NewOrderTest, NetworkedOrders) {
  settings.NetDealerMode = 1;
  settings.id_client = "44";
  const int client = AddClient({{"name", "Клиент"}, {"telmob", "+7"}});
  const NewOrderResult res = CreateNewOrder(*ctx, FromBase(client));
  vls::RowSet r = Row(res.orderId);
  EXPECT_EQ(r.asInt("numzak"), 1);
  EXPECT_EQ(r.asString("numzaks"), "1");
  EXPECT_EQ(r.asInt("id_zakazdb"), res.orderId);
  EXPECT_EQ(r.asInt("id_client"), 44);  // the dealer's own client
  EXPECT_EQ(r.asInt("id_garpun"), 2);
  EXPECT_EQ(r.asInt("repcode"), 77);
  EXPECT_EQ(r.asString("bform"), "Last=4;");
  EXPECT_EQ(r.asString("telmob"), "+7");
  EXPECT_TRUE(r.isNull("steps"));
  EXPECT_EQ(OrderNumberCounters(db()).GetOrderNumberCounter(), 2);
  EXPECT_EQ(settings.id_client, "44");

  NewClientTexts texts{"Новый", "", "", "", "", "a@b"};
  const NewOrderResult second = CreateNewOrder(*ctx, NewClient(texts, true));
  EXPECT_EQ(OrderValue(second.orderId, "numzaks").toString(), "D1-2");
  EXPECT_EQ(Int("select repcode from client where name=?", {"Новый"}), 77);
  EXPECT_TRUE(OrderValue(second.orderId, "company").isNull());
  // The client made for the order goes into the base under a provisional
  // identifier and waits for the exchange; the order, as every networked
  // order, is booked to the dealer's own client and names its customer by
  // its own copy, never by the provisional identifier.
  const vls::RowSet made = db().query("select * from client where name=?", {"Новый"});
  EXPECT_EQ(made.asInt("id_server"), -made.asInt("id_client"));
  EXPECT_EQ(made.asInt("canupdate"), 1);
  EXPECT_EQ(made.asInt("typeclient"), 0);
  EXPECT_EQ(OrderValue(second.orderId, "id_client").toInt(), 44);
  EXPECT_EQ(OrderValue(second.orderId, "name").toString(), "Новый");
  // An account that names no client of its own books the dealer's own row.
  settings.id_client = "0";
  const NewOrderResult third = CreateNewOrder(*ctx, NewClient(texts, false));
  EXPECT_EQ(OrderValue(third.orderId, "id_client").toInt(), 1);
}

TEST_P(NewOrderTest, AFailureLeavesNothingWritten) {
  settings.type_k = GlobalNumbering;
  db().exec("delete from sdparam");  // no counter row: no number can be handed out
  NewClientTexts texts{"Петров", "", "", "", "", ""};
  EXPECT_THROW(CreateNewOrder(*ctx, NewClient(texts, true)), vls::DatabaseError);
  EXPECT_EQ(Int("select count(*) from zakaz"), 0);
  EXPECT_EQ(Int("select count(*) from client where name=?", {"Петров"}), 0);
  EXPECT_EQ(settings.id_client, "0");
}

// A new local order is found at once by the searches the search index
// serves: by its number and by the texts it was written with, the order
// card's copies among them, for a client of the base and a new client.
TEST_P(NewOrderTest, ANewLocalOrderIsFoundByItsNumberAndTexts) {
  const int client = AddClient({{"name", "Клиентов"}, {"numzak", 7}});
  settings.copy_montdata = 1;
  NewOrderRequest fromBase = FromBase(client);
  fromBase.card = {"Мира 15", "Монтажник", "", "Кухня и зал"};
  struct Case {
    const char* what;
    NewOrderRequest request;
    QList<QPair<SearchField, QString>> texts;
  };
  const Case cases[] = {
      {"a client of the base, the card copied",
       fromBase,
       {{SearchField::Name, "монтажник"}, {SearchField::MountAddress, "мира 15"}, {SearchField::Note, "и зал"}}},
      {"a new client",
       NewClient({"Петров", "", "", "Лесная 3", "", ""}, true),
       {{SearchField::Name, "петров"}, {SearchField::Street, "лесная"}}},
  };
  OrderListQuery q;
  q.SearchIndex = vls::schema::HasSearchIndex(db());
  q.OrderListFilterSQL(*ctx);
  for (const Case& c : cases) {
    const int id = CreateNewOrder(*ctx, c.request).orderId;
    QList<QPair<SearchField, QString>> texts = c.texts;
    texts << qMakePair(SearchField::Number, OrderValue(id, "numzaks").toString());
    for (const auto& [field, text] : texts) {
      const QVector<int> found =
          LoadOrderKeys(db(), q.SearchStatement(db().dialect(), field, text, 0, OrderListQuery::Select::Keys));
      EXPECT_TRUE(found.contains(id)) << c.what << ": " << text.toStdString();
    }
  }
}

// The key comes from the table's own counter, the same one every other insert
// takes: a row written afterwards (a copy, an import) gets the next key, and
// the order is known by its key as its server identifier from the start.
// On the server database without the cloud replication, the clients and
// orders without a server identifier take their own keys at the start,
// whichever of the two has them; the others keep theirs.
TEST_P(NewOrderTest, TheStartGivesClientsAndOrdersWithoutAServerIdTheirOwnKeys) {
  settings.SqlServerMode = 1;
  settings.mssql_replication = 0;
  const struct {
    const char* what;
    QVariant clientServerId, orderServerId;
  } cases[] = {
      {"a client without", QVariant(), 7},
      {"an order without", 7, 0},
      {"both without", 0, QVariant()},
      {"none without", 7, 8},
  };
  QList<StaffMember> mounters;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int client = AddClient({{"name", "К"}, {"id_server", c.clientServerId}});
    const int order = AddOrder({{"numzak", 1}, {"id_server", c.orderServerId}});
    const int kept = AddOrder({{"numzak", 2}, {"id_server", 9}});
    // As the start does: the check read with others, then the repair.
    OwnServerIdRepair repair(*ctx);
    std::optional<vls::TogetherRead> check = repair.check();
    ASSERT_TRUE(check);
    db().readTogether({StaffRead(StaffProfile::Mounter, mounters), *check});
    repair.finish();
    const auto given = [](const QVariant& stored, int key) {
      return vls::variantToInt(stored) > 0 ? stored.toInt() : key;
    };
    EXPECT_EQ(vls::variantToInt(db().scalar("select id_server from client where id_client=?", {client})),
              given(c.clientServerId, client));
    EXPECT_EQ(Row(order).asInt("id_server"), given(c.orderServerId, order));
    EXPECT_EQ(Row(kept).asInt("id_server"), 9);
    db().exec("delete from zakaz");
    db().exec("delete from client where id_client=?", {client});
  }
  // With the cloud replication the maker's server gives the identifiers.
  settings.mssql_replication = 1;
  EXPECT_FALSE(OwnServerIdRepair(*ctx).check());
}

TEST_P(NewOrderTest, ALocalOrderTakesItsKeyFromTheTablesCounter) {
  const int client = AddClient({{"name", "Счётчик"}});
  for (const NewOrderRequest& r : {FromBase(client), NewClient({"Новый", "", "", "", "", ""}, false)}) {
    const NewOrderResult res = CreateNewOrder(*ctx, r);
    EXPECT_EQ(Int("select count(*) from zakaz where id_server=?", {res.orderId}), 1);
    EXPECT_EQ(Row(res.orderId).asInt("id_server"), res.orderId);
    const qint64 next = db().insertReturningKey("insert into zakaz(numzak,status) values(?,1)", {1}, "id_zakaz");
    EXPECT_GT(next, res.orderId);
  }
}

// Regression guard: a number read in one statement and the key read back as a
// maximum let two workstations give two orders one number or one key.
TEST_P(NewOrderTest, TwoWorkstationsNeverShareANumberOrKey) {
  struct Mode {
    int net, kind;
  };
  for (const Mode mode : {Mode{0, GlobalNumbering}, Mode{0, 0}, Mode{1, 0}}) {
    const int client = AddClient({{"name", "Общий"}, {"numzak", 1}});
    constexpr int kEach = 15;
    QList<NewOrderResult> made[2];
    const auto errors = upgradetest::OnTwoConnections(target(), [&](vls::Database& conn, int i) {
      vls::Settings s = settings;
      s.NetDealerMode = mode.net;
      s.type_k = mode.kind;
      OrdersContext c(conn, s);
      c.session = ctx->session;
      vls::RowSet rows = conn.query("select * from client where id_client=?", {client});
      NewOrderRequest r;
      r.chosenClient = ClientRecord::FromRow(rows);
      for (int n = 0; n < kEach; ++n) made[i] << CreateNewOrder(c, r);
    });
    for (const QString& e : errors) ASSERT_TRUE(e.isEmpty()) << e.toStdString();
    QSet<int> keys, numbers;
    for (const auto& list : made)
      for (const NewOrderResult& m : list) {
        keys << m.orderId;
        numbers << m.numzak;
      }
    EXPECT_EQ(keys.size(), 2 * kEach) << "net " << mode.net << " kind " << mode.kind;
    EXPECT_EQ(numbers.size(), 2 * kEach) << "net " << mode.net << " kind " << mode.kind;
    db().exec("update zakaz set status=1");
  }
}

// The add-order dialog's client list as the database reads it: live clients
// that are not store clients, by name (one name by the order the clients were
// made in), narrowed by group and by the search mode; the typed text is taken
// literally, its letter case aside; rows read by block match their keys.
TEST_P(NewOrderTest, TheDialogsClientListIsFoundByTheDatabase) {
  const int ivan = AddClient({{"name", "Иванов Пётр"}, {"ulica", "Lenina 5"}, {"nik", "ivp"}, {"id_clgroup", 3}});
  const int twin = AddClient({{"name", "Иванов Пётр"}, {"nik", "twin"}, {"id_clgroup", 4}});
  const int percent = AddClient({{"name", "Пётр%Иванов"}, {"id_clgroup", 3}});
  const int anna = AddClient({{"name", "Анна"}, {"company", "ООО Ромашка"}});
  AddClient({{"name", "Иванов удалённый"}, {"status", 1}});
  AddClient({{"name", "Иванов склад"}, {"typeclient", 1}});
  const struct {
    const char* text;
    int mode;
    bool streets;
    int group;
    QList<int> listed;
  } cases[] = {
      {"", 2, false, 0, {anna, ivan, twin, percent}},
      {"", 0, false, 3, {ivan, percent}},
      {"пётр", 0, false, 0, {ivan, twin, percent}},
      {"пётр", 0, false, 4, {twin}},
      {"пётр", 1, false, 0, {percent}},
      {"иванов", 1, false, 0, {ivan, twin}},
      {"иванов", 2, false, 0, {}},
      {"ИВАНОВ ПЁТР", 2, false, 0, {ivan, twin}},
      {"Lenina", 0, false, 0, {}},
      {"lenina", 0, true, 0, {ivan}},
      {"IVP", 2, false, 0, {ivan}},
      {"Пётр%Иванов", 0, false, 0, {percent}},
      {"Пётр_Иванов", 2, false, 0, {}},
      {"%", 0, false, 0, {percent}},
      {"ромашка", 0, true, 0, {}},
  };
  NewOrderClientList list(db());
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " mode " + std::to_string(c.mode) + " group " + std::to_string(c.group));
    list.Find({QString::fromUtf8(c.text), c.mode, c.streets, c.group});
    QList<int> keys;
    for (int row = 0; row < list.Count(); ++row) {
      keys << list.KeyAt(row);
      EXPECT_EQ(list.At(row).record.id_client, list.KeyAt(row));
      EXPECT_TRUE(list.At(row).found);
    }
    EXPECT_EQ(keys, c.listed);
  }
  list.Find({});
  ASSERT_EQ(list.RowOf(anna), 0);
  EXPECT_EQ(list.At(0).record.company, "ООО Ромашка");
  EXPECT_EQ(list.At(list.RowOf(ivan)).group, 3);
  EXPECT_EQ(list.At(list.RowOf(ivan)).nik, "ivp");
  EXPECT_EQ(list.RowOf(12345), -1);
}

// Tens of thousands of clients are read a block at a time as the list shows
// them; a client deleted after its key was read is shown empty and cannot be
// chosen, and the rest of the list stays whole.
TEST_P(NewOrderTest, TheDialogsClientListReadsItsRowsByBlock) {
  db().exec(isPostgres()
                ? "insert into client(name,status,typeclient) select 'Клиент ' || lpad(n::text,4,'0'),0,0 "
                  "from generate_series(1,300) n"
                : "insert into client(name,status,typeclient) with recursive g(n) as (select 1 union all select n+1 "
                  "from g where n<300) select 'Клиент ' || substr('000' || n, -4),0,0 from g");
  NewOrderClientList list(db());
  list.Find({});
  ASSERT_EQ(list.Count(), 300);
  const int gone = list.KeyAt(250);
  db().exec("delete from client where id_client=?", {gone});
  EXPECT_EQ(list.At(0).record.name, "Клиент 0001");
  EXPECT_EQ(list.At(299).record.name, "Клиент 0300");
  EXPECT_FALSE(list.At(250).found);
  EXPECT_TRUE(list.At(249).found);
  EXPECT_EQ(list.At(251).record.name, "Клиент 0252");
}

VLS_INSTANTIATE_BACKEND_TEST(NewOrderTest);
