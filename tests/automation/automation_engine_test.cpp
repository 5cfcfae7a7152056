// The operations behind the automation service on SQLite and PostgreSQL: the
// clients XML and the order a caller creates for a client; then the start
// switches and the activation file.

#include "automation/comoperations.h"
#include "automation/serviceregistration.h"
#include "files/accounting/orderxml.h"
#include "orders/neworder.h"
#include "platform/daynumber.h"
#include "tests/orders/ordertestutil.h"
#include "tests/support/qstring_print.h"
#include "tests/support/upgradetestutil.h"
#include "tests/support/numbertext.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

using namespace vls::automation;
using orderstest::OrdersDbTest;

namespace {

const QStringList kRussianPayments{"наличные", "безналичные", "карточка"};
const QStringList kEnglishPayments{"cash", "bank's transfer", "by card"};
const QStringList kRussianDelivery{"самовывоз", "автобус",  "транспортная компания", "монтаж", "доставка",
                                   "Гл. офис",  "Доп. офис"};

ComOrderSetup OrderSetup(const QStringList& payments = kRussianPayments) {
  ComOrderSetup s;
  s.paymentForms = payments;
  s.deliveryKinds = kRussianDelivery;
  s.factoryId = 5;
  return s;
}

class AutomationDbTest : public OrdersDbTest {
 protected:
  void SetUp() override {
    OrdersDbTest::SetUp();
    if (IsSkipped()) return;
    settings.fl_mirror = true;
    settings.DefAng = 4;
    settings.day_plan = 2;
    settings.id_manzamer = 9;
    settings.type_k = 0;
    settings.name_numzak = 0;
    // The seeded own client is a client like any other; these tests start with none.
    db().exec("update client set status=1");
  }

  int Orders() { return Int("select count(*) from zakaz"); }
  ComOrderResult Create(int serverId, const ComOrderSetup& setup = OrderSetup()) {
    return CreateOrderFromCom(*ctx, setup, serverId, true);
  }
};

TEST_P(AutomationDbTest, ClientsXmlListsLiveClientsByServerId) {
  const QString head = "<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>\r\n<data>\r\n";
  EXPECT_EQ(ClientsToXml(db(), true), head + "</data>\r\n");
  EXPECT_EQ(ClientsToXml(db(), false), "");

  AddClient({{"id_server", 12}, {"nik", "ab"}, {"company", "A&B"}});
  AddClient({{"id_server", 3}, {"nik", "<c>"}});
  AddClient({{"id_server", 7}, {"nik", "gone"}, {"status", 1}});
  EXPECT_EQ(ClientsToXml(db(), true),
            head +
                "<client>\r\n<id_client>3</id_client>\r\n<nik>&lt;c&gt;</nik>\r\n<company></company>\r\n</client>\r\n"
                "<client>\r\n<id_client>12</id_client>\r\n<nik>ab</nik>\r\n<company>A&amp;B</company>\r\n"
                "</client>\r\n</data>\r\n");

  // The dealer's own row of a fresh database names nobody and is left out
  // until the dealer names it; a client made with a full name alone is
  // listed by it, not as a blank client.
  db().exec("update client set status=0 where id_server=1");
  AddClient({{"id_server", 20}, {"name", "Иван Петров"}});
  const QString fresh = ClientsToXml(db(), true);
  EXPECT_FALSE(fresh.contains("<id_client>1</id_client>")) << fresh.toStdString();
  EXPECT_TRUE(fresh.contains("<id_client>20</id_client>\r\n<nik>Иван Петров</nik>")) << fresh.toStdString();
  db().exec("update client set company='Наша фирма' where id_server=1");
  EXPECT_TRUE(ClientsToXml(db(), true).contains("<id_client>1</id_client>\r\n<nik>Наша фирма</nik>"));
}

// Before the start-up is complete the call answers 0 and makes nothing; an
// identifier no client carries (0 names none) is refused with the reason, not
// answered 0, which is also the answer of an order made in the local mode.
TEST_P(AutomationDbTest, NothingBeforeStartupOrForUnknownClients) {
  AddClient({{"id_server", 12}, {"nik", "ab"}});
  AddClient({{"id_server", 0}, {"nik", "not uploaded"}});
  EXPECT_EQ(CreateOrderFromCom(*ctx, OrderSetup(), 12, false).orderId, 0);
  for (int unknown : {99, 0}) {
    try {
      Create(unknown);
      ADD_FAILURE() << unknown << " made an order";
    } catch (const UnknownClient& e) {
      EXPECT_EQ(e.clientServerId(), unknown);
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("no client has the identifier %1").arg(unknown)))
          << e.what();
    }
  }
  EXPECT_EQ(Orders(), 0);
  // A client still waiting for its server number is a client.
  AddClient({{"id_server", -7}, {"nik", "waiting"}});
  const ComOrderResult waiting = Create(-7);
  ASSERT_GT(waiting.orderId, 0);
  EXPECT_EQ(OrderValue(waiting.orderId, "id_client").toInt(), -7);
}

