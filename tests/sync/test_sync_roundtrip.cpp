// Orders as the program writes them, uploaded to a fake service on 127.0.0.1
// and downloaded by another installation of the same dealer: the order comes
// back the same, under the same client, on SQLite and PostgreSQL.

#include "clients/accounts.h"
#include "clients/clientbase.h"
#include "finance/contents.h"
#include "finance/invoicerecords.h"
#include "orders/cardwrites.h"
#include "orders/neworder.h"
#include "orders/orderscontext.h"
#include "platform/codepage.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/settings.h"
#include "sync/replicationcode.h"
#include "sync/rowlabels.h"
#include "sync/upload.h"
#include "tests/support/qstring_print.h"
#include "tests/sync/synctestutil.h"

#include <cmath>

namespace synctest {
namespace {

using vls::test::FakeCloud;

constexpr int kDealerCode = 5;
constexpr int kAccountClient = 12;

// A second installation on the same backend, brought up by the start-up
// upgrade as a fresh one is.
class Installation {
 public:
  explicit Installation(vls::Backend backend) : m_db(vls::test::uniqueConnectionName()) {
    vls::test::TestDatabaseTarget target;
    target.backend = backend;
    if (backend == vls::Backend::Postgres) {
      m_pg = std::make_unique<vls::test::PgTestDatabase>();
      target.pg = m_pg->params();
    } else {
      m_file = std::make_unique<vls::test::TempSqliteFile>();
      target.sqlitePath = m_file->path();
    }
    if (!vls::test::openTarget(m_db, target)) throw std::runtime_error(m_db.errorText().toStdString());
    vls::test::RunUpgradeOnEmptyDatabase(m_db);
  }
  vls::Database& db() { return m_db; }

