// The analytical reports over a large order database (100,000 orders, 5,000
// clients, 400,000 positions, 3,000 batches, 500 articles, 200 texture–colour
// links): the data pass of each report with every status ticked and no period
// (the period reports: the year 2023; the dealer, material, components and
// texture summary reports also over the orders of 2023: "... for a year"), on
// SQLite and, when a PostgreSQL server is named by VLS_PG_HOST and friends, on
// PostgreSQL; and a block of 20,000 rows written into a workbook. Prints each
// time and statement count, beside the report's statements run bare in the
// same run (`_raw`, `_ratio`), each the median of three runs taken by turns,
// the memory each took (a data pass hands its block rows on, as the program
// hands them to the workbook, and drops them: the report's own memory) and
// the process's peak (the reports run one after
// another, each on the program's memory as the ones before left it), and for
// the components report how long its bar stood still at most. The
// specification report is measured as the user gets it: streamed into its
// workbook, for the year 2023 and for the whole history. Before the reports,
// on the main connection opened as at the program's start: the report dialog
// opening (its lists read, goal 300 ms) and the memory before and after it;
// after them, the memory the process keeps (goal: within 100 MB of the start).
// VLS_BENCH_ORDERS sets the number of orders, the rest in proportion; an
// argument divides the scale (bench_reports 10: a tenth); VLS_BENCH_REPORTS_DB
// names a file to keep the SQLite database in (one that exists is measured
// again as an earlier run left it, with the same scale);
// VLS_BENCH_REPORTS_ONLY runs only the reports whose name holds it (the
// specifications: "specifications of a year", "... of the whole history");
// VLS_BENCH_REPORTS_PGDB names a PostgreSQL database on the server to keep
// (filled when it holds no orders, measured as it is otherwise), and
// VLS_BENCH_REPORTS_BACKEND=postgres (or sqlite) measures one backend alone.

#include "bench/support/figures.h"
#include "bench/support/rawstatements.h"
#include "catalog/datacatalog.h"
#include "documents/reports/reportoutput.h"
#include "documents/reports/reports.h"
#include "documents/reports/ui/otchform.h"
#include "documents/templates/shippedtemplates.h"
#include "platform/database.h"
#include "platform/freedmemory.h"
#include "platform/schema/schemabuilder.h"
#include "platform/transaction.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <cstdlib>
#include <vector>

using namespace vls::documents;
using namespace vls::documents::reports;

namespace {

// The benches time the reading and writing, not the texts; the bar's moves
// are watched: how long it stood still at most, from the start to its first
// move, between two moves or from its last move to the end (Finish).
struct UnnamedTexts final : vls::documents::reports::ReportRun {
  UnnamedTexts() { clock.start(); }
  QString text(vls::TextId) const override { return QStringLiteral("t"); }
  void progress(int percent) const override {
    if (percent == shown) return;
    shown = percent;
    Moved();
  }
  // The longest stand of the bar, in milliseconds, once the report ended.
  double Finish() const {
    Moved();
    return longestStillMs;
  }