TEST_P(AutomationDbTest, NewOrderCopiesTheClientAndNumbersTheRow) {
  // A local client's two keys are alike: its own counter numbers the order.
  const int client = AddClient({{"nik", "ab"},
                                {"name", "O'Neil"},
                                {"company", "A&B"},
                                {"gorod", "Kyiv"},
                                {"ulica", ""},
                                {"cod", 44},
                                {"prim", "note"},
                                {"idopl", 1},
                                {"idotgr", 3},
                                {"idprice", -1},
                                {"numzak", 7}});
  orderstest::Insert(db(), "movusers", "id_index", {{"id_man", 12}, {"name", "Olga"}, {"status", 0}});
  const ComOrderResult made = Create(client);
  ASSERT_GT(made.orderId, 0);
  // The local database outside the networked dealer mode numbers its own
  // rows: the order is known by its key at once, and the caller is answered it.
  EXPECT_EQ(made.result, made.orderId);

  struct {
    const char* column;
    QVariant value;
  } const expected[] = {
      {"fmirror", 1},
      {"id_manzamer", 9},
      {"id_fabrik", 5},
      {"fldealer", 0},
      {"formopl", "безналичные"},
      {"dost", "монтаж"},
      {"id_garpun", 2},
      {"id_client", client},
      {"numzak", 7},
      {"numzaks", "7"},
      {"id_man", 12},
      {"id_group", 3},
      {"cod", 44},
      {"nik", "ab"},
      {"name", "O'Neil"},
      {"company", "A&B"},
      {"gorod", "Kyiv"},
      {"primcl", "note"},
      {"fmultfakt", 0},
      {"repcode", 77},
      {"bform", "Last=4;"},
      {"canupdate", 1},
      {"nsatzak", 1},
      {"steps", 3},
      {"status", 0},
      {"namesost", "Olga"},
      {"id_server", made.orderId},
  };
  for (const auto& e : expected)
    EXPECT_EQ(vls::variantToString(OrderValue(made.orderId, e.column)), vls::variantToString(e.value)) << e.column;
  for (const char* empty : {"ulica", "dom", "postind", "strana", "email", "tel", "telmob", "faks"})
    EXPECT_TRUE(OrderValue(made.orderId, empty).isNull()) << empty;
  EXPECT_NEAR(OrderValue(made.orderId, "zakdate").toDouble(), vls::toDayNumber(clock), 1e-6);
  EXPECT_EQ(OrderValue(made.orderId, "dateplan").toDouble(), vls::toDayNumber(clock.date()) + 2);
  EXPECT_EQ(Int("select numzak from client where id_client=?", {client}), 8);

  // A client whose counter was never started gets its first number, not 0.
  const int fresh = AddClient({{"nik", "cd"}, {"numzak", QVariant()}});
  const ComOrderResult first = Create(fresh);
  ASSERT_GT(first.orderId, 0);
  EXPECT_EQ(OrderValue(first.orderId, "numzak").toInt(), 1);
  EXPECT_EQ(Int("select numzak from client where id_client=?", {fresh}), 2);

  // A networked dealer's order waits for the upload to give it its identifier.
  settings.NetDealerMode = 1;
  const ComOrderResult waiting = Create(client);
  ASSERT_GT(waiting.orderId, 0);
  EXPECT_EQ(waiting.result, 0);
  EXPECT_EQ(OrderValue(waiting.orderId, "id_server").toInt(), 0);
  EXPECT_EQ(OrderValue(waiting.orderId, "canupdate").toInt(), 1);
}