 private:
  std::unique_ptr<vls::test::TempSqliteFile> m_file;
  std::unique_ptr<vls::test::PgTestDatabase> m_pg;
  vls::Database m_db;
};

class SyncRoundTripTest : public SyncDbTest {
 protected:
  void SetUp() override {
    SyncDbTest::SetUp();
    if (IsSkipped()) return;
    settings.NetDealerMode = 1;
    settings.id_client = QString::number(kAccountClient);
    settings.nikdealer = QStringLiteral("Дилер");
    settings.name_numzak = 0;
    vls::sync::WriteReplicationCode(db(), kDealerCode);
  }
  vls::sync::UploadConfig Upload(const QString& url) const {
    return UploadTo(url, vls::LeadingInt(settings.id_client));
  }
  std::unique_ptr<vls::orders::OrdersContext> Context(vls::Database& on) {
    auto ctx = std::make_unique<vls::orders::OrdersContext>(on, settings);
    ctx->session.UserId = kUser;
    ctx->session.UserGroup = kGroup;
    ctx->session.DealerCode = kDealerCode;
    ctx->now = [] { return QDateTime(QDate(2026, 12, 30), QTime(14, 37, 52, 250)); };
    return ctx;
  }
  // The dealer's clients as the service sends them, in Windows-1251.
  static QList<QByteArray> DealerClient(int idServer, const QString& nik) {
    return Client(idServer, vls::toCp1251(QStringLiteral("'%1'").arg(nik)), kGroup, "",
                  {{6, vls::toCp1251(QStringLiteral("'ООО \"Потолки\" и ''Ко'''"))},
                   {7, vls::toCp1251(QStringLiteral("'Пётр Ильич'"))},
                   {8, vls::toCp1251(QStringLiteral("'ул. Ленина, 5'"))},
                   {10, vls::toCp1251(QStringLiteral("'Тверь'"))},
                   {14, "'+7 (900) 123-45-67'"},
                   {15, "'8-900-000'"}});
  }
  // An order made by the new-order command for a client of the base and
  // filled in on its card; returns its id_zakaz.
  int CardOrder(vls::orders::OrdersContext& ctx, int clientServerId) {
    vls::orders::NewOrderRequest r;
    r.page = vls::orders::NewOrderRequest::Page::FromBase;
    r.chosenClient =
        vls::orders::ClientRecord::FromRow(db().query("select * from client where id_server=?", {clientServerId}));
    const int id = vls::orders::CreateNewOrder(ctx, r).orderId;
    using vls::orders::CardText;
    vls::orders::WriteCardText(ctx, id, CardText::Note, QStringLiteral("Замер: угол 'А'\r\nвторая строка | & ; : *"));
    vls::orders::WriteCardText(ctx, id, CardText::Contract, QStringLiteral("Д-17/\"А\""));
    vls::orders::WriteCardText(ctx, id, CardText::Version, QString());
    vls::orders::WriteCardText(ctx, id, CardText::Amount, QStringLiteral("12345.67"));
    vls::orders::WriteCardText(ctx, id, CardText::Invoice, QStringLiteral("С-5"));
    vls::orders::SetContractDate(ctx, id, QDateTime(QDate(2026, 12, 28), QTime(9, 15, 30)));
    vls::orders::SetShipDate(ctx, id, QDateTime(QDate(2027, 1, 11), QTime(16, 45)));
    vls::orders::SetPaymentDate(ctx, id, QDateTime(QDate(2026, 12, 29), QTime(11, 5, 7)));
    vls::orders::SetPlanDate(ctx, id, vls::orders::PlanColumn::Workshop, QDate(2027, 1, 5), QStringLiteral("09:30"),
                             false);
    vls::orders::SetPlanDate(ctx, id, vls::orders::PlanColumn::Delivery, QDate(2027, 1, 12), QStringLiteral("14:15"),
                             false);
    vls::orders::SetPaymentForm(ctx, id, QStringLiteral("Безнал"));
    // The dates of the production road as its steps stamp them: the moment.
    const double stamped = vls::toDayNumber(QDateTime(QDate(2027, 1, 8), QTime(10, 41, 13)));
    db().exec(
        "update zakaz set datezamer=?, dateobr=?, dateproiz=?, dateizg=?, trudmont=?, canupdate=1 "
        "where id_zakaz=?",
        {stamped - 10.25, stamped - 3.5, stamped, stamped + 1.125, 2.75, id});
    // The drawing and its figures as the construction writes them.
    db().exec(
        "update zakaz set bform=?, steps=7, sopl=?, susad=?, pusad=?, pcut=?, nang=4, dkoord=?, "
        "drawturn=?, canupdate=1 where id_zakaz=?",
        {QStringLiteral("Last=4;A(0,0);B(350.5,0);C(350.5,420.25);D(0,420.25);"), 14.729513, 14.2, 15.3, 3.1,
         QStringLiteral("0;0;350.5;420.25"), 0.5, id});
    return id;
  }
  vls::Settings settings;
};

// The columns of an order that the exchange does not carry: the keys and
// marks of the database that holds the row, and the turn of the drawing's
// view, which the service's 111 values have no place for.
bool NotExchanged(const QString& column) {
  static const QStringList local = {"id_zakaz", "canupdate", "drawturn"};
  return local.contains(column);
}

QString ShownValue(const QVariant& v) { return v.isNull() ? QStringLiteral("(null)") : v.toString(); }

// The exchange writes a null number as 0 (the order's value list as the
// order file does, its own fields as the service reads them).
bool ZeroForNull(const vls::schema::Column& c) {
  using T = vls::schema::ColumnType;
  return c.type == T::Int || c.type == T::BigInt || c.type == T::Float || c.type == T::Logical;
}

// Whether two stored values are the same: numbers within what the exchange
// writes (four decimals of a quantity, a day number to the second), texts
// exactly, a null text or date only as a null.
bool SameStored(const QVariant& a, const QVariant& b, const vls::schema::Column& c) {
  using T = vls::schema::ColumnType;
  if (ZeroForNull(c) && (a.isNull() || b.isNull())) return a.toDouble() == b.toDouble();
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
  switch (c.type) {
    case T::Float:
      return std::abs(a.toDouble() - b.toDouble()) < 5e-5;
    case T::DateTime:
      return std::abs(a.toDouble() - b.toDouble()) < 0.5 / 86400;
    case T::Varchar:
    case T::Memo:
      return a.toString() == b.toString();
    default:
      return a.toLongLong() == b.toLongLong();
  }
}

// Field by field, for an order of the account's client (the service books a
// networked dealer's orders to the account's client, whatever the card names);
// the other installation has the same clients from the service.
TEST_P(SyncRoundTripTest, AnOrderUploadedAndDownloadedElsewhereComesBackTheSame) {
  FakeCloud cloud;
  cloud.addRow(7, 1, Payload(DealerClient(kAccountClient, QStringLiteral("Дилер"))));
  cloud.addRow(7, 2, Payload(DealerClient(40, QStringLiteral("Дилер"))));  // another client of the same nick
  // This workstation has the dealer's clients from an earlier download.
  {
    vls::sync::DataDownload first(db(), Config(cloud.url()), SyncDbTest::Context());
    ASSERT_EQ(first.run().outcome, vls::sync::DownloadReport::Outcome::Done);
  }
  struct Case {
    const char* what;
    const char* account;  // the logged-in account's client
    int client;           // the order's client
  } cases[] = {
      {"the account's client", "12", kAccountClient},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    settings.id_client = QString::fromLatin1(k.account);
    auto ctx = Context(db());
    const int id = CardOrder(*ctx, kAccountClient);
    ASSERT_EQ(Count("select id_client from zakaz where id_zakaz=?", {id}), k.client);
    vls::sync::QueueOrder(db(), id, kDealerCode);
    const vls::sync::UploadReport up = vls::sync::UploadQueuedOrders(db(), Upload(cloud.url()));
    ASSERT_EQ(up.madeLive, 1) << up.error.toStdString();

    Installation other(GetParam());
    vls::sync::DataDownload download(other.db(), Config(cloud.url()), SyncDbTest::Context());
    ASSERT_EQ(download.run().outcome, vls::sync::DownloadReport::Outcome::Done);
    const int serverId = Count("select id_server from zakaz where id_zakaz=?", {id});
    ASSERT_EQ(other.db().scalar("select count(*) from zakaz where id_server=?", {serverId}).toInt(), 1);
    EXPECT_EQ(other.db().scalar("select count(*) from client where id_server=?", {k.client}).toInt(), 1)
        << "the order's client is there once";

    const vls::RowSet here = db().query("select * from zakaz where id_zakaz=?", {id});
    const vls::RowSet there = other.db().query("select * from zakaz where id_server=?", {serverId});
    for (const vls::schema::Column& c : vls::schema::FindTable(u"zakaz")->columns) {
      const QString name = c.name.toString();
      if (NotExchanged(name)) continue;
      const QVariant a = here.value(name), b = there.value(name);
      EXPECT_TRUE(SameStored(a, b, c)) << name.toStdString() << ": " << ShownValue(a).toStdString() << " came back as "
                                       << ShownValue(b).toStdString();
    }

    // The service sends everything again: the same rows, nothing added.
    other.db().exec("update sdparam set updatezak=0, upclient=0");
    vls::sync::DataDownload again(other.db(), Config(cloud.url()), SyncDbTest::Context());
    ASSERT_EQ(again.run().outcome, vls::sync::DownloadReport::Outcome::Done);
    EXPECT_EQ(other.db().scalar("select count(*) from zakaz").toInt(), int(&k - cases) + 1);
    EXPECT_EQ(other.db().scalar("select count(*) from client where id_server in (12, 40)").toInt(), 2);
    const vls::RowSet twice = other.db().query("select * from zakaz where id_server=?", {serverId});
    for (const vls::schema::Column& c : vls::schema::FindTable(u"zakaz")->columns) {
      const QString name = c.name.toString();
      EXPECT_EQ(ShownValue(there.value(name)), ShownValue(twice.value(name))) << name.toStdString();
    }

    // The workstation that sent it takes the service's copy back as it is.
    vls::sync::DataDownload back(db(), Config(cloud.url()), SyncDbTest::Context());
    ASSERT_EQ(back.run().outcome, vls::sync::DownloadReport::Outcome::Done);
    EXPECT_EQ(Count("select count(*) from zakaz where id_server=?", {serverId}), 1);
    const vls::RowSet mine = db().query("select * from zakaz where id_zakaz=?", {id});
    for (const vls::schema::Column& c : vls::schema::FindTable(u"zakaz")->columns) {
      const QString name = c.name.toString();
      if (name == QLatin1String("canupdate")) continue;
      EXPECT_TRUE(SameStored(here.value(name), mine.value(name), c))
          << "back here: " << name.toStdString() << ": " << ShownValue(here.value(name)).toStdString() << " became "
          << ShownValue(mine.value(name)).toStdString();
    }
  }
}

// The service keeps an order whose reply never arrived. A download before the
// upload is tried again brings the service's copy of it: the order stays one
// row, waits in the queue, and the next upload makes it live.
TEST_P(SyncRoundTripTest, AnOrderWhoseReplyWasLostStaysOneOrderThroughADownload) {
  FakeCloud cloud;
  cloud.addRow(7, 1, Payload(DealerClient(kAccountClient, QStringLiteral("Дилер"))));
  auto ctx = Context(db());
  const int id = CardOrder(*ctx, kAccountClient);
  vls::sync::QueueOrder(db(), id, kDealerCode);
  cloud.loseUploadReply = true;
  vls::sync::UploadQueuedOrders(db(), Upload(cloud.url()));
  ASSERT_EQ(Count("select status from zakaz where id_zakaz=?", {id}), 7);

  vls::sync::DataDownload download(db(), Config(cloud.url()), SyncDbTest::Context());
  const vls::sync::DownloadReport report = download.run();
  ASSERT_EQ(report.outcome, vls::sync::DownloadReport::Outcome::Done);
  EXPECT_EQ(Count("select count(*) from zakaz"), 1) << "the service's copy is this order";
  EXPECT_EQ(Count("select status from zakaz where id_zakaz=?", {id}), 7) << "still waiting for its upload";
  ASSERT_EQ(report.applied.kept.size(), 1);
  EXPECT_EQ(report.applied.kept[0].label, vls::sync::OrderLabelOf(db(), id)) << "named as the lists name it";

  cloud.loseUploadReply = false;
  const vls::sync::UploadReport up = vls::sync::UploadQueuedOrders(db(), Upload(cloud.url()));
  EXPECT_EQ(up.madeLive, 1);
  EXPECT_EQ(Count("select count(*) from zakaz"), 1);
  EXPECT_EQ(Count("select status from zakaz where id_zakaz=?", {id}), 0);
  EXPECT_EQ(Count("select id_server from zakaz where id_zakaz=?", {id}), 900);
  EXPECT_EQ(cloud.serviceOrders(), 1);
}

// An upload that breaks (the service fails a request, the reply is cut off,
// the reply is no reply of the service) leaves every order it did not make
// live as it was, queued; the upload after it makes them live with their
// positions, each the same order as before.
TEST_P(SyncRoundTripTest, ABrokenUploadLeavesTheOrdersAsTheyWereAndTheRetryGivesTheSameRecord) {
  Apply(Record(7, DealerClient(kAccountClient, QStringLiteral("Дилер"))));
  using Outcome = vls::sync::UploadedOrder::Outcome;
  struct Case {
    const char* what;
    int failRequest;  // the request the service fails, -1: none
    qsizetype cutAfter;
    QByteArray reply;  // instead of the service's records
    int madeLive;      // by the broken run
    Outcome left;      // what became of the orders left queued
  } cases[] = {
      {"the service fails the second request", 2, -1, {}, 5, Outcome::RequestFailed},
      {"the reply is cut off inside its first record", -1, 20, {}, 0, Outcome::RequestFailed},
      {"the reply is no reply of the service", -1, -1, "<html><body>502 Bad Gateway</body></html>", 0,
       Outcome::NotAccepted},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    db().exec("delete from speccomp");
    db().exec("delete from zakaz");
    auto ctx = Context(db());
    QMap<int, vls::RowSet> before;
    for (int n = 0; n < 6; ++n) {
      const int id = CardOrder(*ctx, kAccountClient);
      db().exec("insert into speccomp (id_comp, id_zakaz, status, sprice, lisp) values (1, ?, 0, 12.5, 3.75)", {id});
      vls::sync::QueueOrder(db(), id, kDealerCode);
      before.insert(id, db().query("select * from zakaz where id_zakaz=?", {id}));
    }
    FakeCloud cloud;
    cloud.failUploadRequest = k.failRequest;
    cloud.cutUploadReplyAfter = k.cutAfter;
    if (!k.reply.isEmpty()) cloud.uploadReply = [&k](const FakeCloud::Form&) { return k.reply; };
    const vls::sync::UploadReport broken = vls::sync::UploadQueuedOrders(db(), Upload(cloud.url()));
    EXPECT_EQ(broken.madeLive, k.madeLive);
    EXPECT_EQ(Count("select count(*) from zakaz where status=7"), 6 - k.madeLive);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
      const vls::RowSet now = db().query("select * from zakaz where id_zakaz=?", {it.key()});
      if (now.value("status").toInt() != 7) continue;
      ASSERT_NE(broken.find(it.key()), nullptr);
      EXPECT_EQ(broken.find(it.key())->outcome, k.left);
      for (const vls::schema::Column& c : vls::schema::FindTable(u"zakaz")->columns)
        EXPECT_EQ(ShownValue(now.value(c.name.toString())), ShownValue(it->value(c.name.toString())))
            << "order " << it.key() << ", " << c.name.toString().toStdString();
    }

    cloud.failUploadRequest = -1;
    cloud.cutUploadReplyAfter = -1;
    cloud.uploadReply = nullptr;
    const vls::sync::UploadReport retry = vls::sync::UploadQueuedOrders(db(), Upload(cloud.url()));
    EXPECT_EQ(retry.madeLive, 6 - k.madeLive);
    EXPECT_EQ(Count("select count(*) from zakaz where status=0 and id_server>=900"), 6);
    EXPECT_EQ(cloud.serviceOrders(), 6) << "each order once at the service";
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
      const vls::RowSet now = db().query("select * from zakaz where id_zakaz=?", {it.key()});
      for (const vls::schema::Column& c : vls::schema::FindTable(u"zakaz")->columns) {
        const QString name = c.name.toString();
        if (name == QLatin1String("status") || name == QLatin1String("id_server")) continue;
        EXPECT_EQ(ShownValue(now.value(name)), ShownValue(it->value(name)))
            << "order " << it.key() << ", " << name.toStdString();
      }
      EXPECT_EQ(Count("select id_servzak from speccomp where id_zakaz=?", {it.key()}), now.value("id_server").toInt())
          << "its position names it by its number";
    }
  }
}

