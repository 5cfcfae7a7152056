// Speed of applying downloaded replies, each beside the time of inserting the
// same rows with plain statements (a temporary SQLite file and, when
// VLS_PG_HOST and friends name a server, a scratch PostgreSQL database).
//
// Figures (the download passes and the Apply synchronisation each the median
// of five runs, taken by turns with their bare statements):
//   parser                        the data reply grammar alone (goal: 100 MB/s)
//   <backend>_clients             one reply of 10,000 client records with three
//                                 prices each applied (goal: 2 s SQLite, 4 s PostgreSQL)
//   <backend>_components          10,000 component records (goal: 1.5 s)
//   <backend>_orders              2,000 order records with 20 KB drawing texts (goal: 3 s)
//   <backend>_*_raw               the download's own statements run bare, each prepared once
//   <backend>_*_ratio             applied / raw (goal: 1.3)
//   <backend>_*_plain             the same rows inserted with hand-written statements
//   <backend>_upload              500 queued orders uploaded in 100 requests to a
//                                 service on 127.0.0.1 and written back (goal: 5 s)
//   <backend>_publication         the mobile catalogue of 5,000 textures, 20,000
//                                 links and 5,000 components built (goal: 500 ms)
//   <backend>_apply_pictures      the Apply picture catalogue synchronised from a
//                                 service on 127.0.0.1: 3,000 picture rows and 200
//                                 PNGs of 200 KB (goal: 3 s)

#include "app/upgrade/startupupgrade.h"
#include "bench/support/benchdatabases.h"
#include "bench/support/figures.h"
#include "bench/support/rawstatements.h"
#include "platform/database.h"
#include "platform/transaction.h"
#include "sync/applysync.h"
#include "sync/download.h"
#include "sync/publication.h"
#include "sync/replyparser.h"
#include "sync/upload.h"

#include <httplib.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <thread>