TEST_P(AutomationDbTest, PaymentAndDeliveryNamesFollowTheListsOfTheCall) {
  AddClient({{"id_server", 12}, {"idopl", 1}, {"idotgr", 7}, {"idprice", 2}});
  AddClient({{"id_server", 13}, {"idopl", 3}, {"idotgr", -1}});
  const int english = Create(12, OrderSetup(kEnglishPayments)).orderId;
  EXPECT_EQ(OrderValue(english, "formopl").toString(), "bank's transfer");
  EXPECT_TRUE(OrderValue(english, "dost").isNull());
  EXPECT_EQ(OrderValue(english, "fldealer").toInt(), 2);
  const int outside = Create(13).orderId;
  EXPECT_TRUE(OrderValue(outside, "formopl").isNull());
  EXPECT_TRUE(OrderValue(outside, "dost").isNull());
  EXPECT_TRUE(OrderValue(outside, "namesost").isNull());  // the user is not in the user list
}

TEST_P(AutomationDbTest, SettingsShapeTheNewRow) {
  AddClient({{"id_server", 12}, {"nik", "ab"}});
  settings.fl_mirror = false;
  settings.DefAng = 6;
  settings.pre_const_dis = 1;
  settings.name_numzak = 1;
  settings.type_k = 6;
  db().exec("update sdparam set numzak=41, forenumzak='K'");
  const int id = Create(12).orderId;
  EXPECT_EQ(OrderValue(id, "fmirror").toInt(), 0);
  EXPECT_EQ(OrderValue(id, "bform").toString(), "Last=6;");
  EXPECT_EQ(OrderValue(id, "steps").toInt(), 0);
  EXPECT_EQ(OrderValue(id, "numzak").toInt(), 41);
  EXPECT_EQ(OrderValue(id, "numzaks").toString(), "ab-K-41");
  EXPECT_EQ(Int("select numzak from sdparam"), 42);
}

TEST_P(AutomationDbTest, LegacyNumberingCountsLiveOrders) {
  AddClient({{"id_server", 12}});
  settings.type_k = 6;
  settings.old_numzak = 1;
  struct {
    int oldKind, separate;
    int expected;
  } const cases[] = {
      {5, 0, 1},  // only last year's orders: the first of the new year is 1
      {5, 1, 1},
      {0, 1, 31},  // the multi-texture order 50 is not counted
      {0, 0, 51},
  };
  AddOrder({{"numzak", 30}, {"zakdate", clock.addYears(-1)}});
  AddOrder({{"numzak", 50}, {"zakdate", clock.addYears(-1)}, {"fmultfakt", 1}});
  AddOrder({{"numzak", 90}, {"status", 1}});
  for (const auto& c : cases) {
    settings.old_type_k = c.oldKind;
    settings.fl_num_k = c.separate;
    const int id = Create(12).orderId;
    EXPECT_EQ(OrderValue(id, "numzak").toInt(), c.expected) << c.oldKind << " " << c.separate;
    db().exec("update zakaz set status=1 where id_zakaz=?", {id});
  }
}

TEST_P(AutomationDbTest, ServerModeAnswersTheKeyAndTouchesNoOtherRow) {
  settings.SqlServerMode = 1;
  // The server database numbers by the client's local key.
  AddClient({{"id_server", 12}, {"numzak", 4}});
  const int waiting = AddOrder({{"id_server", 0}});
  const ComOrderResult made = Create(12);
  EXPECT_EQ(made.result, made.orderId);
  EXPECT_EQ(OrderValue(made.orderId, "id_server").toInt(), made.orderId);
  EXPECT_EQ(OrderValue(made.orderId, "id_zakazdb").toInt(), made.orderId);
  EXPECT_EQ(OrderValue(made.orderId, "numzak").toInt(), 4);
  EXPECT_EQ(OrderValue(waiting, "id_server").toInt(), 0);

  // Replicated with the cloud: like the local mode.
  settings.mssql_replication = 1;
  const ComOrderResult replicated = Create(12);
  EXPECT_EQ(replicated.result, 0);
  EXPECT_EQ(OrderValue(replicated.orderId, "id_server").toInt(), 0);
  EXPECT_EQ(OrderValue(replicated.orderId, "canupdate").toInt(), 1);
}