// An order made live by the upload and then changed on its card here, not
// queued again, takes the service's copy at the next download: the change
// made here is gone and so is its upload mark. Only "Сохранить заказы на
// сервере" sends a change of an order.
TEST_P(SyncRoundTripTest, AnOrderChangedHereAndNotQueuedTakesTheServicesCopy) {
  FakeCloud cloud;
  cloud.addRow(7, 1, Payload(DealerClient(kAccountClient, QStringLiteral("Дилер"))));
  auto ctx = Context(db());
  const int id = CardOrder(*ctx, kAccountClient);
  vls::sync::QueueOrder(db(), id, kDealerCode);
  ASSERT_EQ(vls::sync::UploadQueuedOrders(db(), Upload(cloud.url())).madeLive, 1);
  vls::orders::WriteCardText(*ctx, id, vls::orders::CardText::Note, QStringLiteral("typed after the upload"));
  ASSERT_EQ(Count("select canupdate from zakaz where id_zakaz=?", {id}), 1);

  vls::sync::DataDownload download(db(), Config(cloud.url()), SyncDbTest::Context());
  const vls::sync::DownloadReport report = download.run();
  ASSERT_EQ(report.outcome, vls::sync::DownloadReport::Outcome::Done) << report.error.toStdString();
  EXPECT_TRUE(report.applied.kept.isEmpty());
  EXPECT_EQ(Count("select count(*) from zakaz"), 1);
  EXPECT_EQ(Value("select prim from zakaz where id_zakaz=?", {id}).toString(),
            QStringLiteral("Замер: угол 'А'\r\nвторая строка | & ; : *"));
  EXPECT_EQ(Count("select canupdate from zakaz where id_zakaz=?", {id}), 0);
}

