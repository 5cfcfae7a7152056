// Speed of the 1C exchange export on a large database: 100,000 generated
// orders over about eight years (one in twenty clients), 400,000 positions
// and 3,000 stock batches, on a temporary SQLite file and, when VLS_PG_HOST
// and friends name a server (scripts/pg start), on a scratch PostgreSQL
// database. The export's period is five weeks, which hold about 1.1 % of
// the orders at any size (11,100 of a million), as in an office's history.
//
// Figures: each file's time and statement count (compl, compin, compout,
// zakaz), then the whole run with the files written (`exchange_total`), its
// memory above the start and the process's peak resident size. Targets: the
// four files within 3 s and a process peak within 300 MB on either backend.
// Each file and the whole run come with `_raw`, their statements run bare in
// the same run, and `_ratio`, program / raw.
//
// The per-order 1C export on the same database: `order_xml` (OrderToXml of
// one order among them, median of 21, target under 20 ms on SQLite), and
// one order exported with its JPEG pages (`order_1c_jpeg`, under 1.5 s) and
// with its PDF pages (`order_1c_pdf`, under 3 s), each page painted with a
// sheet's worth of lines and text.
//
// Usage: bench_exports [order count] (else VLS_BENCH_ORDERS, else 100,000);
// VLS_BENCH_EXPORTS_DB and VLS_BENCH_EXPORTS_PGDB keep the databases (below).

#include "app/upgrade/startupupgrade.h"
#include "bench/support/benchdatabases.h"
#include "bench/support/figures.h"
#include "bench/support/rawstatements.h"
#include "catalog/datacatalog.h"
#include "files/accounting/exchangefiles.h"
#include "files/accounting/orderexport.h"
#include "files/accounting/orderxml.h"
#include "platform/canvas.h"
#include "print/sheetpainters.h"
#include "platform/database.h"
#include "platform/rowset.h"
#include "platform/transaction.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>
#include <memory>

using namespace vls;
using namespace vls::files::accounting;

