// The whole download against a fake cloud service on 127.0.0.1, on SQLite
// and PostgreSQL: the requests, the pass plan, whole replies or nothing,
// Cancel, and the verified TLS connection.

#include "platform/databaseerror.h"
#include "platform/httpclient.h"
#include "tests/support/rawhttppeer.h"
#include "tests/sync/synctestutil.h"
#include "tests/support/refusedinserts.h"

#include <QTemporaryDir>

namespace synctest {
namespace {

using vls::test::FakeCloud;
using Outcome = vls::sync::DownloadReport::Outcome;

using SyncDownloadTest = SyncDbTest;

// Two rules of the plan are checked together. A local stamp above the service's counter is pulled
// down to it before the first data request, so updatecolor goes from 500 to 300. The distance
// between the other stamps and their counters then decides how many data requests are made.
TEST_P(SyncDownloadTest, PassPlanLowersStampsAheadOfTheServiceAndCountsRowsBehind) {
  FakeCloud cloud;
  // The reply is the check value, an x, then ten counters, each closed by &. The second belongs to
  // updatecolor (300, under its stamp of 500) and the ninth to updatezak (250, which is 150 above
  // its stamp of 100).
  cloud.countersReply = [](const FakeCloud::Form&) { return QByteArray("1234567890x0&300&120&45&0&7&0&0&250&900&"); };
  SetStamps(QStringLiteral("updatecolor=500, updatezak=100, upstrar=0, updatefakt=100, priceup=null"));
  vls::sync::CloudConfig config = Config(cloud.url());
  vls::sync::DataDownload download(db(), config, Context());
  const vls::sync::DownloadReport report = download.run();
  EXPECT_EQ(report.outcome, Outcome::Done) << report.error.toStdString();
  EXPECT_EQ(Count("select updatecolor from sdparam"), 300);
  EXPECT_EQ(Count("select updatefakt from sdparam"), 100) << "a stamp below the service's counter stays";
  ASSERT_EQ(cloud.dataRequests().size(), 2) << "1 + 150 + 900 rows behind at 1000 a pass";
  const FakeCloud::Form counters = cloud.counterRequests().value(0);
  EXPECT_EQ(counters.value("updatecolor"), "500");
  // priceup was set to null above, and the request still carries a number: a null stamp goes out
  // as 0.
  EXPECT_EQ(counters.value("upprice"), "0");
  // The counter request has a fixed row count of its own; the rows per pass, 1000 here, go out
  // with the data request below.
  EXPECT_EQ(counters.value("count_cl"), "10");
  EXPECT_EQ(counters.value("test"), FakeCloud::Check);
  EXPECT_EQ(counters.value("logus"), "7654321");
  const FakeCloud::Form data = cloud.dataRequests().value(0);
  EXPECT_EQ(data.value("count_cl"), "1000");
  // The data request must carry the lowered stamp. With the old 500 the service would see nothing
  // new to send for colours.
  EXPECT_EQ(data.value("updatecolor"), "300");
  EXPECT_EQ(data.value("upcomp"), data.value("upstrar"));
  EXPECT_EQ(data.value("m_user"), QString::number(kUser));
  EXPECT_EQ(data.value("id_man_s"), "77");
}

// An order in the upload queue is kept, and the run names it as the lists
// do, by its number; a client and a user changed here are not kept.
TEST_P(SyncDownloadTest, KeptRowsAreNamedAsTheUserKnowsThem) {
  db().exec(
      "insert into zakaz (id_server, id_man, numzak, numzaks, nik, canupdate, status) "
      "values (700, 5, 125, 'Петрова-125', 'Петрова', 1, 7)");
  // The client and the user carry canupdate=1 like the order, but their status is 0 where the
  // queued order has 7, so the service's copies replace them.
  db().exec(
      "insert into client (id_server, nik, name, canupdate, status, id_group) values (30, '', 'Смирнов', 1, 0, 1)");
  db().exec("insert into movusers (id_man, name, canupdate, status) values (9, 'Иванов', 1, 0)");
  FakeCloud cloud;
  // addRow takes the table code of the record and its stamp: 8 is an order, 7 a client, 6 a user.
  // The ids 700, 30 and 9 are those inserted above, so each record meets a local row.
  cloud.addRow(8, 1, Payload(Order(700, kUser, OrderText({{0, "'13'"}, {16, "1"}}))));
  cloud.addRow(7, 1, Payload(Client(30, "'Service'", kGroup, "")));
  cloud.addRow(6, 1, Payload(User(9, "0041", "")));
  vls::sync::DataDownload download(db(), Config(cloud.url()), Context());
  const vls::sync::DownloadReport report = download.run();
  ASSERT_EQ(report.outcome, Outcome::Done) << report.error.toStdString();
  QStringList labels;
  for (const vls::sync::KeptRow& k : report.applied.kept) labels << k.table + QLatin1Char(':') + k.label;
  // The whole list is compared, so a client or user reported as kept would fail here too. The
  // service's order is numbered 13; the label comes from the local row's 125.
  EXPECT_EQ(labels, (QStringList{QStringLiteral("zakaz:Петрова-125")}));
}

// Each case runs one download and reads what arrived at the service. A row count of "0" or an
// empty one falls back to 1000, while "250" is sent as it is.
TEST_P(SyncDownloadTest, RequestValuesArriveIntactAndRowsPerPassDefaultTo1000) {
  struct Case {
    const char* indexCount;
    int saveOnServer;
    const char* sentCount;
    const char* sentOrders;
  } cases[] = {{"0", 1, "1000", "100"}, {"", 1, "1000", "100"}, {"250", 0, "250", "99999999"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.indexCount);
    FakeCloud cloud;
    // The ninth counter equals the updatezak stamp set next, so no orders are behind and the stamp
    // is not lowered. A data request is still made, which the checks below rely on.
    cloud.countersReply = [](const FakeCloud::Form&) { return QByteArray("1234567890x0&0&0&0&0&0&0&0&100&0&"); };
    SetStamps(QStringLiteral("updatezak=100"));
    vls::sync::CloudConfig config = Config(cloud.url());
    config.indexCount = QString::fromLatin1(c.indexCount);
    config.saveOnServer = c.saveOnServer;
    // The characters &, = and + have a meaning of their own in a form body. Unencoded, this
    // password would be split into two fields and its plus read as a space.
    config.password = QStringLiteral("a&b=c+d");
    config.login = QStringLiteral("Дилер 1");
    vls::sync::DataDownload download(db(), config, Context());
    EXPECT_EQ(download.run().outcome, Outcome::Done);
    const FakeCloud::Form data = cloud.dataRequests().value(0);
    EXPECT_EQ(data.value("count_cl"), c.sentCount);
    EXPECT_EQ(data.value("count_zak"), c.sentCount);
    // With saveOnServer at 0 the data request carries 99999999 in place of the stored order stamp;
    // the counter request still carries the real 100.
    EXPECT_EQ(data.value("updatezak"), c.sentOrders);
    EXPECT_EQ(cloud.counterRequests().value(0).value("updatezak"), "100");
    EXPECT_EQ(data.value("user_pass"), "a&b=c+d");
    EXPECT_EQ(data.value("user_log"), QStringLiteral("Дилер 1"));
  }
}

// The fake service hands out rows by stamp, so each pass must start from the stamp the pass before
// it stored. With five rows at two a pass the stamp goes 2, 4, 5.
TEST_P(SyncDownloadTest, FullPassesGoOnUntilTheServiceHasNoMore) {
  FakeCloud cloud;
  // The first field of Colour(i) is the id; the rest of the payload is the same for all five, so
  // the rows differ by id and stamp.
  for (int i = 1; i <= 5; ++i) cloud.addRow(2, i, Colour(i)[0] + "&'C'&0&0&0&1&");
  vls::sync::CloudConfig config = Config(cloud.url());
  config.indexCount = QStringLiteral("2");
  vls::sync::DataDownload download(db(), config, Context());
  const vls::sync::DownloadReport report = download.run();
  EXPECT_EQ(report.outcome, Outcome::Done);
  EXPECT_EQ(Count("select count(*) from mcolor"), 5);
  EXPECT_EQ(Count("select updatecolor from sdparam"), 5);
  EXPECT_EQ(cloud.dataRequests().size(), 3) << "2 + 2 + 1 colours";
}

// A reply is applied as a unit: it has to arrive complete and carry the right check record. As no
// case may leave anything behind, the loop needs no clean-up between cases.
TEST_P(SyncDownloadTest, ABrokenOrUncheckedReplyWritesNothing) {
  struct Case {
    const char* what;
    bool cut;
    QByteArray reply;
    Outcome outcome;
  };
  QByteArray five;
  for (int i = 1; i <= 5; ++i) five += Record(2, Colour(i));
  // The summary closes the records of a table: table code 2, stamp 5, five records.
  five += Summary(2, 5, 5);
  // Used for its length and to build nothing else: cutting there ends the reply exactly between
  // two records, so what did arrive is well formed and cannot be told from a short reply by its
  // syntax.
  const QByteArray three = Record(2, Colour(1)) + Record(2, Colour(2)) + Record(2, Colour(3));
  const Case cases[] = {
      {"the transfer breaks off after three of five colours", true, five + CheckRecord(), Outcome::CutShort},
      {"the check record first, then the transfer breaks off", true, CheckRecord() + five, Outcome::CutShort},
      {"the reply ends without its check record", false, five, Outcome::Unchecked},
      {"a wrong check record after the records", false, five + "^0&1&1234567891&", Outcome::CheckFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeCloud cloud;
    cloud.dataReply = [&c](const FakeCloud::Form&) { return c.reply; };
    // When the check record comes first its bytes are added, so the cut falls after the third
    // colour in both cases.
    if (c.cut) cloud.cutDataAfter = (c.reply.startsWith(CheckRecord()) ? CheckRecord().size() : 0) + three.size();
    vls::sync::DataDownload download(db(), Config(cloud.url()), Context());
    EXPECT_EQ(download.run().outcome, c.outcome);
    EXPECT_EQ(Count("select count(*) from mcolor"), 0);
    // The stamp has to stay with the rows. Had it moved to 5 without them, the next download would
    // ask for rows after 5 and the colours would not come again.
    EXPECT_EQ(Count("select updatecolor from sdparam"), 0);
  }
}

// A server that ends its reply by closing the connection, without a length:
// the transfer looks complete, and a reply whose check record came first was
// applied up to where it broke off.
TEST_P(SyncDownloadTest, AReplyCutShortAfterItsCheckRecordIsRefusedWhole) {
  const QByteArray first = CheckRecord() + Record(2, Colour(1));
  // The summary is what shows that the records are complete. In the last case both colours arrive
  // whole and the check record is right, yet the reply counts as cut short because the summary is
  // absent.
  const QByteArray whole = first + Record(2, Colour(2)) + Summary(2, 2, 2);
  const struct {
    const char* what;
    QByteArray reply;
    Outcome outcome;
    int colours;
  } cases[] = {
      {"whole", whole, Outcome::Done, 2},
      {"cut inside the second colour", whole.left(first.size() + 6), Outcome::CutShort, 0},
      {"cut before the summary", whole.left(whole.size() - Summary(2, 2, 2).size()), Outcome::CutShort, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one database and the first writes two colours. Without this reset the
    // refused cases would find those rows and the stamp of 2.
    db().exec(QStringLiteral("delete from mcolor"));
    SetStamps(QStringLiteral("updatecolor=0"));
    vls::test::RawHttpPeer peer([&c](vls::test::RawHttpPeer& p, int fd) {
      // One peer answers both requests of the run, so it tells them apart by the script name: the
      // counters announce two colours, and any other request gets the case's reply.
      const QByteArray body =
          p.request().contains("getcount.pl") ? QByteArray("1234567890x0&2&0&0&0&0&0&0&0&0&") : c.reply;
      vls::test::RawHttpPeer::send(fd,
                                   "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" + body);
    });
    ASSERT_GT(peer.port(), 0);
    vls::sync::DataDownload download(db(), Config(peer.url(QStringLiteral("/cgi-bin/vls"))), Context());
    const vls::sync::DownloadReport report = download.run();
    EXPECT_EQ(report.outcome, c.outcome) << report.error.toStdString();
    EXPECT_EQ(Count("select count(*) from mcolor"), c.colours);
    EXPECT_EQ(Count("select updatecolor from sdparam"), c.colours == 0 ? 0 : 2);
  }
}

// Each pass is stored by itself, rows and stamp together. With three colours at two a pass the
// first pass leaves stamp 2, from which a later run can go on with the third.
TEST_P(SyncDownloadTest, AFailedPostInTheSecondPassKeepsTheFirst) {
  FakeCloud cloud;
  for (int i = 1; i <= 3; ++i) cloud.addRow(2, i, Colour(i)[0] + "&'C'&0&0&0&1&");
  cloud.failDataRequest = 2;
  vls::sync::CloudConfig config = Config(cloud.url());
  config.indexCount = QStringLiteral("2");
  vls::sync::DataDownload download(db(), config, Context());
  const vls::sync::DownloadReport report = download.run();
  // An HTTP error status is reported under the same outcome as a failed connection; failure and
  // status tell the two apart.
  EXPECT_EQ(report.outcome, Outcome::NoConnection);
  EXPECT_EQ(report.failure, vls::HttpFailure::Status);
  EXPECT_EQ(report.status, 500);
  // Counts completed passes; the one that failed is not included.
  EXPECT_EQ(report.passes, 1);
  EXPECT_EQ(Count("select count(*) from mcolor"), 2);
  EXPECT_EQ(Count("select updatecolor from sdparam"), 2);
}

TEST_P(SyncDownloadTest, CancelDuringTheSecondPassKeepsTheFirstAndNothingOfTheSecond) {
  FakeCloud cloud;
  for (int i = 1; i <= 4; ++i) cloud.addRow(2, i, Colour(i)[0] + "&'C'&0&0&0&1&");
  // The download is given the address of this flag and reads it while running, so the flag must
  // live until run() returns. It is atomic because it may be set while the transfer is in
  // progress.
  std::atomic_bool cancel{false};
  cloud.onData = [&cancel](int number) {
    // Data requests are numbered from 1, so the flag goes up while the second pass waits for its
    // reply, after the first has been stored.
    if (number == 2) cancel = true;
  };
  vls::sync::CloudConfig config = Config(cloud.url());
  config.indexCount = QStringLiteral("2");
  vls::sync::DataDownload download(db(), config, Context());
  download.setCancelFlag(&cancel);
  const vls::sync::DownloadReport report = download.run();
  EXPECT_EQ(report.outcome, Outcome::Cancelled);
  // A cancelled run can still have changed the tables: the first pass brought two colours, so the
  // lists on screen are out of date.
  EXPECT_TRUE(report.reloadLists());
  EXPECT_EQ(Count("select count(*) from mcolor"), 2);
  EXPECT_EQ(Count("select updatecolor from sdparam"), 2);
}

// A database that refuses the rows stops the run: nothing of the reply is
// kept, and the database's own error travels with the report, so that the
// user is told it as every other database failure.
TEST_P(SyncDownloadTest, ADatabaseThatRefusesTheRowsStopsTheRunWithItsError) {
  vls::test::RefuseInserts(db(), QStringLiteral("mcolor"), QStringLiteral("colours refused"));
  FakeCloud cloud;
  for (int i = 1; i <= 3; ++i) cloud.addRow(2, i, Colour(i)[0] + "&'C'&0&0&0&1&");
  vls::sync::DataDownload download(db(), Config(cloud.url()), Context());
  const vls::sync::DownloadReport report = download.run();
  EXPECT_EQ(report.outcome, Outcome::Failed);
  EXPECT_FALSE(report.reloadLists());
  // This must stop the test when the pointer is empty, as rethrowing a null exception_ptr is
  // undefined behaviour.
  ASSERT_TRUE(report.databaseFailure);
  EXPECT_THROW(std::rethrow_exception(report.databaseFailure), vls::DatabaseError);
  EXPECT_TRUE(report.error.contains(QStringLiteral("colours refused"))) << report.error.toStdString();
  EXPECT_EQ(Count("select count(*) from mcolor"), 0);
  EXPECT_EQ(Count("select updatecolor from sdparam"), 0);
}

TEST_P(SyncDownloadTest, OneDownloadAtATime) {
  FakeCloud cloud;
  // The second run gets a connection of its own, so its Busy answer comes from the rule of one
  // download at a time and not from a connection already in use.
  std::unique_ptr<vls::Database> other = openAnother();
  bool innerBusy = false;
  cloud.onData = [&](int) {
    // A second run asked for while the first one waits for its reply.
    vls::sync::DataDownload second(*other, Config(cloud.url()), Context());
    innerBusy = second.run().outcome == Outcome::Busy;
  };
  vls::sync::DataDownload download(db(), Config(cloud.url()), Context());
  EXPECT_EQ(download.run().outcome, Outcome::Done);
  EXPECT_TRUE(innerBusy);
  // The mark that a download is running has to be cleared when run() ends; left set, it would turn
  // away later downloads as Busy.
  EXPECT_FALSE(vls::sync::DownloadRunning());
}

// The same service is asked twice, first with the system's roots alone and then with the test CA
// added, so the certificate check is the one thing that changes the outcome.
TEST_P(SyncDownloadTest, TheServiceIsReachedOnlyOverVerifiedTls) {
  FakeCloud cloud(true);
  cloud.addRow(2, 1, Colour(1)[0] + "&'C'&0&0&0&1&");
  {
    vls::sync::DataDownload download(db(), Config(cloud.url()), Context());
    const vls::sync::DownloadReport report = download.run();
    EXPECT_EQ(report.outcome, Outcome::NoConnection) << "the test CA is not among the system's roots";
    EXPECT_EQ(report.failure, vls::HttpFailure::Certificate);
    // The form carries the login and password, so the certificate has to be refused before the
    // body is sent, not after the reply.
    EXPECT_EQ(cloud.requestsSeen(), 0) << "no request body reached the service";
  }
  vls::sync::CloudConfig config = Config(cloud.url());
  config.http.caFile = FakeCloud::caFile();
  vls::sync::DataDownload download(db(), config, Context());
  EXPECT_EQ(download.run().outcome, Outcome::Done);
  EXPECT_EQ(Count("select count(*) from mcolor"), 1);
}

// TEST_P only describes tests; they run once the suite is instantiated with its backends. The
// HttpClient tests below use plain TEST and need no database.
VLS_INSTANTIATE_BACKEND_TEST(SyncDownloadTest);

// Plain HTTP only to a loopback address written as such: a host name (even
// "localhost") resolves as the machine's name service says.
TEST(HttpClient, OnlyHttpsOrALoopbackAddressIsAllowed) {
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {{"https://cloud.example/cgi-bin/vls", true},
               {"http://127.0.0.1:8080/x", true},
               {"http://127.0.0.2/x", true},
               {"http://[::1]:8080/x", true},
               {"http://localhost/x", false},
               {"http://LOCALHOST/x", false},
               {"http://127.0.0.1.example/x", false},
               {"http://128.0.0.1/x", false},
               {"http://cloud.example/cgi-bin/vls", false},
               {"ftp://127.0.0.1/x", false},
               {"file:///etc/passwd", false},
               {"cloud.example/cgi-bin/vls", false}};
  for (const Case& c : cases) EXPECT_EQ(vls::IsAllowedUrl(QString::fromLatin1(c.url)), c.allowed) << c.url;
}

TEST(HttpClient, FormValuesAreEncodedOneByOneFromWindows1251) {
  // Я is the single byte DF in Windows-1251, where UTF-8 would give %D0%AF. A space becomes %20
  // and a plus %2B, so the two cannot be confused.
  EXPECT_EQ(vls::EncodeForm({{"user_pass", "a&b=c+d"}, {"user_log", QStringLiteral("Я 1")}}),
            QByteArray("user_pass=a%26b%3Dc%2Bd&user_log=%DF%201"));
}

TEST(HttpClient, RepliesAboveTheCapAndCancelledTransfersFail) {
  FakeCloud cloud;
  cloud.dataReply = [](const FakeCloud::Form&) { return QByteArray(4096, 'x'); };
  vls::HttpOptions options;
  // The reply of 4096 bytes is over this cap. The caller gets an empty body, not the first 1000
  // bytes, so a truncated reply cannot be parsed by mistake.
  options.maxReplyBytes = 1000;
  vls::HttpClient client(options);
  const vls::HttpResult big = client.postForm(cloud.url() + "/getdata21dp.pl", {});
  EXPECT_FALSE(big.ok);
  EXPECT_TRUE(big.body.isEmpty());
  // The flag is already up before the request starts. The result then says cancelled as well as
  // not ok, which lets a caller tell the user's wish from a failure.
  std::atomic_bool cancel{true};
  vls::HttpClient cancelled;
  cancelled.setCancelFlag(&cancel);
  const vls::HttpResult r = cancelled.postForm(cloud.url() + "/getcount.pl", {});
  EXPECT_TRUE(r.cancelled);
  EXPECT_FALSE(r.ok);
}

TEST(HttpClient, GetIntoAFileLeavesNothingOnFailure) {
  FakeCloud cloud;
  cloud.dataReply = [](const FakeCloud::Form&) { return QByteArray("whole"); };
  QTemporaryDir dir;
  vls::HttpClient client;
  const QString path = dir.filePath("reply.txt");
  // The fake answers posts only: a GET gets 404 and writes nothing.
  EXPECT_FALSE(client.getToFile(cloud.url() + "/getdata21dp.pl", path).ok);
  // An empty or partial file at this path could be taken for a finished download, so a failed GET
  // must leave no file at all.
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace synctest
