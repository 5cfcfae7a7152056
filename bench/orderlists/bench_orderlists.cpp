// Speed of the order-state lists on a large database: 100,000 generated
// orders of which 2,000 are defective, on a temporary SQLite file and, when
// VLS_PG_HOST and friends name a server (scripts/pg start), on a scratch
// PostgreSQL database.
//
// Figures, each the median of several runs:
//   open_window        the orders-state list as its window opens: the current month's totals
//                      and first rows (goal <= 1 s)
//   whole_first_rows   the same after "Сброс фильтра": the whole history's totals and first page
//   whole_by_area      the same sorted by area, which no index serves
//   whole_keys         scrolled past the first rows: the keys of the whole history, read once
//   whole_next_page    the grid's next page half way down the whole history (goal <= 100 ms)
//   period_13_months   the orders-state list over a period of 13 months: totals and first rows (goal <= 1 s)
//   filter_keystroke   a typed city narrows the orders-state list: its totals and first rows, as the
//                      window reads them (goal <= 30 ms); filter_keystroke_whole_list: every row of it
//   window_keystroke, window_13_months  the same in the real window, shown; window_keystroke_slowest:
//                      the slowest letter typed, the first ones of the city listing nearly every order
//   window_order_key_9, _99, _999  "9", "99", "999" typed into the order number in the real window
//                      over a period listing 11.5 % of the orders, each key's first rows shown (goal
//                      30 ms each); _totals: until the totals and count that follow them are shown
//   filter_contract    a typed contract number narrows the contracts list
//   filter_number      a typed part of the order number narrows the orders-state list
//   defect_list        the defect list of 30 days with its area column and totals (goal < 100 ms)
//   export_5000_rows   5,000 listed rows written into the orders template (goal < 2 s)
//   whole_export       every row of the whole history written into the orders template, once
//   window_rss_*       the real window (offscreen): the program's resident memory before it
//                      opens, after it opened, was reset to the whole history and scrolled
//                      down 2,000 rows, and after it closed (MB)
// The list figures come with `<name>_raw`, the list's statements run bare in
// the same run, and `<name>_ratio`, program / raw.
//
// Usage: bench_orderlists [order count] (else VLS_BENCH_ORDERS, else 100,000)
// VLS_BENCH_ORDERLISTS_DB names an SQLite file and VLS_BENCH_ORDERLISTS_PGDB a
// database on the VLS_PG_* server to keep: filled when they hold no order,
// measured as they are otherwise (a million orders take long to make). They
// are this benchmark's own: the orders benchmark fills its kept databases
// with other rows. VLS_BENCH_ORDERLISTS_ONLY runs only the groups it names:
// keystroke (filter_keystroke and its whole list), lists (the other list
// figures above the export), export, window.

#include "app/upgrade/startupupgrade.h"
#include "bench/support/benchdatabases.h"
#include "bench/support/figures.h"
#include "bench/support/rawstatements.h"
#include "documents/spreadsheet/documentservices.h"
#include "documents/templates/shippedtemplates.h"
#include "orders/statelistexport.h"
#include "orders/stateliststore.h"
#include "orders/ui/statelistwindow.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/freedmemory.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vls;
using namespace vls::orders;

