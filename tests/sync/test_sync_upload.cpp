// The upload of queued orders and the identifier write-back on SQLite and
// PostgreSQL, against a fake service on 127.0.0.1.

#include "files/orderfilecodec.h"
#include "finance/invoicerecords.h"
#include "finance/payments.h"
#include "platform/codepage.h"
#include "sync/upload.h"
#include "tests/support/qstring_print.h"
#include "tests/sync/synctestutil.h"

namespace synctest {
namespace {

using vls::test::FakeCloud;

// Fixture for the tests below, which run once per database backend. It adds upload settings and a
// builder for queued orders; the database itself and the user kUser come from the base class.
class SyncUploadTest : public SyncDbTest {
 protected:
  // Tests that call UploadRow or ApplyWriteBack directly post nothing and can leave the url out.
  // 12 is the client that shows up again in the row's value list. The last argument contains & and
  // =, the separators of a form body, so an unescaped copy would split into extra fields.
  vls::sync::UploadConfig Upload(const QString& url = QString()) const {
    return UploadTo(url, 12, QStringLiteral("a&b=c"));
  }
  // A queued order that qualifies; returns its id_zakaz.
  int Queued(int numzak, const QString& extraColumns = QString(), const QVariantList& extra = {}) {
    // Status 7 puts the order in the queue, and bform and steps are set so that it qualifies: the
    // report test turns orders away with another bform or with steps 0. canupdate is not part of
    // that, since an order with the mark cleared is still sent.
    const qint64 id =
        db().insertReturningKey(QStringLiteral("insert into zakaz (numzak, id_man, id_group, status, repcode, "
                                               "canupdate, bform, steps, fmultfakt, spayk, nsatzak) "
                                               "values (?, ?, 1, 7, 5, 1, 'Last;x', 1, 0, 0, 1)"),
                                {numzak, kUser}, QStringLiteral("id_zakaz"));
    db().exec(QStringLiteral("update zakaz set id_zakazdb=id_zakaz where id_zakaz=?"), {id});
    const QStringList columns = extraColumns.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Names and values are paired by position, so extra needs a value for every name in
    // extraColumns. A column name cannot be a bound parameter and goes into the statement text;
    // its value is bound.
    for (int i = 0; i < columns.size(); ++i)
      db().exec(QStringLiteral("update zakaz set %1=? where id_zakaz=?").arg(columns[i].trimmed()), {extra[i], id});
    return int(id);
  }
};

// A row has three levels of separators: a semicolon ends it, colons divide its 37 fields, and bars
// divide the value list inside field 4. The test takes them apart in that order.
TEST_P(SyncUploadTest, TheUploadRowCarriesTheOrderInTheServicesForms) {
  // The values differ from the defaults, so a field in the wrong place shows up as a mismatch.
  // drawturn is set to prove that it is left out: the text after the last bar must be empty.
  const int id = Queued(125, QStringLiteral("flbrak, allprice, proizvnum, prim, zakdate, drawturn"),
                        {1, 1234.5, 57, QStringLiteral("Note"), 45000.25, 1.5707963267948966});
  const vls::RowSet rows = db().query(vls::sync::UploadSelection());
  ASSERT_EQ(rows.recordCount(), 1);
  const QString row = vls::sync::UploadRow(rows, 0, Upload(), 0);
  ASSERT_TRUE(row.endsWith(QLatin1Char(';')));
  const QStringList f = row.chopped(1).split(QLatin1Char(':'));
  ASSERT_EQ(f.size(), 37);
  EXPECT_EQ(f[0], QString::number(id));
  EXPECT_EQ(f[1], QString::number(kUser));
  EXPECT_EQ(f[2], "1");
  EXPECT_EQ(f[3], "");         // no server identifier yet: a null in plain text
  EXPECT_EQ(f[5], "1");        // nsatzak
  EXPECT_EQ(f[6], "5");        // the user
  EXPECT_EQ(f[7], "1");        // his factory
  EXPECT_EQ(f[9], "null");     // dost: a null text
  EXPECT_EQ(f[12], "0");       // schetdate: a null date
  EXPECT_EQ(f[13], "1234.5");  // allprice
  EXPECT_EQ(f[14], "57");      // proizvnum
  EXPECT_EQ(f[27], "True");    // flbrak
  // The database row has status 7 at this point, but the row sent says 0, the status of a live
  // order.
  EXPECT_EQ(f[32], "0");       // status
  EXPECT_EQ(f[33], "0");       // mark
  EXPECT_EQ(f[34], "5");       // repcode
  EXPECT_EQ(f[36], QString::number(id));
  // The value list is what the download reads as the order text.
  const QStringList values = f[4].split(QLatin1Char('|'));
  ASSERT_EQ(values.size(), 112);  // 111 values and the text after the last bar
  EXPECT_EQ(values[111], "");     // the drawing's turn stays here
  EXPECT_EQ(values[0], "125");
  EXPECT_EQ(values[1], "12");  // the user's client
  EXPECT_EQ(values[5], "45000.25");
  EXPECT_EQ(vls::files::DecodeFieldText(values[19]), "Note");
  EXPECT_EQ(values[15], "0");
}

// Thirteen orders are queued and twelve qualify. At five rows to a request that gives 5 + 5 + 2,
// and the thirteenth must not show up in the batches or the counts.
TEST_P(SyncUploadTest, TwelveQueuedOrdersGoAsRequestsOfFiveFiveAndTwoAndComeBackLive) {
  FakeCloud cloud;
  QList<int> ids;
  for (int n = 1; n <= 12; ++n) ids << Queued(n);
  const int notDrawn = Queued(13, QStringLiteral("bform"), {QStringLiteral("Form1(...)")});
  // The component row starts without the order's server number, which the write-back has to carry
  // here as well.
  db().exec("insert into speccomp (id_comp, id_zakaz, status) values (1, ?, 0)", {ids[0]});
  const vls::sync::UploadReport r = vls::sync::UploadQueuedOrders(db(), Upload(cloud.url()));
  EXPECT_EQ(cloud.uploadBatchSizes(), (QList<int>{5, 5, 2}));
  EXPECT_EQ(r.requests, 3);
  EXPECT_EQ(r.madeLive, 12);
  EXPECT_EQ(cloud.uploads().size(), 12) << "each order once";
  EXPECT_EQ(Count("select count(*) from zakaz where status=0 and id_server>=900 and canupdate=1"), 12)
      << "live with the service's numbers, each with its upload mark as it was";
  EXPECT_EQ(Count("select id_servzak from speccomp where id_zakaz=?", {ids[0]}),
            Count("select id_server from zakaz where id_zakaz=?", {ids[0]}));
  EXPECT_EQ(Count("select status from zakaz where id_zakaz=?", {notDrawn}), 7);
  EXPECT_EQ(Count("select canupdate from zakaz where id_zakaz=?", {notDrawn}), 1)
      << "an order that does not qualify keeps its mark";
  EXPECT_EQ(cloud.uploads().value(0).fields.value(0), QString::number(ids[0])) << "the queue goes in id_zakaz order";
}

TEST_P(SyncUploadTest, JoinedCeilingsSendTheServerIdentifiersOfTheirPartsOrWait) {
  bool waits = false;
  // Covers the three answers a lookup can give: 17 has server identifier 905, 18 is known but has
  // none yet (0), and others such as 19 or 20 are unknown (nullopt).
  const auto lookup = [](int id) -> std::optional<int> {
    if (id == 17) return 905;
    if (id == 18) return 0;
    return std::nullopt;
  };
  // In a Form3 entry the sixth value is the local id of the part order and the seventh its server
  // identifier, so 17,0 becomes 17,905. The Form4 entry passes through unchanged.
  EXPECT_EQ(vls::sync::RewritePartText("Form3(2,1,4,12.5,30.25,17,0,5,1,6,0);Form4(1,2,3);", lookup, &waits),
            "Form3(2,1,4,12.5,30.25,17,905,5,1,6,0);Form4(1,2,3);");
  EXPECT_FALSE(waits);
  vls::sync::RewritePartText("Form3(2,1,4,12.5,30.25,18,0,5,1,6,0);", lookup, &waits);
  EXPECT_TRUE(waits) << "a live part order without its server identifier";
  // waits is still true from the call before, so the false expected next shows that the call sets
  // it anew. An unknown part does not wait, and its text stays the same.
  EXPECT_EQ(vls::sync::RewritePartText("Form3(2,1,4,12.5,30.25,19,0,5,1,6,0);", lookup, &waits),
            "Form3(2,1,4,12.5,30.25,19,0,5,1,6,0);");
  EXPECT_FALSE(waits);
  // The same rewrite works on a list without form names: item five is the part's id and item six
  // its server identifier. 17 gets 905, while 20 is unknown and keeps its 7.
  EXPECT_EQ(vls::sync::RewritePartText("a1;2;3;4;17;0;x;b1;2;3;4;20;7;", lookup, &waits),
            "a1;2;3;4;17;905;x;b1;2;3;4;20;7;");

  FakeCloud cloud;
  const int part = int(db().insertReturningKey(
      "insert into zakaz (numzak, id_man, status, id_server, canupdate) values (1, 5, 0, 0, 1)", {}, "id_zakaz"));
  const QString fpoint = QStringLiteral("Form3(2,1,4,12.5,30.25,%1,0,5,1,6,0);").arg(part);
  const int joined = Queued(2, QStringLiteral("spayk, fpoint"), {1, fpoint});
  // The joined order would qualify by itself; its part, live but with id_server 0, holds it back.
  // The attempt must not touch the stored text.
  vls::sync::UploadQueuedOrders(db(), Upload(cloud.url()));
  EXPECT_TRUE(cloud.uploads().isEmpty()) << "the joined ceiling waits for its part order";
  EXPECT_EQ(Value("select fpoint from zakaz where id_zakaz=?", {joined}).toString(), fpoint);

  db().exec("update zakaz set id_server=905 where id_zakaz=?", {part});
  vls::sync::UploadQueuedOrders(db(), Upload(cloud.url()));
  ASSERT_EQ(cloud.uploads().size(), 1);
  const QString rewritten = QStringLiteral("Form3(2,1,4,12.5,30.25,%1,905,5,1,6,0);").arg(part);
  // Field 4 of the row is the value list, item 47 of that list is fpoint, and the item is encoded.
  EXPECT_EQ(vls::files::DecodeFieldText(cloud.uploads()[0].fields.value(4).split('|').value(47)), rewritten)
      << "the row sent carries the rewritten part text";
  EXPECT_EQ(Value("select fpoint from zakaz where id_zakaz=?", {joined}).toString(), rewritten);
}

// Replies that must change nothing are applied one after another to the same rows. A reply with
// good records follows, which proves that those rows could have been updated all along.
TEST_P(SyncUploadTest, TheWriteBackTakesOnlyWhatWasSentOrWaitsForUpload) {
  const int order = Queued(1);
  db().exec("insert into speccomp (id_comp, id_zakaz, status) values (1, ?, 0)", {order});
  const int other = Queued(2);
  const qint64 client = db().insertReturningKey(
      "insert into client (id_server, nik, canupdate, status) values (30, 'New', 1, 0)", {}, "id_client");
  // This live order refers to client 30 by server identifier, so the reference has to move when
  // the client is renumbered.
  db().exec("insert into zakaz (numzak, id_man, status, id_client) values (9, 5, 0, 30)");
  const qint64 user = db().insertReturningKey(
      "insert into movusers (id_man, name, canupdate, status) values (0, 'U', 1, 0)", {}, "id_index");
  const vls::RowSet rows = db().query(vls::sync::UploadSelection());
  // Two orders are queued, but only row 0, the one with the lower id_zakaz, is listed as sent. The
  // order in other is therefore a real row that was not in the request.
  QHash<int, QString> sent{{order, vls::sync::UploadRow(rows, 0, Upload(), 0)}};
  const QByteArray c = FakeCloud::Check;
  // A record holds the check value, a code, the local id and the server identifier, and ends with
  // "*". For an order (code 1) a success flag and proizvnum come last before the "*". Code 7
  // numbers a client and code 12 a user.
  struct Case {
    const char* what;
    QByteArray reply;
  } cases[] = {
      {"success 0", c + "&1&" + QByteArray::number(order) + "&900&x&0&0&*"},
      {"code 0, 19 and x", c + "&0&1&900&x&1&0&*" + c + "&19&1&900&x&1&0&*" + c + "&x&1&900&x&1&0&*"},
      {"a wrong check value", "1234567891&1&" + QByteArray::number(order) + "&900&x&1&0&*"},
      {"an order not in the request", c + "&1&" + QByteArray::number(other) + "&900&x&1&0&*"},
      {"a user identifier below 2", c + "&12&" + QByteArray::number(user) + "&1&*"},
      {"an identifier beyond the key column", c + "&1&" + QByteArray::number(order) + "&99999999999999&x&1&0&*"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    vls::sync::UploadReport r;
    vls::sync::ApplyWriteBack(db(), k.reply, Upload().checkValue, sent, Upload(), r);
    EXPECT_EQ(Count("select count(*) from zakaz where status=0 and id_server=900"), 0);
    // 2147483647 is the largest 32-bit integer: an oversized identifier must be refused, not cut
    // down to the largest value that fits.
    EXPECT_EQ(Count("select count(*) from zakaz where id_server=2147483647"), 0);
    EXPECT_EQ(Count("select id_man from movusers where id_index=?", {user}), 0);
  }
  vls::sync::UploadReport r;
  // Three records arrive in one reply: an order numbered 900 with proizvnum 57, a client numbered
  // 44, and a user record without its closing "*". The first two are applied although the last is
  // broken.
  vls::sync::ApplyWriteBack(db(),
                            c + "&1&" + QByteArray::number(order) + "&900&x&1&57&*" + c + "&7&" +
                                QByteArray::number(client) + "&44&*" + c + "&12&" + QByteArray::number(user) + "&8&",
                            Upload().checkValue, sent, Upload(), r);
  EXPECT_EQ(Count("select status from zakaz where id_zakaz=?", {order}), 0);
  EXPECT_EQ(Count("select id_server from zakaz where id_zakaz=?", {order}), 900);
  EXPECT_EQ(Count("select proizvnum from zakaz where id_zakaz=?", {order}), 57);
  EXPECT_EQ(Count("select id_servzak from speccomp where id_zakaz=?", {order}), 900);
  EXPECT_EQ(Count("select id_server from client where id_client=?", {client}), 44);
  // Unlike an order, a client has its upload mark cleared when its identifier arrives.
  EXPECT_EQ(Count("select canupdate from client where id_client=?", {client}), 0);
  EXPECT_EQ(Count("select count(*) from zakaz where id_client=44"), 1) << "the order that held the old identifier";
  EXPECT_EQ(Count("select id_man from movusers where id_index=?", {user}), 0)
      << "a record cut before \"*\" is not taken";
}

// A payment and its invoice numbered by the service keep their links: the
// money used stays used, and deleting the payment undoes what it paid.
TEST_P(SyncUploadTest, APaymentNumberedByTheServiceKeepsWhatWasDrawnOnIt) {
  const int client = int(db().insertReturningKey(
      "insert into client (id_server, nik, status, typeclient) values (30, 'Иванов', 0, 0)", {}, "id_client"));
  ASSERT_GT(client, 0);
  vls::finance::FinanceSession session;  // a local order file: the rows number themselves until uploaded
  session.userId = kUser;
  vls::finance::InvoiceRecords invoices(db(), session);
  const int invoice = invoices.NewInvoice(QDate(2024, 3, 15));
  invoices.ChangeClient(invoice, 30);
  invoices.Accept(invoice, {QStringLiteral("1"), QDateTime(QDate(2024, 3, 15), QTime()), false, {}, 100});
  vls::finance::PaymentBook book(db(), session);
  // Paying 150 on an invoice of 100 uses 100 and leaves 50 as a prepayment.
  const vls::finance::PaymentEntry cash{150, 1, QStringLiteral("наличные"), QDate(2024, 3, 15), QString()};
  const int incoming = book.PayInvoices(book.Examine({invoice}), cash, false).incomingRow;
  ASSERT_GT(incoming, 0);
  const int settlement = Count("select id_index from opldata where typeopl=0 and status=0");
  const QByteArray c = FakeCloud::Check;
  // Builds one complete record. Below, code 3 numbers the invoice in schetdata and code 4 the rows
  // of opldata, found by their local keys.
  auto record = [&](int code, int local, int server) {
    return c + "&" + QByteArray::number(code) + "&" + QByteArray::number(local) + "&" + QByteArray::number(server) +
           "&*";
  };
  vls::sync::UploadReport report;
  vls::sync::ApplyWriteBack(db(), record(3, invoice, 800) + record(4, incoming, 700) + record(4, settlement, 701),
                            Upload().checkValue, {}, Upload(), report);
  ASSERT_EQ(Count("select id_server from opldata where id_index=?", {incoming}), 700);
  // The settlement row gets its own number, 701, and its links must change too: id_opl to the
  // payment's 700 and id_schet to the invoice's 800.
  EXPECT_EQ(Count("select id_opl from opldata where id_index=?", {settlement}), 700);
  EXPECT_EQ(Count("select id_schet from opldata where id_index=?", {settlement}), 800);

  // Only the 50 not used is there to give back, and the payment keeps both uses.
  EXPECT_DOUBLE_EQ(book.PrepaymentAvailable(30, 1), 50);
  // 80 is asked for but 150 - 100 = 50 is free, so the refund stops at 50. The incoming row itself
  // keeps its price of 150.
  EXPECT_DOUBLE_EQ(book.Refund(30, {80, 1, QStringLiteral("наличные"), QDate(2024, 3, 16), QString()}), 50);
  EXPECT_DOUBLE_EQ(Value("select priceopl from opldata where id_index=?", {incoming}).toDouble(), 150);
  // Deleting the payment must take the settlement and the refund with it and put the invoice back
  // to state 0 with nothing paid.
  book.DeleteIncoming(incoming);
  EXPECT_EQ(Count("select count(*) from opldata where status=0"), 0);
  EXPECT_EQ(Count("select stateopl from schetdata where id_index=?", {invoice}), 0);
  EXPECT_DOUBLE_EQ(Value("select priceopl from schetdata where id_index=?", {invoice}).toDouble(), 0);
}

// The write-back makes an order live and leaves its upload mark as it was:
// marked by an edit during the post, or clear.
TEST_P(SyncUploadTest, TheWriteBackLeavesTheUploadMarkAndALostReplyIsSentOnceMore) {
  FakeCloud cloud;
  const int edited = Queued(1);
  const int plain = Queued(2);
  // Clearing the mark does not take the order out of the queue, as the two orders made live below
  // show.
  db().exec("update zakaz set canupdate=0 where id_zakaz=?", {plain});
  // The user types into the order while the post is under way (another
  // connection, on the service's thread).
  cloud.onUpload = [&](int) {
    // A Qt database connection may be used only in the thread that opened it. The callback runs on
    // the service's thread, so it opens its own under a unique name.
    vls::Database other(vls::test::uniqueConnectionName());
    ASSERT_TRUE(vls::test::openTarget(other, target()));
    other.exec("update zakaz set prim='typed', canupdate=1 where id_zakaz=?", {edited});
  };
  const vls::sync::UploadReport sentReport = vls::sync::UploadQueuedOrders(db(), Upload(cloud.url()));
  EXPECT_EQ(sentReport.madeLive, 2) << sentReport.error.toStdString() << " refused " << sentReport.refused;
  EXPECT_EQ(Count("select status from zakaz where id_zakaz=?", {edited}), 0);
  EXPECT_EQ(Count("select status from zakaz where id_zakaz=?", {plain}), 0);
  EXPECT_EQ(Count("select canupdate from zakaz where id_zakaz=?", {edited}), 1);
  EXPECT_EQ(Count("select canupdate from zakaz where id_zakaz=?", {plain}), 0);

  db().exec("update zakaz set id_server=id_server+100 where id_server>0");  // the other service's numbers
  FakeCloud lossy;
  // The service stores the order but its reply does not arrive, so the order stays at status 7 and
  // goes out again on the next run.
  lossy.loseUploadReply = true;
  const int lost = Queued(3);
  vls::sync::UploadQueuedOrders(db(), Upload(lossy.url()));
  EXPECT_EQ(Count("select status from zakaz where id_zakaz=?", {lost}), 7);
  lossy.loseUploadReply = false;
  vls::sync::UploadQueuedOrders(db(), Upload(lossy.url()));
  EXPECT_EQ(Count("select status from zakaz where id_zakaz=?", {lost}), 0);
  EXPECT_EQ(lossy.serviceOrders(), 1) << "the service holds the order once";
}

// Every order the upload looks at comes back in the report, named as the
// lists name it, with what became of it: the service down, answering 500 or
// losing its reply leaves the sent order queued and says why, and an order
// that does not qualify says what it lacks.
TEST_P(SyncUploadTest, TheReportSaysWhatBecameOfEachOrderAndWhy) {
  using Outcome = vls::sync::UploadedOrder::Outcome;
  using vls::HttpFailure;
  QString downUrl;
  {
    // The url outlives the service that answered on it, so a later post there finds no connection.
    FakeCloud gone;
    downUrl = gone.url();
  }  // nobody answers there any more
  // status, down and lose set up the service; the last three members are what the report must say
  // of the posted order. A lost reply gives NotAccepted without an HttpFailure, unlike a 500 or a
  // dead address.
  struct Case {
    const char* what;
    int status;  // the upload's HTTP status (0: the service takes the rows)
    bool down, lose;
    Outcome sent;
    HttpFailure failure;
    int failureStatus;
  } cases[] = {
      {"the service takes it", 0, false, false, Outcome::MadeLive, HttpFailure::None, 0},
      {"the service answers 500", 500, false, false, Outcome::RequestFailed, HttpFailure::Status, 500},
      {"the service is down", 0, true, false, Outcome::RequestFailed, HttpFailure::NoConnection, 0},
      {"the reply is lost", 0, false, true, Outcome::NotAccepted, HttpFailure::None, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Orders that one case leaves queued would otherwise be sent and reported again in the next.
    db().exec("delete from zakaz");
    const int drawn =
        Queued(125, QStringLiteral("nik, numzaks"), {QStringLiteral("Петрова"), QStringLiteral("Петрова-125")});
    const int noDrawing = Queued(126, QStringLiteral("bform, numzaks, dvers"),
                                 {QStringLiteral("Form1(1,2);"), QStringLiteral("126"), QStringLiteral("2")});
    const int noMaterial = Queued(127, QStringLiteral("steps, numzaks, fmultfakt"), {0, QStringLiteral("127"), 0});
    const int part = int(db().insertReturningKey(
        "insert into zakaz (numzak, numzaks, id_man, status, id_server) values (128, '128', 5, 0, 0)", {}, "id_zakaz"));
    const int joined =
        Queued(129, QStringLiteral("spayk, fpoint, numzaks"),
               {1, QStringLiteral("Form3(2,1,4,12.5,30.25,%1,0,5,1,6,0);").arg(part), QStringLiteral("129")});
    FakeCloud cloud;
    cloud.failUploadStatus = c.status;
    cloud.loseUploadReply = c.lose;
    const vls::sync::UploadReport r = vls::sync::UploadQueuedOrders(db(), Upload(c.down ? downUrl : cloud.url()));
    // Five orders exist, but the part has status 0 and is not queued. The report lists the one
    // sent and the three held back.
    ASSERT_EQ(r.orders.size(), 4);
    const vls::sync::UploadedOrder* sent = r.find(drawn);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->label, QStringLiteral("Петрова-125"));
    EXPECT_EQ(sent->outcome, c.sent);
    EXPECT_EQ(sent->failure, c.failure);
    EXPECT_EQ(sent->status, c.failureStatus);
    EXPECT_EQ(Count("select status from zakaz where id_zakaz=?", {drawn}), c.sent == Outcome::MadeLive ? 0 : 7);
    ASSERT_NE(r.find(noDrawing), nullptr);
    EXPECT_EQ(r.find(noDrawing)->outcome, Outcome::NotDrawn);
    EXPECT_EQ(r.find(noDrawing)->label, QStringLiteral("126-2"));
    ASSERT_NE(r.find(noMaterial), nullptr);
    EXPECT_EQ(r.find(noMaterial)->outcome, Outcome::NotBuilt);
    ASSERT_NE(r.find(joined), nullptr);
    EXPECT_EQ(r.find(joined)->outcome, Outcome::PartWaits);
    EXPECT_EQ(r.find(joined)->partLabel, QStringLiteral("128"));
    EXPECT_EQ(Count("select count(*) from zakaz where status=7"), c.sent == Outcome::MadeLive ? 3 : 4)
        << "whatever was not taken stays queued";
  }
}

// A service that refuses the request answers 200 with its own words instead
// of records: the orders stay queued and the report carries those words, as
// one line of plain text; a reply of records carries none.
TEST_P(SyncUploadTest, TheServicesOwnWordsComeBackWithTheOrdersItDidNotTake) {
  const QByteArray check = FakeCloud::Check;
  // In the first reply the closing line end is dropped. In the page the tags go, and the newline
  // and the run of three spaces become one space each. The last reply is a record with success 0,
  // so it leaves the order queued but yields no words.
  struct Case {
    const char* what;
    QByteArray reply;
    QString words;
  } cases[] = {
      {"its error text in Windows-1251", vls::toCp1251(QStringLiteral("Ошибка сохранения: неверный пароль\r\n")),
       QStringLiteral("Ошибка сохранения: неверный пароль")},
      {"an error page in UTF-8",
       QStringLiteral("<html><body><h1>Ошибка</h1>\n<p>Сервис   закрыт</p></body></html>").toUtf8(),
       QStringLiteral("Ошибка Сервис закрыт")},
      {"a record that does not take the order", check + "&1&1&900&x&0&0&*", QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db().exec("delete from zakaz");
    const int id = Queued(125, QStringLiteral("nik, numzaks"), {QStringLiteral("Петрова"), QStringLiteral("125")});
    FakeCloud cloud;
    cloud.uploadReply = [&c](const FakeCloud::Form&) { return c.reply; };
    const vls::sync::UploadReport r = vls::sync::UploadQueuedOrders(db(), Upload(cloud.url()));
    ASSERT_NE(r.find(id), nullptr);
    EXPECT_EQ(r.find(id)->outcome, vls::sync::UploadedOrder::Outcome::NotAccepted);
    EXPECT_EQ(r.find(id)->serviceWords, c.words);
    EXPECT_EQ(Count("select status from zakaz where id_zakaz=?", {id}), 7) << "still queued";
  }
  // Words are cut at 300 characters, so the 400 letters here come back as 300.
  EXPECT_EQ(vls::sync::ServiceWordsOf(QByteArray(400, 'x'), QString::fromLatin1(check)).size(), 300);
  EXPECT_TRUE(vls::sync::ServiceWordsOf(" \r\n", QString::fromLatin1(check)).isEmpty());
}

TEST_P(SyncUploadTest, QueueingSetsTheReplicationMarksOnce) {
  // The order starts live with repcode 3 and id_zakazdb 0, to tell a mark that is kept from one
  // that is filled in. QueueOrder is given 8 but repcode stays 3, while the 0 becomes the order's
  // own key.
  const qint64 id = db().insertReturningKey(
      "insert into zakaz (numzak, id_man, status, repcode, id_zakazdb) values (1, 5, 0, 3, 0)", {}, "id_zakaz");
  vls::sync::QueueOrder(db(), int(id), 8);
  EXPECT_EQ(Count("select status from zakaz where id_zakaz=?", {id}), 7);
  EXPECT_EQ(Count("select repcode from zakaz where id_zakaz=?", {id}), 3);
  EXPECT_EQ(Count("select id_zakazdb from zakaz where id_zakaz=?", {id}), int(id));
}

// A TEST_P body runs only once its suite is instantiated, so without this line the tests above
// would have no backend to run on.
VLS_INSTANTIATE_BACKEND_TEST(SyncUploadTest);

}  // namespace
}  // namespace synctest