namespace {

using vls::Database;
using vls::bench::Median;
using vls::bench::PrintFigure;

constexpr const char* kCheck = "1234567890";
constexpr int kUser = 5;

QByteArray Rec(int code, const QList<QByteArray>& fields) {
  QByteArray r = "^" + QByteArray::number(code) + "&1&g&";
  for (const QByteArray& f : fields) r += f + "&";
  return r + "g&";
}

QByteArray ClientReply(int count) {
  QByteArray reply;
  for (int i = 1; i <= count; ++i) {
    QList<QByteArray> f(33);
    f[0] = QByteArray::number(i);
    f[1] = QByteArray::number(1000 + i);
    f[2] = "'Client " + QByteArray::number(i) + "'";
    f[3] = "'Company'";
    f[4] = "'Name'";
    f[5] = "'Street 1'";
    f[11] = "'+7 000 000'";
    f[15] = "0";
    f[19] = "1";
    f[31] = QByteArray::number(i) + "|1|150.5|" + QByteArray::number(i + 1) + "|2|20|" + QByteArray::number(i + 2) +
            "|3|7.25|";
    f[32] = "";
    reply += Rec(7, f);
  }
  return reply + "^7&0&" + QByteArray::number(count) + "&" + QByteArray::number(count) + "&^0&1&" + kCheck + "&";
}

QByteArray ComponentReply(int count) {
  QByteArray reply;
  for (int i = 1; i <= count; ++i) {
    QList<QByteArray> f(36);
    f[0] = QByteArray::number(i);
    f[1] = QByteArray::number(5 + i % 3);
    f[18] = "1";
    f[19] = "'Component " + QByteArray::number(i) + "'";
    f[20] = "'m'";
    f[21] = "12.5";
    f[31] = "3";
    reply += Rec(9, f);
  }
  return reply + "^9&0&" + QByteArray::number(count) + "&" + QByteArray::number(count) + "&^0&1&" + kCheck + "&";
}

QByteArray OrderReply(int count) {
  QByteArray drawing = "'";
  while (drawing.size() < 20000) drawing += "Form3(2,1,4,12.5,30.25,17,0,5,1,6,0);";
  drawing += "'";
  QByteArray reply;
  for (int i = 1; i <= count; ++i) {
    QByteArray text;
    for (int v = 0; v < 109; ++v) {
      if (v == 0)
        text += "'" + QByteArray::number(i) + "'";
      else if (v == 5)
        text += "45000";
      else if (v == 10 || v == 22)
        text += drawing;
      else if (v == 16)
        text += "12.5";
      else if (v == 34)
        text += "'Client'";
      text += "|";
    }
    QList<QByteArray> f(34);
    f[0] = QByteArray::number(i);
    f[1] = QByteArray::number(kUser);
    f[2] = "1";
    f[3] = text;
    f[5] = "2";
    reply += Rec(8, f);
  }
  return reply + "^8&0&" + QByteArray::number(count) + "&" + QByteArray::number(count) + "&^0&1&" + kCheck + "&";
}

// Runs of each download pass and of its bare statements.
constexpr int kRounds = 5;

double Seconds(const std::function<void()>& work) {
  QElapsedTimer t;
  t.start();
  work();
  return t.nsecsElapsed() / 1e9;
}

void Clear(Database& db) {
  vls::Transaction tx(db);
  for (const char* t : {"client", "clientprice", "components", "zakaz"}) db.exec(QStringLiteral("delete from ") + t);
  tx.commit();
}

void Apply(Database& db, const QByteArray& reply) {
  vls::sync::CloudConfig config;
  config.checkValue = QString::fromLatin1(kCheck);
  vls::sync::ApplyContext ctx;
  ctx.userId = kUser;
  vls::sync::DataDownload download(db, config, ctx);
  vls::sync::DownloadReport report;
  if (!download.applyReply(reply, report)) std::fprintf(stderr, "reply refused\n");
}

// A PNG of about 200 KB: noise does not compress.
QByteArray NoisePng() {
  QImage image(262, 262, QImage::Format_RGB888);
  QRandomGenerator random(17);
  for (int y = 0; y < image.height(); ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < image.width() * 3; ++x) line[x] = uchar(random.bounded(256));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The picture service: 3,000 rows at counters 1 to 3,000 and 200 pictures at
// counters 1 to 200, answered by the stamps of each request (five pictures a
// reply), then the whole catalogue synchronised.
void RunApplyPictures(Database& db, const std::string& b) {
  constexpr int kRows = 3000, kPictures = 200;
  const QByteArray png = NoisePng();
  const QByteArray pictureField = "0x" + png.toHex();
  httplib::Server service;
  service.Post("/cgi-bin/vls/getcountapply.pl", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(kCheck) + "x" + std::to_string(kRows) + "&" + std::to_string(kPictures) + "&",
                    "text/plain");
  });
  service.Post("/cgi-bin/vls/getdatapply.pl", [&pictureField](const httplib::Request& req, httplib::Response& res) {
    const int rowStamp = std::stoi(req.get_param_value("applyup"));
    const int pictureStamp = std::stoi(req.get_param_value("applyimageup"));
    const int rowLimit = std::stoi(req.get_param_value("count_cl"));
    // The reply is written once into the body: a service answers at the
    // speed of its line, so its own copying is kept out of the figure.
    std::string reply;
    int sent = 0;
    for (int i = rowStamp + 1; i <= kRows && sent < rowLimit; ++i, ++sent)
      reply += Rec(17, {QByteArray::number(i), "0", "1", "'D" + QByteArray::number(i) + "'",
                        "'Apply " + QByteArray::number(i) + "'", "1.5", "1", "0.5"})
                   .toStdString();
    if (sent > 0) reply += "^17&0&" + std::to_string(rowStamp + sent) + "&" + std::to_string(sent) + "&";
    const int pictures = std::clamp(kPictures - pictureStamp, 0, 5);
    reply.reserve(reply.size() + std::size_t(pictures) * std::size_t(pictureField.size() + 32) + 64);
    for (int i = pictureStamp + 1; i <= pictureStamp + pictures; ++i)  // as Rec(18, {i, pictureField})
      reply.append("^18&1&g&")
          .append(std::to_string(i))
          .append("&")
          .append(pictureField.constData(), pictureField.size())
          .append("&g&");
    if (pictures > 0)
      reply += "^18&0&" + std::to_string(pictureStamp + pictures) + "&" + std::to_string(pictures) + "&";
    reply.append("^0&1&").append(kCheck).append("&");
    res.body = std::move(reply);
    res.set_header("Content-Type", "text/plain");
  });
  const int port = service.bind_to_any_port("127.0.0.1");
  std::thread serving([&service] { service.listen_after_bind(); });
  while (!service.is_running()) std::this_thread::yield();
  vls::sync::ApplySyncConfig config;
  config.serviceUrl = QStringLiteral("http://127.0.0.1:%1/cgi-bin/vls").arg(port);
  config.checkValue = QString::fromLatin1(kCheck);
  config.loginNumber = QStringLiteral("1");
  // Raw: the same rows and pictures written with plain statements. A
  // picture arrives as hex text and must be a sound PNG before it is
  // stored, so the raw side too turns each picture's hex field into bytes
  // (a plain loop) and checks them with the program's own PNG check: the
  // ratio then weighs the download's own overhead, not work every picture
  // needs by the exchange's contract.
  // The digits' values, looked up as the download looks them up (a test per
  // digit would make the raw side slower than it need be).
  std::array<unsigned char, 256> hexValue{};
  for (int d = 0; d < 16; ++d)
    hexValue[std::size_t("0123456789abcdef"[d])] = hexValue[std::size_t("0123456789ABCDEF"[d])] = uchar(d);
  // The synchronisation and its plain statements by turns, the median of each.
  vls::sync::ApplySyncReport report;
  std::vector<double> synced, plain;
  for (int round = 0; round < kRounds; ++round) {
    db.exec(QStringLiteral("delete from applyimage"));
    db.exec(QStringLiteral("update sdparam set applyup=0, applyimageup=0"));
    synced.push_back(Seconds([&] { report = vls::sync::ApplySync(db, config).run(); }));
    db.exec(QStringLiteral("delete from applyimage"));
    plain.push_back(Seconds([&] {
      vls::Transaction tx(db);
      for (int i = 1; i <= kRows; ++i)
        db.exec(
            QStringLiteral("insert into applyimage (status,blocksize,md5,filname,lmin,kl,deltamin,id_server,canupdate) "
                           "values (?,?,?,?,?,?,?,?,0)"),
            {0, 1, QStringLiteral("D%1").arg(i), QStringLiteral("Apply %1").arg(i), 1.5, 1, 0.5, i});
      for (int i = 1; i <= kPictures; ++i) {
        const auto* hex = reinterpret_cast<const unsigned char*>(pictureField.constData()) + 2;
        QByteArray bytes((pictureField.size() - 2) / 2, Qt::Uninitialized);
        char* out = bytes.data();
        for (qsizetype k = 0; k < bytes.size(); ++k)
          out[k] = char((hexValue[hex[2 * k]] << 4) | hexValue[hex[2 * k + 1]]);
        if (!vls::sync::IsStorablePng(bytes)) std::fprintf(stderr, "picture %d refused\n", i);
        db.exec(QStringLiteral("update applyimage set data=?,updateimage=0 where id_server=?"), {bytes, i});
      }
      tx.commit();
    }));
  }
  service.stop();
  serving.join();
  const double seconds = Median(synced), raw = Median(plain);
  PrintFigure(b + "_apply_pictures", seconds * 1000, "ms", 0,
              std::to_string(report.rows) + " rows, " + std::to_string(report.pictures) + " pictures of " +
                  std::to_string(png.size() / 1024) + " KB in " + std::to_string(report.passes) + " passes");
  PrintFigure(b + "_apply_pictures_raw", raw * 1000, "ms", 0);
  PrintFigure(b + "_apply_pictures_ratio", raw > 0 ? seconds / raw : 0.0, "x", 2);
}