// A client saved on its card here (changed or not) and an account renamed
// here are marked changed, and no upload ever sends either: every download
// that brings them takes the service's copy, the client losing its mark and
// the account keeping his, so the service's later changes reach them too.
TEST_P(SyncRoundTripTest, AClientAndAnAccountChangedHereTakeEveryLaterCopyOfTheService) {
  FakeCloud cloud;
  cloud.addRow(7, 1, Payload(DealerClient(40, QStringLiteral("Петрова"))));
  vls::clients::AdminContext admin{db()};
  admin.cost = vls::PasswordCost::Minimal;
  qint64 account = 0;
  ASSERT_FALSE(vls::clients::AddStaffAccount(admin, QStringLiteral("Иванов"), vls::clients::RoleManager, &account));
  const int idMan = Count("select id_man from movusers where id_index=?", {account});
  ASSERT_GT(idMan, 0);
  auto download = [&] {
    vls::sync::DataDownload run(db(), Config(cloud.url()), SyncDbTest::Context());
    const vls::sync::DownloadReport report = run.run();
    EXPECT_EQ(report.outcome, vls::sync::DownloadReport::Outcome::Done) << report.error.toStdString();
    EXPECT_TRUE(report.applied.kept.isEmpty());
  };
  download();
  const qint64 idClient = Count("select id_client from client where id_server=40");
  ASSERT_GT(idClient, 0);

  const struct Round {
    const char* what;
    const char* typedPhone;  // on the card here; null: saved unchanged
    QByteArray servicePhone;
    QByteArray serviceName;  // the account's name, as the service's hex text
    const char* name;
  } rounds[] = {
      {"a changed card", "+7 (111) 000-00-00", "'+7 (222) 000-00-00'", "0041", "A"},
      {"a card saved unchanged", nullptr, "'+7 (333) 000-00-00'", "0042", "B"},
  };
  int counter = 1;
  for (const Round& r : rounds) {
    SCOPED_TRACE(r.what);
    vls::clients::ClientCard card = vls::clients::LoadClientCard(db(), idClient);
    if (r.typedPhone) card.tel = QString::fromLatin1(r.typedPhone);
    vls::clients::SaveClientCard(db(), idClient, card);
    ASSERT_FALSE(
        vls::clients::EditStaffAccount(admin, account, QStringLiteral("Иванов И."), vls::clients::RoleManager));
    ASSERT_EQ(Count("select canupdate from client where id_client=?", {idClient}), 1);
    ASSERT_EQ(Count("select canupdate from movusers where id_index=?", {account}), 1);
    ++counter;
    cloud.addRow(7, counter,
                 Payload(Client(40, vls::toCp1251(QStringLiteral("'Петрова'")), kGroup, "", {{14, r.servicePhone}})));
    cloud.addRow(6, counter, Payload(User(idMan, r.serviceName, "")));
    download();
    EXPECT_EQ(Value("select tel from client where id_client=?", {idClient}).toString(),
              QString::fromLatin1(r.servicePhone.mid(1, r.servicePhone.size() - 2)));
    EXPECT_EQ(Count("select canupdate from client where id_client=?", {idClient}), 0);
    EXPECT_EQ(Value("select name from movusers where id_index=?", {account}).toString(), QString::fromLatin1(r.name));
    EXPECT_EQ(Count("select canupdate from movusers where id_index=?", {account}), 1);
  }
}