TEST_P(AutomationDbTest, AFailureWritesNothing) {
  AddClient({{"id_server", 12}});
  // The numbering's counter cannot be read: the order must not stay without its number.
  db().exec("drop table sdparam");
  EXPECT_THROW(Create(12), vls::DatabaseError);
  EXPECT_EQ(Orders(), 0);
}

TEST_P(AutomationDbTest, TwoWorkstationsGetDistinctKeysAndNumbers) {
  if (!isPostgres()) GTEST_SKIP() << "concurrent writers need the server database";
  AddClient({{"id_server", 12}});
  settings.SqlServerMode = 1;
  settings.type_k = 6;
  constexpr int kEach = 8;
  QList<ComOrderResult> made[2];
  const auto errors = upgradetest::OnTwoConnections(target(), [&](vls::Database& conn, int i) {
    vls::orders::OrdersContext c(conn, settings);
    c.session = ctx->session;
    c.now = ctx->now;
    for (int n = 0; n < kEach; ++n) made[i] << CreateOrderFromCom(c, OrderSetup(), 12, true);
  });
  for (const QString& e : errors) ASSERT_TRUE(e.isEmpty()) << e.toStdString();
  QSet<int> keys, numbers;
  for (const auto& list : made)
    for (const ComOrderResult& m : list) {
      EXPECT_EQ(m.result, m.orderId);
      keys << m.orderId;
      numbers << OrderValue(m.orderId, "numzak").toInt();
    }
  EXPECT_EQ(keys.size(), 2 * kEach);
  EXPECT_EQ(numbers.size(), 2 * kEach);
}