namespace {

constexpr int kBatches = 3000;
constexpr int kTextures = 30;
constexpr int kColours = 20;
constexpr double kPeriodStart = 45000;  // day number of the period's first day
constexpr int kPeriodDays = 35;         // five weeks
// The orders' dates spread evenly over this many days, the period among
// them; nine orders in ten go into production three days after they are
// taken, so the period holds 35 * 0.9 / 2840 = 1.1 % of the orders.
constexpr int kHistoryDays = 2840;
constexpr int kHistoryBefore = 2000;  // days of history before the period
const QDate kFirst = QDate(1899, 12, 30).addDays(45000);
const QDate kLast = kFirst.addDays(kPeriodDays - 1);

// One client in twenty orders a month: 50,000 clients at a million orders.
int ClientsFor(int orders) { return std::max(2000, orders / 20); }

void Fill(Database& db, int orders) {
  const int clients = ClientsFor(orders);
  const QString numbers = db.dialect().isPostgres()
                              ? QStringLiteral("select n from generate_series(1, %1) as g(n)")
                              : QStringLiteral(
                                    "with recursive g(n) as (select 1 union all select n+1 from g "
                                    "where n < %1) select n from g");
  Transaction tx(db);
  db.exec(
      QStringLiteral("insert into faktura(id_server,name,sfakt,status) select n, 'Texture ' || n, 320, 0 from (%1) s")
          .arg(numbers.arg(kTextures)));
  db.exec(QStringLiteral("insert into mcolor(id_server,name,status) select n, 'Colour ' || n, 0 from (%1) s")
              .arg(numbers.arg(kColours)));
  db.exec(QStringLiteral("insert into client(id_server,nik,name,company,codinn,status,typeclient) "
                         "select n, 'Nik' || n, 'Client ' || n, 'Company ' || n, '77' || n, 0, 0 from (%1) s")
              .arg(numbers.arg(clients)));
  // Articles 1..200 (components and harpoon), works 201..230, markups 231..240.
  db.exec(QStringLiteral("insert into components(id_comp,typecomp,status,namecomp,edizmer,LAll) "
                         "select n, 2 + n % 2, 5, 'Article ' || n, 'pc', n from (%1) s")
              .arg(numbers.arg(200)));
  db.exec(QStringLiteral("insert into components(id_comp,typecomp,status,namecomp,edizmer) "
                         "select 200 + n, 4, 0, 'Work ' || n, 'pc' from (%1) s")
              .arg(numbers.arg(30)));
  db.exec(QStringLiteral("insert into components(id_comp,typecomp,status,namecomp,sprice4) "
                         "select 230 + n, 5, 0, 'Markup ' || n, 10 from (%1) s")
              .arg(numbers.arg(10)));
  // Batches: film rolls and component batches, a third of them in the period.
  db.exec(QStringLiteral("insert into components(id_comp,typecomp,status,id_faktura,id_color,id_compname,numord,"
                         "postav,datepost,LAll,LOst,sprice2,namecomp) "
                         "select 1000 + n, 1 + n % 3, 0, 1 + n % %2, 1 + n % %3, 1 + n % 200, 'B' || n, "
                         "(n % %5) || ' supplier', %4 - 60 + n % 90, 50, 20.5, 3.25, 'Batch ' || n from (%1) s")
              .arg(numbers.arg(kBatches))
              .arg(kTextures)
              .arg(kColours)
              .arg(kPeriodStart)
              .arg(clients));
  // Nine orders in ten are in production (taken, made three days later and
  // done half a day after), the tenth is new; the dates run evenly through
  // the history.
  db.exec(
      QStringLiteral("insert into zakaz(id_server,numzak,numzaks,id_client,nik,name,zakdate,nsatzak,status,fmultfakt,"
                     "dateproiz,dateizg,ndogovor,dvers) "
                     "select n, n, cast(n as text), 1 + n % %3, 'Nik' || (n % %3), 'Client ' || n, %2 + (n - 1) * %4, "
                     "case when n % 10 = 0 then 1 else 4 end, 0, case when n % 50 = 0 then 1 else 0 end, "
                     "case when n % 10 = 0 then null else %2 + (n - 1) * %4 + 3 end, "
                     "case when n % 10 = 0 then null else %2 + (n - 1) * %4 + 3.5 end, 'D' || n, '' from (%1) s")
          .arg(numbers.arg(orders))
          .arg(kPeriodStart - kHistoryBefore)
          .arg(clients)
          .arg(double(kHistoryDays) / orders, 0, 'g', 17));
  // Four positions per order: film, harpoon, component, work.
  const QString positions = QStringLiteral(
      "insert into speccomp(id_zakaz,typecomp,status,id_comp,id_fakt,id_col,id_compnm,Lprezerv,Lrezerv,Lisp,"
      "lspisan,sopl,sprice) select id_zakaz, %1, 0, %2, 1 + id_zakaz % %3, 1 + id_zakaz % %4, %5, 2.5, 0, 1, "
      "1.25, 12.5, 10.03 from zakaz");
  db.exec(positions.arg(1).arg(QStringLiteral("1000 + id_zakaz % 3000")).arg(kTextures).arg(kColours).arg(0));
  db.exec(positions.arg(2).arg(QStringLiteral("1001")).arg(kTextures).arg(kColours).arg(QStringLiteral("2")));
  db.exec(positions.arg(3)
              .arg(QStringLiteral("1002"))
              .arg(kTextures)
              .arg(kColours)
              .arg(QStringLiteral("1 + 2 * (id_zakaz % 100)")));
  db.exec(positions.arg(4).arg(QStringLiteral("201 + id_zakaz % 30")).arg(kTextures).arg(kColours).arg(0));
  tx.commit();
  db.exec(db.dialect().isPostgres() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
}

CDataCatalog Catalogue() {
  CDataCatalog catalog;
  for (int i = 1; i <= kTextures; ++i)
    catalog.AddFactura(i, i, 0, 320, 7, 0, 0, 0, QStringLiteral("Texture %1").arg(i));
  for (int i = 1; i <= kColours; ++i) catalog.AddColor(i, i, 0, 0, QStringLiteral("Colour %1").arg(i));
  return catalog;
}

double TimeMs(const std::function<void()>& work) {
  QElapsedTimer t;
  t.start();
  work();
  return double(t.nsecsElapsed()) / 1e6;
}

void Run(Database& db, const char* backend, int orders) {
  const StartupUpgradeResult up = RunStartupUpgrade(db, {});
  if (!up.ok) {
    std::fprintf(stderr, "%s: upgrade failed: %s\n", backend, qPrintable(up.errorText));
    return;
  }
  const std::string b(backend);
  // A kept database that holds orders is measured as it is, with the same
  // order count (a million take minutes to generate).
  if (const qint64 kept = db.scalar(QStringLiteral("select count(*) from zakaz")).toLongLong(); kept > 0) {
    db.exec(db.dialect().isPostgres() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
    vls::bench::PrintFigure(b + "_kept_database", double(kept), "orders", 0, "none generated");
  } else {
    const double fill = TimeMs([&] { Fill(db, orders); });
    vls::bench::PrintFigure(b + "_generate_" + std::to_string(orders) + "_orders", fill / 1000, "s");
  }

  const CDataCatalog catalog = Catalogue();
  const ExchangePeriod period{kFirst, kLast};
  const QDate today = kLast;
  const struct {
    const char* name;
    std::function<AccountingLines(ExchangeStats*)> write;
  } files[] = {
      {"compl", [&](ExchangeStats* s) { return StockBalancesFile(db, catalog, today, s); }},
      {"compin", [&](ExchangeStats* s) { return IncomingBatchesFile(db, catalog, period, {}, s); }},
      {"compout", [&](ExchangeStats* s) { return WriteOffsFile(db, catalog, period, {}, s); }},
      {"zakaz", [&](ExchangeStats* s) { return OrdersFile(db, catalog, period, {}, s); }},
  };
  for (const auto& f : files) {
    ExchangeStats stats;
    qsizetype lines = 0;
    const double ms = TimeMs([&] { lines = f.write(&stats).lineCount(); });
    const auto statements = vls::bench::RecordStatements(db, [&] { f.write(nullptr); });
    vls::bench::PrintWithRaw(b + "_" + f.name, ms, vls::bench::RunBare(db, statements),
                             std::to_string(stats.statements) + " statements, " + std::to_string(lines) + " lines");
  }
  // The whole run as the program makes it: on a worker's connection of its
  // own, opened the way every further connection is, beside the main one.
  FurtherConnectionTarget target(db);
  QString why;
  const std::unique_ptr<Database> worker = target.open(QStringLiteral("bench_exports_worker"), &why);
  if (!worker) {
    std::fprintf(stderr, "%s: the worker connection does not open: %s\n", backend, qPrintable(why));
    return;
  }
  QTemporaryDir out;
  ExchangeResult result;
  db.releaseCachedPages();
  vls::bench::ResetPeakResident();
  const long before = vls::bench::ResidentKb();
  const double total = TimeMs([&] { result = RunExchange(*worker, catalog, out.path(), period, today); });
  const long peak = vls::bench::PeakResidentKb();
  QTemporaryDir again;
  const auto statements =
      vls::bench::RecordStatements(*worker, [&] { RunExchange(*worker, catalog, again.path(), period, today); });
  vls::bench::PrintWithRaw(b + "_exchange_total", total, vls::bench::RunBare(*worker, statements),
                           result.ok() ? std::to_string(result.orders) + " orders in the period of " +
                                             std::to_string(orders) + "; goal 3000 ms"
                                       : result.error.toStdString());
  vls::bench::PrintFigure(b + "_exchange_total_peak_memory", double(peak - before) / 1024.0, "MB", 0,
                          std::to_string(before / 1024) + " MB held before");
  vls::bench::PrintFigure(b + "_exchange_total_process_peak", double(peak) / 1024.0, "MB", 0, "goal 300 MB");

  // The order XML of one order found by its server id.
  OrderXmlOptions xml;
  std::vector<double> times;
  for (int i = 0; i < 21; ++i) times.push_back(TimeMs([&] { OrderToXml(db, orders / 2 + i, xml, true); }));
  vls::bench::PrintFigure(b + "_order_xml", vls::bench::Median(times), "ms", 2);

  // One order with its pages: every page carries a sheet's worth of drawing.
  print::SheetPainterRegistry painters;
  for (print::SheetKind kind : {print::SheetKind::Fax, print::SheetKind::Picture, print::SheetKind::WorkingDrawing,
                                print::SheetKind::Panels, print::SheetKind::Coordinates})
    painters.Register(kind, [](print::SheetPage& page) {
      Canvas& c = *page.canvas;
      const print::SheetGeometry& g = page.geometry;
      for (int i = 0; i < 60; ++i) {
        c.MoveTo(g.MapX(1), g.MapY(2 + i * 0.4));
        c.LineTo(g.MapX(20), g.MapY(2 + i * 0.4));
        c.TextOut(g.MapX(1.5), g.MapY(2.1 + i * 0.4), QStringLiteral("Line %1 of the sheet").arg(i));
      }
    });
  const qint64 id =
      variantToInt64(db.scalar(QStringLiteral("select id_zakaz from zakaz where id_server=?"), {orders / 2}));
  db.exec(QStringLiteral("update zakaz set id_faktura=1, steps=32 where id_zakaz=?"), {id});
  OrderExportView view;
  view.painters = &painters;
  view.coordinatePages = 2;
  for (const auto& [name, jpg] : {std::pair("order_1c_jpeg", 1), std::pair("order_1c_pdf", 0)}) {
    OrderExportSettings settings;
    settings.export_jpg = jpg;
    QTemporaryDir folder;
    OrderExportResult one;
    const double ms = TimeMs(
        [&] { one = ExportOrderFor1C(db, catalog, id, folder.path(), QStringLiteral("order"), settings, view); });
    vls::bench::PrintFigure(b + "_" + name, ms / 1000, "s", 2,
                            std::to_string(one.pages.size()) + " pages" + (one.ok() ? "" : ", failed"));
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The pages are painted with fonts: a screenless platform serves.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  const int orders = std::max(100, argc > 1 ? atoi(argv[1]) : vls::bench::OrdersToGenerate(100000));
  const auto run = [orders](Database& db, const char* backend) { Run(db, backend, orders); };
  // VLS_BENCH_EXPORTS_DB names an SQLite file and VLS_BENCH_EXPORTS_PGDB a
  // database on the server to keep: filled when they hold no orders,
  // measured as they are otherwise (names the developer's own, never
  // outside input).
  const QString keptFile = qEnvironmentVariable("VLS_BENCH_EXPORTS_DB");
  const QString keptPg = qEnvironmentVariable("VLS_BENCH_EXPORTS_PGDB").toLower();
  if (keptFile.isEmpty() && keptPg.isEmpty())
    return vls::bench::RunOnBackends(QStringLiteral("vls_bench_exports"), run);
  if (!keptFile.isEmpty()) {
    Database db(QStringLiteral("bench_sqlite"));
    if (!db.openSqlite(keptFile)) {
      std::fprintf(stderr, "sqlite: %s\n", qPrintable(db.errorText()));
      return 1;
    }
    run(db, "sqlite");
  }
  if (!keptPg.isEmpty() && !qEnvironmentVariableIsEmpty("VLS_PG_HOST")) {
    PgConnectParams p;
    p.host = qEnvironmentVariable("VLS_PG_HOST");
    p.port = qEnvironmentVariableIntValue("VLS_PG_PORT");
    p.user = qEnvironmentVariable("VLS_PG_USER");
    p.database = qEnvironmentVariable("VLS_PG_DB");
    {
      Database admin(QStringLiteral("bench_admin"));
      if (!admin.openPostgres(p)) {
        std::fprintf(stderr, "postgres: %s\n", qPrintable(admin.errorText()));
        return 1;
      }
      if (!admin.scalar(QStringLiteral("select 1 from pg_database where datname=?"), {keptPg}).isValid())
        admin.exec(QStringLiteral("create database ") + SqlDialect::identifier(keptPg));
    }
    p.database = keptPg;
    Database db(QStringLiteral("bench_pg"));
    if (!db.openPostgres(p)) {
      std::fprintf(stderr, "postgres: %s\n", qPrintable(db.errorText()));
      return 1;
    }
    run(db, "postgres");
  }
  return 0;
}