// Invoice lines name their orders by the service's number. An order made
// here has none before its first upload, so the invoice takes nothing of it
// then; once the upload has numbered it, it joins the invoice, and its line
// still names it after the download has brought the service's copy back.
TEST_P(SyncRoundTripTest, AnOrderJoinsAnInvoiceOnceTheUploadHasNumberedItAndStaysThroughADownload) {
  FakeCloud cloud;
  Apply(Record(7, DealerClient(kAccountClient, QStringLiteral("Дилер"))));
  auto ctx = Context(db());
  const int id = CardOrder(*ctx, kAccountClient);
  vls::finance::FinanceSession session;
  session.userId = kUser;
  session.userGroup = kGroup;
  vls::finance::InvoiceRecords invoices(db(), session);
  vls::finance::ContentsBuilder contents(
      db(), {}, [](int, int, int) -> const comp_data* { return nullptr; },
      [](vls::TextId t) { return QString::number(t.number()); }, QStringLiteral("р."));
  const int invoice = invoices.NewInvoice(QDate(2026, 12, 30));
  auto serverId = [&] { return Count("select id_server from zakaz where id_zakaz=?", {id}); };
  auto lines = [&] { return Count("select count(*) from pricedata where status=0 and schindex=?", {invoice}); };

  ASSERT_EQ(serverId(), 0) << "not numbered before its upload";
  EXPECT_EQ(invoices.AddOrders(invoice, {serverId()}, serverId(), kAccountClient, contents), 0);
  EXPECT_EQ(lines(), 0) << "no line that names no order";

  vls::sync::QueueOrder(db(), id, kDealerCode);
  ASSERT_EQ(vls::sync::UploadQueuedOrders(db(), Upload(cloud.url())).madeLive, 1);
  const int number = serverId();
  ASSERT_GT(number, 0);
  EXPECT_EQ(invoices.AddOrders(invoice, {number}, number, kAccountClient, contents), 1);

  vls::sync::DataDownload download(db(), Config(cloud.url()), SyncDbTest::Context());
  ASSERT_EQ(download.run().outcome, vls::sync::DownloadReport::Outcome::Done);
  EXPECT_EQ(Count("select count(*) from zakaz"), 1);
  EXPECT_EQ(serverId(), number);
  EXPECT_EQ(lines(), 1);
  EXPECT_EQ(invoices.InvoiceOfOrder(number), invoice);
  const QList<QStringList> billed = invoices.OrdersOf(invoice, QString(), QString());
  ASSERT_EQ(billed.size(), 1);
  EXPECT_FALSE(billed[0].value(0).isEmpty()) << "the line finds its order";
}

VLS_INSTANTIATE_BACKEND_TEST(SyncRoundTripTest);

}  // namespace
}  // namespace synctest