// An office on the server database without the cloud replication: the
// clients and orders made in the program are known by their keys at once,
// those written before that by a repair at the start, so what GetClients
// lists can be given to NewOrder, and GetData reads every order.
TEST_P(AutomationDbTest, ServerModeRoundTripOfClientsAndOrdersMadeInTheProgram) {
  settings.SqlServerMode = 1;
  settings.NetDealerMode = 1;
  settings.nikdealer.clear();
  const int oldClient = AddClient({{"id_server", QVariant()}, {"name", "Старый"}, {"company", "Old"}});
  const int oldOrder = AddOrder({{"id_server", 0}, {"numzak", 1}});
  vls::orders::OwnServerIdRepair repair(*ctx);
  db().readTogether({*repair.check()});
  repair.finish();
  EXPECT_EQ(Int("select id_server from client where id_client=?", {oldClient}), oldClient);
  EXPECT_EQ(OrderValue(oldOrder, "id_server").toInt(), oldOrder);

  vls::orders::NewOrderRequest request;
  request.page = vls::orders::NewOrderRequest::Page::NewClient;
  request.addToBase = true;
  request.newClient.name = "Петров";
  request.newClient.company = "Рога";
  const vls::orders::NewOrderResult made = vls::orders::CreateNewOrder(*ctx, request);
  ASSERT_GT(made.newClientId, 0);
  EXPECT_EQ(Int("select id_server from client where id_client=?", {made.newClientId}), made.newClientId);
  EXPECT_EQ(OrderValue(made.orderId, "id_server").toInt(), made.orderId);

  // GetClients -> NewOrder -> GetData.
  const QString clients = ClientsToXml(db(), true);
  EXPECT_FALSE(clients.contains("<id_client></id_client>")) << clients.toStdString();
  const QString listed =
      QStringLiteral("<id_client>%1</id_client>\r\n<nik>Петров</nik>\r\n<company>Рога</company>").arg(made.newClientId);
  ASSERT_TRUE(clients.contains(listed)) << clients.toStdString();
  const ComOrderResult com = Create(made.newClientId);
  ASSERT_GT(com.result, 0);
  EXPECT_EQ(com.result, com.orderId);
  vls::files::accounting::OrderXmlOptions options;
  options.text = vls::test::NumberText;
  for (int key : {com.result, made.orderId, oldOrder}) {
    const QString data = vls::files::accounting::OrderToXml(db(), key, options, true);
    EXPECT_TRUE(data.contains(QStringLiteral("<id_zakaz>%1</id_zakaz>").arg(key))) << key << data.toStdString();
  }
  EXPECT_TRUE(vls::files::accounting::OrderToXml(db(), com.result, options, true)
                  .contains(QStringLiteral("<id_client>%1</id_client>").arg(made.newClientId)));

  // With the cloud replication the upload hands the identifiers out: the new
  // client is known by a provisional one meanwhile, which no server number
  // can be. Its order is booked to the dealer's own client, as every order
  // of a networked dealer, and the order's XML names the customer by the
  // order's own copy: nothing names the provisional identifier.
  settings.mssql_replication = 1;
  const vls::orders::NewOrderResult replicated = vls::orders::CreateNewOrder(*ctx, request);
  EXPECT_EQ(OrderValue(replicated.orderId, "id_server").toInt(), 0);
  const int provisional = Int("select id_server from client where id_client=?", {replicated.newClientId});
  EXPECT_EQ(provisional, -replicated.newClientId);
  EXPECT_EQ(OrderValue(replicated.orderId, "id_client").toInt(), 1);
  db().exec("update client set status=0 where id_server=1");
  const QString waiting = vls::files::accounting::OrderXmlFileLines(db(), replicated.orderId, options).text();
  EXPECT_TRUE(waiting.contains(QStringLiteral("<company>Рога</company>"))) << waiting.toStdString();
  EXPECT_FALSE(waiting.contains(QString::number(provisional))) << waiting.toStdString();
}

VLS_INSTANTIATE_BACKEND_TEST(AutomationDbTest);

TEST(AutomationSwitches, RegistrationSwitchesInAnyForm) {
  struct {
    QStringList args;
    RegistrationSwitch expected;
  } const cases[] = {
      {{"vlsdealer", "/regserver"}, RegistrationSwitch::Register},
      {{"vlsdealer", "-RegServer"}, RegistrationSwitch::Register},
      {{"vlsdealer", "-UNREGSERVER"}, RegistrationSwitch::Unregister},
      {{"vlsdealer", "/UnRegServer", "-REGSERVER"}, RegistrationSwitch::Register},  // REGSERVER first
      {{"vlsdealer", "regserver"}, RegistrationSwitch::None},
      {{"vlsdealer", "--regserverx"}, RegistrationSwitch::None},
      {{"-regserver"}, RegistrationSwitch::None},  // the program's own name
  };
  for (const auto& c : cases) EXPECT_EQ(FindRegistrationSwitch(c.args), c.expected) << c.args.join(' ').toStdString();
  EXPECT_TRUE(HasAutomationSwitch({"vlsdealer", "--Automation"}));
  EXPECT_TRUE(HasAutomationSwitch({"vlsdealer", "/automation"}));
  EXPECT_FALSE(HasAutomationSwitch({"vlsdealer", "file.vlq"}));
}

TEST(AutomationSwitches, ActivationFileIsWrittenAndRemoved) {
  QTemporaryDir home;
  const QString program = "/opt/my programs/vls\"dealer";
  ASSERT_TRUE(RegisterService(home.path(), program));
  QFile file(home.filePath("dbus-1/services/VLS3COM.VLS3Server.service"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(file.readAll()),
            "[D-BUS Service]\nName=VLS3COM.VLS3Server\nExec=\"/opt/my programs/vls\\\"dealer\" --Automation\n");
  file.close();
  EXPECT_TRUE(UnregisterService(home.path()));
  EXPECT_FALSE(file.exists());
  EXPECT_TRUE(UnregisterService(home.path()));  // nothing to remove is no failure
}

}  // namespace