 private:
  void Moved() const {
    const double now = double(clock.nsecsElapsed()) / 1e6;
    longestStillMs = std::max(longestStillMs, now - lastMoveMs);
    lastMoveMs = now;
  }
  QElapsedTimer clock;
  mutable int shown = -1;
  mutable double lastMoveMs = 0, longestStillMs = 0;
};

// The block rows of a data pass, handed on as the program hands them to its
// workbook and let go: the pass's memory is the report's own, and the
// workbook's comes with "into the workbook".
struct DroppedRows final : vls::documents::reports::ReportRowSink {
  void take(ReportSheet&, QVariantList&&) override {}
};

// Runs of each data pass and of its bare statements.
constexpr int kRounds = 3;

// Harpoon and component articles (status 5), half of each.
constexpr int kArticles = 500;

struct Scale {
  int orders = 100000, clients = 5000, positions = 400000, batches = 3000, textures = 40, colours = 30;
};

// Inserts rows `count` at a time as one multi-row statement.
void InsertRows(vls::Database& db, const QString& head, int columns, int rows,
                const std::function<QVariantList(int)>& row) {
  const int chunk = std::max(1, 900 / columns);
  QString one = QStringLiteral("(") + QStringLiteral("?,").repeated(columns);
  one.chop(1);
  one += u')';
  for (int first = 0; first < rows; first += chunk) {
    const int n = std::min(chunk, rows - first);
    QStringList values;
    QVariantList params;
    for (int i = 0; i < n; ++i) {
      values << one;
      params << row(first + i);
    }
    db.exec(head + values.join(u','), params);
  }
}

// The textures and colours the database names, as the program reads them.
void FillCatalog(const Scale& s, CDataCatalog& catalog) {
  for (int i = 1; i <= s.textures; ++i)
    catalog.AddFactura(i, i, 0, 150.0 + 10 * ((i - 1) % 30), 0, 0, 0, 0, QStringLiteral("Texture %1").arg(i));
  for (int i = 1; i <= s.colours; ++i) catalog.AddColor(i, i, 0, 0, QStringLiteral("Colour %1").arg(i));
}

void Fill(vls::Database& db, const Scale& s, CDataCatalog& catalog) {
  vls::schema::CreateMissing(db);
  QRandomGenerator rng(11);
  vls::Transaction tx(db);
  InsertRows(db, "insert into client(id_server,nik,status) values", 3, s.clients, [](int i) {
    return QVariantList{i + 1, QStringLiteral("D%1").arg(i + 1), 0};
  });
  // Two invoices and two payments a client, a seventh of them before 2023:
  // the payments report's opening balances and its movements of the year.
  InsertRows(db, "insert into schetdata(numschet,schetdate,allprice,status,id_client) values", 5, 2 * s.clients,
             [](int i) {
               return QVariantList{QString::number(i + 1), 44867.0 + (i * 37) % 425, 1000.0 + i % 500, 0, 1 + i / 2};
             });
  InsertRows(db, "insert into opldata(id_client,opldate,allprice,formopl,status,prim,prim2,typeopl) values", 8,
             2 * s.clients, [](int i) {
               return QVariantList{1 + i / 2,
                                   44867.0 + (i * 53) % 425,
                                   800.0 + i % 300,
                                   QStringLiteral("1"),
                                   0,
                                   QStringLiteral("Payment %1").arg(i + 1),
                                   QString(),
                                   1};
             });
  InsertRows(db, "insert into faktura(id_server,name,sfakt,status) values", 4, s.textures, [](int i) {
    return QVariantList{i + 1, QStringLiteral("Texture %1").arg(i + 1), 150.0 + 10 * (i % 30), 0};
  });
  InsertRows(db, "insert into mcolor(id_server,name,status) values", 3, s.colours, [](int i) {
    return QVariantList{i + 1, QStringLiteral("Colour %1").arg(i + 1), 0};
  });
  InsertRows(db, "insert into faktwc(id_faktura,id_color,status) values", 3, s.textures * 5, [&](int i) {
    return QVariantList{1 + i / 5, 1 + (i * 7) % s.colours, 0};
  });
  FillCatalog(s, catalog);
  for (int k = 1; k <= 5; ++k) db.exec("insert into statuszak(id_statzak,statuszak) values(?,'s')", {k});
  InsertRows(db,
             "insert into components(id_comp,typecomp,status,namecomp,edizmer,id_faktura,id_color,id_compname,sprice2,"
             "sprice3,LAll,Lrezerv,Lbrak,datepost,id_sclad) values",
             15, s.batches + kArticles, [&](int i) {
               // 500 articles (status 5), then the batches, received through 2023 into two stores.
               if (i < kArticles)
                 return QVariantList{
                     100000 + i, 2 + i % 2, 5, QStringLiteral("Article %1").arg(i), "m", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
               const int kind = 1 + i % 3;
               const int article = kind == 1 ? 0 : 100000 + (i % (kArticles / 2)) * 2 + (kind - 2);
               return QVariantList{i,
                                   kind,
                                   i % 7 == 0 ? 2 : 0,
                                   QString(),
                                   QString(),
                                   1 + i % s.textures,
                                   1 + (i * 7) % s.colours,
                                   article,
                                   10.0 + i % 50,
                                   5.0,
                                   100.0,
                                   2.0,
                                   1.0,
                                   44927.0 + i % 365,
                                   1 + i % 2};
             });
  InsertRows(db,
             "insert into zakaz(id_zakaz,id_server,id_client,nik,numzaks,dvers,nsatzak,status,id_faktura,id_color,sopl,"
             "susad,splen,splenm,zakdate,fmultfakt,lprezerv,lisp,allprice,dang,stateopl,partm) values",
             22, s.orders, [&](int i) {
               const int client = 1 + int(rng.bounded(s.clients));
               const double area = 5 + rng.bounded(300) / 10.0;
               return QVariantList{i + 1,
                                   i + 1,
                                   client,
                                   QStringLiteral("D%1").arg(client),
                                   QString::number(i + 1),
                                   QString(),
                                   1 + i % 5,
                                   0,
                                   1 + i % s.textures,
                                   1 + i % s.colours,
                                   area,
                                   area * 0.9,
                                   area * 1.1,
                                   area * 1.2,
                                   45000 + i % 1000,
                                   0,
                                   100.0,
                                   50.0,
                                   2000.0,
                                   4 + i % 6,
                                   i % 3,
                                   0};
             });
  InsertRows(db,
             "insert into speccomp(id_zakaz,typecomp,id_spec,id_compnm,id_fakt,id_col,id_comp,lprezerv,lrezerv,"
             "lspisan,sprice,sopl,status,datespis,id_sclad) values",
             15, s.positions, [&](int i) {
               const int order = 1 + i / 4;
               const int kind = i % 4 == 0 ? 1 : i % 4 == 1 ? 2 : i % 4 == 2 ? 3 : 9;
               const int article = 100000 + int(rng.bounded(kArticles));
               return QVariantList{order,
                                   kind,
                                   i % 4,
                                   kind == 1 ? 0 : article,
                                   kind == 1 ? 1 + order % s.textures : 0,
                                   kind == 1 ? 1 + order % s.colours : 0,
                                   kind == 9 ? 0 : kArticles + int(rng.bounded(s.batches)),
                                   2.0,
                                   1.0,
                                   1.0,
                                   100.0,
                                   kind == 1 ? 10.0 : 0.0,
                                   0,
                                   44927.0 + i % 365 + (i % 24) / 24.0,
                                   1 + i % 2};
             });
  tx.commit();
}

// A report as the user gets it: its rows written into the workbook as it
// makes them, the file saved whole; beside its statements bare (recorded
// from the same run), and the memory it took above what the process held
// before it. The median of three runs.
void ReportWrittenAsMade(vls::Database& db, const CDataCatalog& catalog, const std::string& name, ReportKind kind,
                         const ReportFilter& filter) {
  DocumentServices services;
  services.shippedTemplates = ShippedTemplatesFolder();
  QTemporaryDir out;
  const ReportDefinition& d = Definition(kind);
  auto once = [&] {
    ReportWriter writer(0, services, out.path());
    const UnnamedTexts run;
    ReportContext context{db, catalog, run};
    context.rows = writer.Rows();
    const ReportSheet sheet = RunReadOnly(context, [&](ReportContext& c) { return d.run(filter, c); });
    const QString path = writer.Save(sheet);
    const qint64 size = QFileInfo(path).size();
    QFile::remove(path);
    return std::pair{sheet.BlockSize(), size};
  };
  qsizetype rows = 0;
  const QList<vls::bench::RecordedStatement> statements =
      vls::bench::RecordStatements(db, [&] { rows = once().first; });
  std::vector<double> passes, bare;
  long peak = 0, before = 0, hwm = 0;
  qint64 bytes = 0;
  for (int round = 0; round < kRounds; ++round) {
    vls::bench::ResetPeakResident();
    before = vls::bench::ResidentKb();
    QElapsedTimer timer;
    timer.start();
    bytes = once().second;
    passes.push_back(double(timer.nsecsElapsed()) / 1e6);
    const long roundPeak = vls::bench::PeakResidentKb();
    hwm = std::max(hwm, roundPeak);
    peak = std::max(peak, roundPeak - before);
    bare.push_back(vls::bench::RunBare(db, statements));
  }
  vls::bench::PrintWithRaw(name + " into the workbook", vls::bench::Median(passes), vls::bench::Median(bare),
                           std::to_string(rows) + " rows, " + std::to_string(bytes / (1024 * 1024)) + " MB file");
  vls::bench::PrintFigure(name + " into the workbook, peak memory above the start", double(peak) / 1024.0, "MB", 0,
                          std::to_string(before / 1024) + " MB held before");
  vls::bench::PrintFigure(name + " into the workbook, process peak resident size (VmHWM)", double(hwm) / 1024.0, "MB",
                          0);
}

// The report dialog as a report command opens it on the program's own
// connection, the first time after the start and then again: its lists
// read and the dialog shown, beside its statements run bare, with the
// memory the process holds before and after the first opening.
void ReportDialogOpening(vls::Database& db, const char* backend) {
  vls::documents::reports::ui::TOtchForm dialog;
  const TextOf text = [](vls::TextId) { return QStringLiteral("t"); };
  const auto open = [&] {
    dialog.Prepare(db, text, true);
    dialog.show();
    QCoreApplication::processEvents();
    dialog.hide();
  };
  vls::ReturnFreedMemory();
  const long before = vls::bench::ResidentKb();
  QElapsedTimer first;
  first.start();
  const QList<vls::bench::RecordedStatement> statements = vls::bench::RecordStatements(db, open);
  const double firstMs = double(first.nsecsElapsed()) / 1e6;
  vls::ReturnFreedMemory();
  const long after = vls::bench::ResidentKb();
  std::vector<double> again, bare;
  for (int round = 0; round < kRounds; ++round) {
    QElapsedTimer t;
    t.start();
    open();
    again.push_back(double(t.nsecsElapsed()) / 1e6);
    bare.push_back(vls::bench::RunBare(db, statements));
  }
  const std::string name = std::string(backend) + " report dialog opens";
  vls::bench::PrintFigure(name + " the first time", firstMs, "ms", 1,
                          std::to_string(dialog.ComboBox->count()) + " companies listed; goal 300 ms");
  vls::bench::PrintWithRaw(name + " again", vls::bench::Median(again), vls::bench::Median(bare),
                           std::to_string(statements.size()) + " statements");
  vls::bench::PrintFigure(name + ", resident before", double(before) / 1024.0, "MB", 0);
  vls::bench::PrintFigure(name + ", resident after the first opening", double(after) / 1024.0, "MB", 0);
}

void RunAll(vls::Database& db, const CDataCatalog& catalog, const char* backend) {
  ReportFilter filter;
  filter.companyItemText = QStringLiteral("all");
  // The period reports read a year; the others take every status and no period.
  ReportFilter year = filter;
  year.period = true;
  year.begin = QDate(2023, 1, 1);
  year.end = QDate(2023, 12, 31);
  const struct {
    ReportKind kind;
    const char* name;
  } reports[] = {{ReportKind::OrdersSpec, "specifications"},
                 {ReportKind::MaterialOrders, "materials from orders"},
                 {ReportKind::OrdersDealers, "dealers' ceilings"},
                 {ReportKind::Textures, "texture summary"},
                 {ReportKind::TexturesDealer, "textures by dealer"},
                 {ReportKind::Components, "components"},
                 {ReportKind::Salary, "salary"},
                 {ReportKind::DailyPay, "daily pay"},
                 {ReportKind::Sales, "sales"},
                 {ReportKind::Remnants, "remnants"},
                 {ReportKind::WriteOffErrors, "write-off errors"},
                 {ReportKind::Shipments, "shipments"},
                 {ReportKind::Payments, "payments"},
                 {ReportKind::PurchaseSale, "purchase and sale"},
                 {ReportKind::PurchaseSaleNew, "purchase and sale, new form"},
                 {ReportKind::MaterialsPeriod, "materials for a period"}};
  // VLS_BENCH_REPORTS_ONLY runs only the reports whose name holds it.
  const QString only = qEnvironmentVariable("VLS_BENCH_REPORTS_ONLY");
  // The dealer and material reports over every order and, as an office
  // takes them, over a year of order dates.
  struct Run {
    ReportKind kind;
    std::string name;
    const ReportFilter* filter = nullptr;
  };
  std::vector<Run> runs;
  for (const auto& r : reports) {
    const bool period = Definition(r.kind).ask == ReportDefinition::Ask::Period;
    runs.push_back({r.kind, r.name, period ? &year : &filter});
    if (r.kind == ReportKind::OrdersDealers || r.kind == ReportKind::MaterialOrders ||
        r.kind == ReportKind::Components || r.kind == ReportKind::Textures)
      runs.push_back({r.kind, std::string(r.name) + " for a year", &year});
  }
  for (const Run& r : runs) {
    if (r.kind == ReportKind::OrdersSpec) {
      // The specifications as the user gets them, streamed into the workbook
      // (held whole, a million orders' rows take gigabytes), over the year and
      // over the whole history (the dialog's defaults), each run when its
      // own name holds the choice.
      for (const auto& [name, over] :
           {std::pair{"specifications of a year", &year}, std::pair{"specifications of the whole history", &filter}})
        if (QString::fromLatin1(name).contains(only))
          ReportWrittenAsMade(db, catalog, std::string(backend) + " " + name, ReportKind::OrdersSpec, *over);
      continue;
    }
    if (!QString::fromStdString(r.name).contains(only)) continue;
    const UnnamedTexts run;
    DroppedRows droppedFirst;
    ReportContext context{db, catalog, run};
    context.rows = &droppedFirst;
    const ReportDefinition& d = Definition(r.kind);
    const ReportFilter& f = *r.filter;
    ReportSheet sheet;
    const QList<vls::bench::RecordedStatement> statements = vls::bench::RecordStatements(
        db, [&] { sheet = RunReadOnly(context, [&](ReportContext& c) { return d.run(f, c); }); });
    // The program again, unobserved, after its statements warmed the caches,
    // by turns with its bare statements, the median of each: one run of
    // either moves by a third with the machine's load. Each run's sheet is
    // let go before the next: handing its memory back is no part of the
    // report (a user's report starts with none).
    std::vector<double> passes, bare, still;
    long peak = 0, hwm = 0;
    for (int round = 0; round < kRounds; ++round) {
      sheet = ReportSheet();
      vls::bench::ResetPeakResident();
      const long before = vls::bench::ResidentKb();
      const UnnamedTexts watched;
      DroppedRows dropped;
      ReportContext watchedContext{db, catalog, watched};
      watchedContext.rows = &dropped;
      QElapsedTimer timer;
      timer.start();
      sheet = RunReadOnly(watchedContext, [&](ReportContext& c) { return d.run(f, c); });
      passes.push_back(double(timer.nsecsElapsed()) / 1e6);
      still.push_back(watched.Finish());
      const long roundPeak = vls::bench::PeakResidentKb();
      hwm = std::max(hwm, roundPeak);
      peak = std::max(peak, roundPeak - before);
      bare.push_back(vls::bench::RunBare(db, statements));
    }
    const double ms = vls::bench::Median(passes), raw = vls::bench::Median(bare);
    const std::string note = std::to_string(statements.size()) + " statements, " + std::to_string(sheet.BlockSize()) +
                             " rows, " + std::to_string(sheet.cells.size()) + " cells";
    vls::bench::PrintWithRaw(std::string(backend) + " " + r.name + " data pass", ms, raw, note);
    vls::bench::PrintFigure(std::string(backend) + " " + r.name + " data pass, peak memory above the start",
                            double(peak) / 1024.0, "MB", 0);
    vls::bench::PrintFigure(std::string(backend) + " " + r.name + " data pass, process peak resident size (VmHWM)",
                            double(hwm) / 1024.0, "MB", 0);
    if (r.kind == ReportKind::Components)
      vls::bench::PrintFigure(std::string(backend) + " " + r.name + " data pass, longest the bar stood still",
                              vls::bench::Median(still), "ms", 1);
    // As the user gets them, the rows streamed into the workbook: the year's
    // dealer and material reports, and the components and salary reports.
    if ((r.filter == &year && (r.kind == ReportKind::OrdersDealers || r.kind == ReportKind::MaterialOrders)) ||
        r.kind == ReportKind::Components || r.kind == ReportKind::Salary) {
      sheet = ReportSheet();  // the held run's rows are no part of it
      ReportWrittenAsMade(db, catalog, std::string(backend) + " " + r.name, r.kind, *r.filter);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The report dialog is measured offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Scale s;
  // VLS_BENCH_ORDERS sets the number of orders; the clients, positions and
  // batches follow in the same proportion.
  if (const int orders = vls::bench::OrdersToGenerate(s.orders); orders != s.orders) {
    const double k = double(orders) / s.orders;
    s.orders = orders;
    s.clients = std::max(10, int(s.clients * k));
    s.positions = int(s.positions * k);
    s.batches = std::max(10, int(s.batches * k));
  }
  if (argc > 1) {
    const int d = std::max(1, std::atoi(argv[1]));
    s.orders /= d;
    s.clients /= d;
    s.positions /= d;
    s.batches = std::max(10, s.batches / d);
  }
  QTemporaryDir dir;
  CDataCatalog catalog;
  const QString backend = qEnvironmentVariable("VLS_BENCH_REPORTS_BACKEND");
  if (backend.isEmpty() || backend == QLatin1StringView("sqlite")) {
    vls::Database db(QStringLiteral("bench_reports"));
    // VLS_BENCH_REPORTS_DB keeps the filled SQLite file for a look at its plans.
    const QString file = qEnvironmentVariableIsSet("VLS_BENCH_REPORTS_DB")
                             ? qEnvironmentVariable("VLS_BENCH_REPORTS_DB")
                             : QDir(dir.path()).filePath("bench.db");
    // A kept file filled by an earlier run is measured again as it is (a
    // million orders take long to generate), its schema made whole first.
    const bool kept = QFileInfo::exists(file);
    if (!db.openSqlite(file)) return 1;
    QElapsedTimer fill;
    fill.start();
    if (kept) {
      vls::schema::CreateMissing(db);
      FillCatalog(s, catalog);
      vls::bench::PrintFigure("sqlite schema check of the kept file", double(fill.elapsed()), "ms", 0);
    } else {
      Fill(db, s, catalog);
      vls::bench::PrintFigure("sqlite fill", double(fill.elapsed()), "ms", 0);
    }
    // Opened again as the program opens its file at the start, the report
    // dialog opened on it first, as a user opens a report.
    db.close();
    if (!db.openSqlite(file)) return 1;
    const long start = vls::bench::ResidentKb();
    ReportDialogOpening(db, "sqlite");
    // The program runs a report on a worker's connection of its own, opened
    // the way every further connection is, beside its main one.
    vls::FurtherConnectionTarget target(db);
    QString why;
    std::unique_ptr<vls::Database> worker = target.open(QStringLiteral("bench_reports_worker"), &why);
    if (!worker) {
      std::fprintf(stderr, "the worker connection does not open: %s\n", qPrintable(why));
      return 1;
    }
    RunAll(*worker, catalog, "sqlite");
    // The program closes a report's own connection when the report ends.
    worker.reset();
    vls::ReturnFreedMemory();
    vls::bench::PrintFigure("sqlite resident after every report above the start",
                            double(vls::bench::ResidentKb() - start) / 1024.0, "MB", 0,
                            std::to_string(start / 1024) + " MB at the start; goal 100 MB");
  }
  if ((backend.isEmpty() || backend == QLatin1StringView("postgres")) && qEnvironmentVariableIsSet("VLS_PG_HOST") &&
      qEnvironmentVariableIsSet("VLS_PG_DB")) {
    vls::PgConnectParams p;
    p.host = qEnvironmentVariable("VLS_PG_HOST");
    p.port = qEnvironmentVariableIntValue("VLS_PG_PORT");
    p.database = qEnvironmentVariable("VLS_PG_DB");
    p.user = qEnvironmentVariable("VLS_PG_USER");
    p.password = qEnvironmentVariable("VLS_PG_PASSWORD");
    // A database of its own on the server, dropped at the end unless it is
    // one to keep (its name the developer's own, never outside input).
    vls::Database admin(QStringLiteral("bench_reports_admin"));
    const QString keptName = qEnvironmentVariable("VLS_BENCH_REPORTS_PGDB").toLower();
    const bool keep = !keptName.isEmpty();
    const QString name = keep ? keptName : QStringLiteral("bench_reports_%1").arg(QCoreApplication::applicationPid());
    if (admin.openPostgres(p)) {
      if (!keep || !admin.scalar(QStringLiteral("select 1 from pg_database where datname=?"), {name}).isValid())
        admin.exec(QStringLiteral("create database ") + vls::SqlDialect::identifier(name));
      vls::PgConnectParams own = p;
      own.database = name;
      {
        vls::Database db(QStringLiteral("bench_reports_pg"));
        if (db.openPostgres(own)) {
          CDataCatalog pgCatalog;
          const bool filled = keep && db.tableExists(QStringLiteral("zakaz")) &&
                              db.scalar(QStringLiteral("select count(*) from zakaz")).toLongLong() > 0;
          QElapsedTimer fill;
          fill.start();
          if (filled) {
            vls::schema::CreateMissing(db);
            FillCatalog(s, pgCatalog);
            vls::bench::PrintFigure("postgres schema check of the kept database", double(fill.elapsed()), "ms", 0);
          } else {
            Fill(db, s, pgCatalog);
            vls::bench::PrintFigure("postgres fill", double(fill.elapsed()), "ms", 0);
          }
          // As the server's autovacuum would after a load of this size.
          db.exec(QStringLiteral("analyze"));
          // Connected again as the program connects at its start.
          db.close();
          if (!db.openPostgres(own)) {
            std::fprintf(stderr, "%s\n", qPrintable(db.errorText()));
            return 1;
          }
          const long start = vls::bench::ResidentKb();
          ReportDialogOpening(db, "postgres");
          RunAll(db, pgCatalog, "postgres");
          vls::ReturnFreedMemory();
          vls::bench::PrintFigure("postgres resident after every report above the start",
                                  double(vls::bench::ResidentKb() - start) / 1024.0, "MB", 0,
                                  std::to_string(start / 1024) + " MB at the start; goal 100 MB");
        } else {
          std::fprintf(stderr, "%s\n", qPrintable(db.errorText()));
        }
      }
      if (!keep) admin.exec(QStringLiteral("drop database ") + name);
    } else {
      std::fprintf(stderr, "%s\n", qPrintable(admin.errorText()));
    }
  }

  // A block of 20,000 rows of 16 cells into a workbook.
  ReportSheet sheet = NewSheet(ReportKind::OrdersDealers);
  for (int r = 0; r < 20000; ++r) {
    QVariantList row;
    for (int c = 0; c < 16; ++c) row << (c % 2 ? QVariant(r * 1.5 + c) : QVariant(QStringLiteral("text %1").arg(r)));
    sheet.block << row;
  }
  DocumentServices services;
  services.shippedTemplates = ShippedTemplatesFolder();
  QElapsedTimer timer;
  timer.start();
  WriteReport(sheet, 0, services, dir.path());
  vls::bench::PrintFigure("20,000-row block into the workbook", double(timer.nsecsElapsed()) / 1e6, "ms", 1);
  return 0;
}