namespace {

constexpr int kRuns = 7;
constexpr int kDefects = 2000;
const QDate kToday(2024, 6, 30);

// The lists' window on the day the bench's orders are made for.
class OnTheBenchDay final : public vls::orders::ui::StateListDesktop {
 public:
  QDate Today() const override { return kToday; }
};

void Fill(Database& db, int orders) {
  const QString numbers = db.dialect().isPostgres()
                              ? QStringLiteral("select n from generate_series(1, %1) as g(n)")
                              : QStringLiteral(
                                    "with recursive g(n) as (select 1 union all select n+1 from g "
                                    "where n < %1) select n from g");
  db.exec(QStringLiteral("insert into faktura(id_server,name,sfakt) select n, 'Фактура ' || n, 320 from (%1) s")
              .arg(numbers.arg(40)));
  db.exec(QStringLiteral("insert into mcolor(id_server,name) select n, 'Цвет ' || n from (%1) s").arg(numbers.arg(60)));
  db.exec(QStringLiteral("insert into movusers(id_man,name,status) select n, 'Менеджер ' || n, 0 from (%1) s")
              .arg(numbers.arg(12)));
  // Every orders/kDefects-th order is defective, dated within the last 60 days.
  const int every = orders / kDefects;
  const double today = toDayNumber(kToday);
  db.exec(QStringLiteral(
              "insert into zakaz(id_server,numzak,numzaks,nik,gorod,zakdate,dateproiz,datedost,nsatzak,status,"
              "fmultfakt,id_man,idmanobr,id_faktura,id_color,sopl,pform,dang,allprice,formopl,dost,prim,ndogovor,"
              "datedogovor,flbrak,brakdate,primbrak,brakman) "
              "select n, n, cast(n as text), 'Дилер' || (n % 40), 'Город ' || (n % 50), %3 - (n % 700), "
              "%3 - (n % 650), %3 - (n % 600) + 10, 1 + n % 5, case when n % 25 = 0 then 1 else 0 end, 0, "
              "1 + n % 12, 1 + n % 12, 1 + n % 40, 1 + n % 60, 10 + n % 30, 14 + n % 20, 4 + n % 6, "
              "1000 + n % 9000, 'наличные', 'монтаж', 'Потолок ' || (n % 97), 'Д-' || n, %3 - (n % 500), "
              "case when n % %2 = 7 then 1 else 0 end, case when n % %2 = 7 then %3 - (n % 60) else null end, "
              "'шов', 'Петров' from (%1) s")
              .arg(numbers.arg(orders))
              .arg(every)
              .arg(today));
  // Three film positions of every defective order and one of every tenth.
  db.exec(
      QStringLiteral("insert into speccomp(id_zakaz,lprezerv,status,typecomp) "
                     "select id_zakaz, 300, 0, 1 from zakaz where flbrak=1 or id_zakaz % 10 = 0"));
  db.exec(
      QStringLiteral("insert into speccomp(id_zakaz,lprezerv,status,typecomp) "
                     "select id_zakaz, 250, 0, 1 from zakaz where flbrak=1"));
  db.exec(
      QStringLiteral("insert into speccomp(id_zakaz,lprezerv,status,typecomp) "
                     "select id_zakaz, 99, 1, 1 from zakaz where flbrak=1"));
  db.exec(db.dialect().isPostgres() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
}

double TimeMs(const std::function<void()>& work) {
  std::vector<double> runs;
  for (int i = 0; i < kRuns; ++i) {
    QElapsedTimer t;
    t.start();
    work();
    runs.push_back(double(t.nsecsElapsed()) / 1e6);
  }
  return vls::bench::Median(runs);
}

// Whether the figures of `group` are asked for: VLS_BENCH_ORDERLISTS_ONLY
// names the groups to run, all of them when it is empty.
bool Wanted(const char* group) {
  const QString only = qEnvironmentVariable("VLS_BENCH_ORDERLISTS_ONLY");
  return only.isEmpty() || only.split(u',', Qt::SkipEmptyParts).contains(QLatin1String(group));
}

void Run(Database& db, const std::string& backend, int orders) {
  const StartupUpgradeResult up = RunStartupUpgrade(db, {});
  if (!up.ok) {
    std::fprintf(stderr, "%s: upgrade failed: %s\n", backend.c_str(), qPrintable(up.errorText));
    return;
  }
  // A kept database that holds orders is measured as an earlier run filled it.
  if (db.scalar(QStringLiteral("select count(*) from zakaz")).toLongLong() == 0) {
    QElapsedTimer fill;
    fill.start();
    Fill(db, orders);
    vls::bench::PrintFigure(backend + "_generate_" + std::to_string(orders) + "_orders", double(fill.elapsed()), "ms",
                            0);
  }

  // A list read with its totals, beside its statements run bare.
  const auto measure = [&](const std::string& name, const std::function<void()>& work,
                           const std::function<std::string()>& note) {
    const double ms = TimeMs(work);
    const QList<vls::bench::RecordedStatement> statements = vls::bench::RecordStatements(db, work);
    const double raw = TimeMs([&] { vls::bench::RunBare(db, statements); });
    vls::bench::PrintWithRaw(backend + "_" + name, ms, raw, note());
  };
  auto list = [&](const char* name, StateListKind kind, const StateListFilter& filter, const char* goal) {
    const StateListConfig& config = StateListConfigOf(kind);
    const QString prefix = kind == StateListKind::Defects ? QString() : QStringLiteral("К-");
    qsizetype rows = 0;
    measure(
        name, [&] { rows = TotalsOf(config, ReadStateList(db, config, filter, prefix)).count; },
        [&] { return std::to_string(rows) + " rows listed" + goal; });
  };
  // What the window shows first: the totals from the database and the
  // first rows.
  auto window = [&](const char* name, const StateListFilter& filter, const char* goal) {
    const StateListConfig& config = StateListConfigOf(filter.kind);
    int rows = 0;
    qsizetype shown = 0;
    measure(
        name,
        [&] {
          rows = ReadStateListTotals(db, config, filter).count;
          shown = ReadStateListFirstRows(db, config, filter, QStringLiteral("К-"),
                                         vls::orders::ui::StateListModel::PageRows, rows)
                      .size();
        },
        [&] { return std::to_string(rows) + " rows, " + std::to_string(shown) + " shown" + goal; });
  };
  QTemporaryDir dir;
  // Most figures below read every order's history, no period.
  const auto whole = [](StateListKind kind) {
    StateListFilter f(kind, kToday);
    f.period = false;
    return f;
  };
  if (Wanted("keystroke")) {
    StateListFilter filter = whole(StateListKind::OrdersState);
    filter.texts[QStringLiteral("Edit1")] = QStringLiteral("Город 7");
    // What the window reads at a keystroke: the totals and the first rows.
    window("filter_keystroke", filter, "; goal 30 ms");
    // The whole narrowed list read at once, as the export reads it.
    list("filter_keystroke_whole_list", StateListKind::OrdersState, filter, "");
  }
  if (Wanted("lists")) {
    // What the orders-state window opens on: the current month.
    window("open_window", StateListFilter(StateListKind::OrdersState, kToday), "; goal 1000 ms");
    // The same over a period of 13 months, as an office looks back a year.
    StateListFilter months(StateListKind::OrdersState, kToday);
    months.begin = kToday.addMonths(-13).addDays(1);
    window("period_13_months", months, "; goal 1000 ms");
    window("whole_first_rows", whole(StateListKind::OrdersState), "; goal 1000 ms");
    StateListFilter byArea = whole(StateListKind::OrdersState);
    byArea.ClickTitle(5);
    window("whole_by_area", byArea, "; goal 1000 ms");
    // Scrolled past the first rows, the grid reads the keys once, then the
    // rows of each further page by their keys.
    {
      const StateListConfig& config = StateListConfigOf(StateListKind::OrdersState);
      QList<int> keys;
      measure(
          "whole_keys", [&] { keys = ReadStateListKeys(db, config, byArea); },
          [&] { return std::to_string(keys.size()) + " keys read once, sorted by area"; });
      qsizetype shown = 0;
      measure(
          "whole_next_page",
          [&] {
            shown = ReadStateListRows(db, config, keys.mid(keys.size() / 2, vls::orders::ui::StateListModel::PageRows),
                                      QStringLiteral("К-"))
                        .size();
          },
          [&] { return std::to_string(shown) + " rows read half way down; goal 100 ms"; });
    }
    StateListFilter contracts(StateListKind::Contracts, kToday);
    contracts.texts[QStringLiteral("Edit16")] = QStringLiteral("Д-4711");
    list("filter_contract", StateListKind::Contracts, contracts, "; goal 30 ms");
    StateListFilter number = whole(StateListKind::OrdersState);
    number.texts[QStringLiteral("EditDil")] = QStringLiteral("4711");
    list("filter_number", StateListKind::OrdersState, number, "; goal 30 ms");
    list("defect_list", StateListKind::Defects, StateListFilter(StateListKind::Defects, kToday), "; goal 100 ms");
  }
  const StateListConfig& state = StateListConfigOf(StateListKind::OrdersState);
  if (Wanted("export")) {
    // 5,000 rows of the orders state: the 100 days' newest orders.
    StateListFilter exportFilter(StateListKind::OrdersState, kToday);
    exportFilter.period = true;
    exportFilter.begin = kToday.addDays(-((5000 * 700 / orders) - 1));
    exportFilter.end = kToday;
    vls::documents::DocumentServices services;
    services.shippedTemplates = vls::documents::ShippedTemplatesFolder();
    StateListExportInput input;
    input.config = &state;
    input.rows = ReadStateList(db, state, exportFilter, QStringLiteral("К-"));
    input.totals = TotalsOf(state, input.rows);
    input.dataFolder = dir.path();
    std::vector<double> runs;
    for (int i = 0; i < 3; ++i) {
      QElapsedTimer t;
      t.start();
      input.rows = ReadStateList(db, state, exportFilter, QStringLiteral("К-"));
      WriteStateListExport(input, services);
      runs.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    vls::bench::PrintFigure(backend + "_export_rows", vls::bench::Median(runs), "ms", 0,
                            std::to_string(input.rows.size()) + " rows written; goal 2000 ms");
    input.rows.clear();

    // Every row of the whole history into the workbook, streamed from the
    // list's statement, beside that statement read bare.
    {
      const StateListFilter all = whole(StateListKind::OrdersState);
      input.totals = ReadStateListTotals(db, state, all);
      struct Streamed final : StateListRowStream {
        Streamed(Database& db, const StateListConfig& config, const StateListFilter& filter)
            : db(db), config(config), filter(filter) {}
        void EachRow(const std::function<void(const StateListRow&)>& take) override {
          ForEachStateListRow(db, config, filter, QStringLiteral("К-"), [&](const StateListRow& r) {
            ++written;
            take(r);
          });
        }
        Database& db;
        const StateListConfig& config;
        const StateListFilter& filter;
        int written = 0;
      } streamed(db, state, all);
      input.stream = &streamed;
      QElapsedTimer t;
      t.start();
      const QList<vls::bench::RecordedStatement> statements =
          vls::bench::RecordStatements(db, [&] { WriteStateListExport(input, services); });
      const double ms = double(t.nsecsElapsed()) / 1e6;
      const double raw = vls::bench::RunBare(db, statements);
      vls::bench::PrintWithRaw(backend + "_whole_export", ms, raw, std::to_string(streamed.written) + " rows written");
      input.stream = nullptr;
    }
    vls::ReturnFreedMemory();
  }

  // The real window, offscreen: opened, reset to the whole history, scrolled
  // down, closed.
  if (Wanted("window")) {
    const double mb = 1024.0 * 1024.0;
    const double before = double(vls::ResidentBytes()) / mb;
    vls::orders::ui::StateListEnvironment env;
    env.db = &db;
    env.text = [](vls::TextId n) { return QString::number(n.number()); };
    env.dataFolder = dir.path();
    env.desktop = std::make_shared<OnTheBenchDay>();
    StateListFilter kept(StateListKind::OrdersState, kToday);
    vls::orders::ui::TStateListForm form(StateListKind::OrdersState, kept, env);
    QElapsedTimer t;
    t.start();
    form.show();
    form.PrepareOpening();
    QCoreApplication::processEvents();
    const double opened = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    form.ButtonReset->click();
    QCoreApplication::processEvents();
    const double reset = double(t.nsecsElapsed()) / 1e6;
    for (int i = 0; i < 10; ++i) {
      form.GridOrders->scrollToBottom();
      QCoreApplication::processEvents();
    }
    const int shown = form.Model().rowCount();
    const double open = double(vls::ResidentBytes()) / mb;
    // A city typed letter by letter into the whole history, each keystroke
    // read and shown before the next, as a person types; five times, the
    // median of the last letters is the figure.
    std::vector<double> keys;
    double slowestKey = 0;
    const QString city = QStringLiteral("Город 7");
    // A timer of no delay started by a pass of the events may fire only at
    // the next pass: enough passes that a keystroke's read runs within its own.
    const auto settle = [] {
      for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    };
    for (int round = 0; round < 5; ++round) {
      for (qsizetype n = 1; n <= city.size(); ++n) {
        QElapsedTimer k;
        k.start();
        form.FilterEdit(QStringLiteral("Edit1"))->setText(city.left(n));
        settle();
        const double ms = double(k.nsecsElapsed()) / 1e6;
        if (n == city.size()) keys.push_back(ms);
        slowestKey = std::max(slowestKey, ms);
      }
      form.FilterEdit(QStringLiteral("Edit1"))->clear();
      settle();
    }
    // The last letter's statements, run bare.
    form.FilterEdit(QStringLiteral("Edit1"))->setText(city.left(city.size() - 1));
    settle();
    const QList<vls::bench::RecordedStatement> keyStatements = vls::bench::RecordStatements(db, [&] {
      form.FilterEdit(QStringLiteral("Edit1"))->setText(city);
      settle();
    });
    const double keyRaw = vls::bench::RunBare(db, keyStatements);
    form.FilterEdit(QStringLiteral("Edit1"))->clear();
    settle();
    // The 13 months opened in the window: the period's dates set at once.
    QElapsedTimer m;
    m.start();
    form.DateBeg->setDate(kToday.addMonths(-13).addDays(1));
    form.CheckBoxDateSol->setChecked(true);
    form.BuildStatusFilter();
    settle();
    const double monthsMs = double(m.nsecsElapsed()) / 1e6;
    // "9", "99" and "999" typed key by key into the order number's filter
    // over a period that lists some 11.5 % of the orders (115,000 of a
    // million: 13 months of an office's ten years; the bench's orders fill
    // 700 days), each key read and shown before the next; five times, the
    // median of each key, beside that key's statements run bare.
    const int days = std::max(1, 700 * 115 / 1000);
    form.DateBeg->setDate(kToday.addDays(-(days - 1)));
    form.BuildStatusFilter();
    settle();
    QLineEdit* number = form.FilterEdit(QStringLiteral("EditDil"));
    const QString nines = QStringLiteral("999");
    // The window shows a key's first rows at once and its totals when their
    // own connection has summed the period: both times, from the key.
    const auto totalsShown = [&] {
      while (form.TotalsWaiting()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    };
    std::vector<std::vector<double>> keyed(size_t(nines.size())), keyedTotals(size_t(nines.size()));
    for (int round = 0; round < 5; ++round) {
      for (qsizetype n = 1; n <= nines.size(); ++n) {
        QElapsedTimer k;
        k.start();
        number->setText(nines.left(n));
        settle();
        keyed[size_t(n - 1)].push_back(double(k.nsecsElapsed()) / 1e6);
        totalsShown();
        keyedTotals[size_t(n - 1)].push_back(double(k.nsecsElapsed()) / 1e6);
      }
      number->clear();
      settle();
      totalsShown();
    }
    // The filter the window reads and writes.
    const auto listed = [&] { return ReadStateListTotals(db, state, kept).count; };
    const int inPeriod = listed();
    std::vector<double> keyedRaw;
    std::vector<int> keyedRows;
    for (qsizetype n = 1; n <= nines.size(); ++n) {
      number->setText(nines.left(n - 1));
      settle();
      totalsShown();
      const QList<vls::bench::RecordedStatement> statements = vls::bench::RecordStatements(db, [&] {
        number->setText(nines.left(n));
        settle();
      });
      totalsShown();
      keyedRows.push_back(listed());
      keyedRaw.push_back(TimeMs([&] { vls::bench::RunBare(db, statements); }));
    }
    number->clear();
    settle();
    form.hide();
    QCoreApplication::processEvents();
    const double closed = double(vls::ResidentBytes()) / mb;
    vls::bench::PrintFigure(backend + "_window_open", opened, "ms", 0, "the current month, shown");
    vls::bench::PrintFigure(backend + "_window_reset", reset, "ms", 0, "the whole history's first rows, shown");
    vls::bench::PrintWithRaw(backend + "_window_keystroke", vls::bench::Median(keys), keyRaw,
                             "the last letter of a city typed into the whole history, shown; goal 30 ms");
    vls::bench::PrintFigure(backend + "_window_keystroke_slowest", slowestKey, "ms", 1,
                            "the slowest letter of the city, its first ones listing nearly every order");
    vls::bench::PrintFigure(backend + "_window_13_months", monthsMs, "ms", 0,
                            "a period of 13 months set, its totals and first rows shown; goal 1000 ms");
    for (qsizetype n = 1; n <= nines.size(); ++n)
      vls::bench::PrintWithRaw(backend + "_window_order_key_" + nines.left(n).toStdString(),
                               vls::bench::Median(keyed[size_t(n - 1)]), keyedRaw[size_t(n - 1)],
                               "typed into the order number over " + std::to_string(days) + " days of " +
                                   std::to_string(inPeriod) + " orders, " + std::to_string(keyedRows[size_t(n - 1)]) +
                                   " listed; goal 30 ms");
    for (qsizetype n = 1; n <= nines.size(); ++n)
      vls::bench::PrintFigure(backend + "_window_order_key_" + nines.left(n).toStdString() + "_totals",
                              vls::bench::Median(keyedTotals[size_t(n - 1)]), "ms", 1,
                              "the same key until its totals and count are shown beside the first rows");
    vls::bench::PrintFigure(backend + "_window_rss_before", before, "MB", 0);
    vls::bench::PrintFigure(backend + "_window_rss_open", open, "MB", 0, std::to_string(shown) + " rows read");
    vls::bench::PrintFigure(backend + "_window_rss_closed", closed, "MB", 0,
                            "kept after closing: " + std::to_string(int(closed - before)) + " MB");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The order-state window is measured offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  const int orders = std::max(kDefects, argc > 1 ? atoi(argv[1]) : vls::bench::OrdersToGenerate(100000));
  // Kept databases, each measured alone when named.
  const QString keptFile = qEnvironmentVariable("VLS_BENCH_ORDERLISTS_DB");
  const QString keptServer = qEnvironmentVariable("VLS_BENCH_ORDERLISTS_PGDB").toLower();
  if (!keptFile.isEmpty() || !keptServer.isEmpty()) {
    const auto run = [orders](Database& db, const char* backend) { Run(db, backend, orders); };
    int code = 0;
    if (!keptFile.isEmpty()) code = std::max(code, vls::bench::RunOnKeptSqlite(keptFile, run));
    if (!keptServer.isEmpty()) code = std::max(code, vls::bench::RunOnKeptPostgres(keptServer, run));
    return code;
  }
  return vls::bench::RunOnBackends(QStringLiteral("vls_bench_orderlists"),
                                   [orders](Database& db, const char* backend) { Run(db, backend, orders); });
}