void Run(Database& db, const char* backend) {
  const StartupUpgradeResult r = RunStartupUpgrade(db, {});
  if (!r.ok) {
    std::fprintf(stderr, "%s: %s\n", backend, qPrintable(r.errorText));
    return;
  }
  const std::string b(backend);
  struct Load {
    const char* name;
    QByteArray reply;
    std::function<void()> raw;
  };
  const QByteArray clients = ClientReply(10000);
  const QByteArray components = ComponentReply(10000);
  const QByteArray orders = OrderReply(2000);
  QByteArray drawing(20000, 'x');
  const Load loads[] = {
      {"clients", clients,
       [&] {
         vls::Transaction tx(db);
         for (int i = 1; i <= 10000; ++i) {
           db.exec(
               QStringLiteral(
                   "insert into client (id_server, cod, nik, company, name, ulica, tel, status, id_group, canupdate) "
                   "values (?,?,?,?,?,?,?,0,1,0)"),
               {i, 1000 + i, QStringLiteral("Client %1").arg(i), QStringLiteral("Company"), QStringLiteral("Name"),
                QStringLiteral("Street 1"), QStringLiteral("+7 000 000")});
           for (int p = 0; p < 3; ++p)
             db.exec(QStringLiteral(
                         "insert into clientprice (id_client, id_comp, typecomp, sprice, status) values (?,?,?,?,0)"),
                     {i, i + p, p + 1, 150.5});
         }
         tx.commit();
       }},
      {"components", components,
       [&] {
         vls::Transaction tx(db);
         for (int i = 1; i <= 10000; ++i)
           db.exec(
               QStringLiteral(
                   "insert into components (id_comp, typecomp, status, namecomp, edizmer, sprice, id_sclad, canupdate) "
                   "values (?,?,1,?,?,12.5,3,0)"),
               {i, 5 + i % 3, QStringLiteral("Component %1").arg(i), QStringLiteral("m")});
         tx.commit();
       }},
      {"orders", orders,
       [&] {
         vls::Transaction tx(db);
         for (int i = 1; i <= 2000; ++i)
           db.exec(QStringLiteral("insert into zakaz (id_server, id_man, id_group, numzak, zakdate, bform, dkoord, "
                                  "kusad, nik, canupdate) "
                                  "values (?,?,2,?,45000,?,?,12.5,'Client',0)"),
                   {i, kUser, i, QString::fromLatin1(drawing), QString::fromLatin1(drawing)});
         tx.commit();
       }},
  };
  for (const Load& l : loads) {
    // The download and its bare statements by turns, the median of each:
    // one run of either moves by a third with the machine's load.
    Clear(db);
    const QList<vls::bench::RecordedStatement> statements =
        vls::bench::RecordStatements(db, [&] { Apply(db, l.reply); });
    std::vector<double> applied, bare;
    for (int round = 0; round < kRounds; ++round) {
      Clear(db);
      applied.push_back(Seconds([&] { Apply(db, l.reply); }));
      // The statements the download sent, run bare on the same empty tables.
      // Its own transaction is among them; each statement prepared once, as
      // the download prepares its own.
      Clear(db);
      bare.push_back(vls::bench::RunBarePrepared(db, statements) / 1000);
    }
    Clear(db);
    const double plain = Seconds(l.raw);
    vls::bench::PrintWithRaw(b + "_" + l.name, Median(applied) * 1000, Median(bare) * 1000,
                             std::to_string(statements.size()) + " statements");
    PrintFigure(b + "_" + l.name + "_plain", plain * 1000, "ms", 0);
  }
  Clear(db);

  // The upload: a service that numbers every order it receives.
  {
    vls::Transaction tx(db);
    for (int i = 1; i <= 500; ++i)
      db.exec(QStringLiteral(
                  "insert into zakaz (numzak, id_man, id_group, status, repcode, id_zakazdb, canupdate, bform, steps, "
                  "fmultfakt, spayk, nsatzak, dkoord) values (?, ?, 1, 7, 5, ?, 1, ?, 1, 0, 0, 1, ?)"),
              {i, kUser, i, QStringLiteral("Last;") + QString::fromLatin1(drawing), QString::fromLatin1(drawing)});
    db.exec(QStringLiteral("update zakaz set id_zakazdb=id_zakaz"));
    tx.commit();
  }
  httplib::Server service;
  int next = 1000;
  // The body is read by the handler: the library's own form parsing stops at 8 KB.
  service.Post("/cgi-bin/vls/sindat20d.pl", [&next](const httplib::Request&, httplib::Response& res,
                                                    const httplib::ContentReader& read) {
    std::string whole;
    read([&whole](const char* data, size_t length) {
      whole.append(data, length);
      return true;
    });
    std::string reply;
    const QByteArray body = QByteArray::fromStdString(whole);
    const qsizetype at = body.indexOf("raw_data=");
    const QString raw =
        QString::fromLatin1(QByteArray::fromPercentEncoding(body.mid(at + 9, body.indexOf('&', at) - at - 9)));
    for (const QString& row : raw.split(QLatin1Char(';'), Qt::SkipEmptyParts))
      reply += std::string(kCheck) + "&1&" + row.section(QLatin1Char(':'), 0, 0).toStdString() + "&" +
               std::to_string(next++) + "&x&1&0&*";
    res.set_content(reply, "text/plain");
  });
  const int port = service.bind_to_any_port("127.0.0.1");
  std::thread serving([&service] { service.listen_after_bind(); });
  while (!service.is_running()) std::this_thread::yield();
  vls::sync::UploadConfig config;
  config.serviceUrl = QStringLiteral("http://127.0.0.1:%1/cgi-bin/vls").arg(port);
  config.checkValue = QString::fromLatin1(kCheck);
  config.userId = kUser;
  vls::sync::UploadReport report;
  const double upload = Seconds([&] { report = vls::sync::UploadQueuedOrders(db, config); });
  service.stop();
  serving.join();
  PrintFigure(b + "_upload", upload * 1000, "ms", 0,
              std::to_string(report.requests) + " requests, " + std::to_string(report.madeLive) + " orders live");

  // The publication.
  {
    vls::Transaction tx(db);
    for (int i = 1; i <= 5000; ++i) {
      db.exec(QStringLiteral("insert into faktura (id_server, name, kpr, sfakt, status, price, priced) values (?, ?, "
                             "7.5, 320, 0, 450, 400)"),
              {i, QStringLiteral("Texture %1").arg(i)});
      db.exec(QStringLiteral("insert into components (id_comp, typecomp, status, namecomp, sprice, edizmer) values (?, "
                             "3, 5, ?, 12.5, 'm')"),
              {i, QStringLiteral("Article %1").arg(i)});
    }
    for (int i = 1; i <= 20000; ++i)
      db.exec(QStringLiteral("insert into faktwc (id_server, id_faktura, id_color, status) values (?, ?, ?, 0)"),
              {i, 1 + i % 5000, 1 + i % 300});
    tx.commit();
  }
  int length = 0;
  const double publication = Seconds([&] {
    length = int(vls::sync::BuildPublication(db, {1.5, 0.5, QString()}).text.size());
  });
  PrintFigure(b + "_publication", publication * 1000, "ms", 0, std::to_string(length) + " characters");

  RunApplyPictures(db, b);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  {
    QByteArray big;
    const QByteArray clients = ClientReply(10000);
    while (big.size() < 100 * 1024 * 1024) big += clients;
    const double s = Seconds([&] {
      // The reply checked, then every record's fields split, as a download reads them.
      const vls::sync::DataReply parsed = vls::sync::ReadDataReply(big, kCheck);
      qsizetype fields = 0;
      for (const vls::sync::ReplyRecord& r : parsed.records) fields += r.fields.size();
      if (fields == 0) std::fprintf(stderr, "nothing parsed\n");
    });
    PrintFigure("parser", big.size() / s / 1e6, "MB/s", 0);
  }
  return vls::bench::RunOnBackends(QStringLiteral("vls_bench_sync"),
                                   [](Database& db, const char* backend) { Run(db, backend); });
}
