// Speed of the plan windows' pages on a large database: 100,000 generated
// orders over three years, on a temporary SQLite file and, when VLS_PG_HOST and
// friends name a server (scripts/pg start), on a scratch PostgreSQL database.
//
// Figures, each the median of several runs, for the installation plan
// ("mount") and the production plan ("prod"): the refresh of each page - its
// grouped statement and its summary line - for a 31-day period, and the
// actual load as a one-year month view. Goal: under 50 ms on SQLite and
// 80 ms on PostgreSQL. Each comes with `<name>_raw`, the page's statements
// run bare in the same run, and `<name>_ratio`, program / raw.
//
// Usage: bench_planning [order count] (else VLS_BENCH_ORDERS, else 100,000); VLS_BENCH_PLANNING_DB keeps a copy of
// the filled SQLite database in the file it names.

#include "app/upgrade/startupupgrade.h"
#include "bench/support/benchdatabases.h"
#include "bench/support/figures.h"
#include "bench/support/rawstatements.h"
#include "orders/planning/planconfig.h"
#include "orders/planning/planstore.h"
#include "orders/planning/plansummaries.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "texts/languagefill.h"
#include "texts/textdata.h"
#include "texts/texttable.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <clocale>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vls;
using namespace vls::orders::planning;

namespace {

constexpr int kRuns = 7;
const QDate kFirstDay(2022, 1, 1);
constexpr int kDays = 3 * 365;

void Fill(Database& db, int orders) {
  const QString numbers = db.dialect().isPostgres()
                              ? QStringLiteral("select n from generate_series(1, %1) as g(n)")
                              : QStringLiteral(
                                    "with recursive g(n) as (select 1 union all select n+1 from g "
                                    "where n < %1) select n from g");
  const double base = toDayNumber(kFirstDay);
  // Plan days spread evenly over three years, at hours through the day; done
  // a few days after the plan, the last weeks not done yet.
  db.exec(
      QStringLiteral("insert into zakaz(numzak,numzaks,nik,zakdate,nsatzak,status,fmultfakt,spayk,flbrak,susad,sopl,"
                     "id_faktura,id_color,prim,dateplan,dateizg,datedost,dateotgr) "
                     "select n, cast(n as text), 'Дилер' || (n % 40), %2 + (n % %3) - 10, 1 + (n / %3) % 5, "
                     "case when n % 25 = 0 then 1 else 0 end, case when n % 31 = 0 then 1 else 0 end, 0, "
                     "case when n % 41 = 0 then 1 else 0 end, 5 + (n % 300) / 10.0, 5 + (n % 280) / 10.0, "
                     "1 + n % 20, 1 + n % 10, 'Потолок ' || (n % 97), "
                     "%2 + (n % %3) + (n % 24) / 24.0, "
                     "case when n % 7 = 0 then null else %2 + (n % %3) + (n % 3) + 0.5 end, "
                     "%2 + ((n * 7) % %3) + (n % 12) / 24.0, "
                     "case when n % 5 = 0 then null else %2 + ((n * 7) % %3) + (n % 2) end "
                     "from (%1) s")
          .arg(numbers.arg(orders))
          .arg(base)
          .arg(kDays));
  db.exec(QStringLiteral("insert into faktura(id_server,name,status) select n, 'Фактура ' || n, 0 from (%1) s")
              .arg(numbers.arg(20)));
  db.exec(QStringLiteral("insert into mcolor(id_server,name,status) select n, 'Цвет ' || n, 0 from (%1) s")
              .arg(numbers.arg(10)));
  db.exec(db.dialect().isPostgres() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
  // VLS_BENCH_PLANNING_DB names a file (it must not exist yet) to keep a copy
  // of the filled SQLite database in, for a look at the statements' plans.
  if (!db.dialect().isPostgres() && qEnvironmentVariableIsSet("VLS_BENCH_PLANNING_DB"))
    db.exec(QStringLiteral("vacuum into ?"), {qEnvironmentVariable("VLS_BENCH_PLANNING_DB")});
}

double Median(const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    QElapsedTimer t;
    t.start();
    work();
    times.push_back(double(t.nsecsElapsed()) / 1e6);
  }
  return vls::bench::Median(times);
}

void Run(Database& db, const char* backend, int orders) {
  const StartupUpgradeResult r = RunStartupUpgrade(db, {});
  if (!r.ok) {
    std::fprintf(stderr, "%s: %s\n", backend, qPrintable(r.errorText));
    return;
  }
  Fill(db, orders);
  TextTable table;
  FillLanguageTable(table, BuiltInTexts::Embedded(), {});
  const TextOf text = [&table](vls::TextId id) { return table.text(id); };
  const QDate day = kFirstDay.addDays(400);
  const QDate last = day.addDays(30);
  for (const PlanConfig* config : {&MountingPlan(), &ProductionPlan()}) {
    PlanStore plan(db, *config);
    const std::string prefix = std::string(backend) + (config->kind == PlanKind::Mounting ? "_mount_" : "_prod_");
    auto figure = [&](const char* name, const std::function<int()>& page) {
      int rows = 0;
      const double ms = Median([&] { rows = page(); });
      const QList<vls::bench::RecordedStatement> statements = vls::bench::RecordStatements(db, [&] { page(); });
      const double raw = Median([&] { vls::bench::RunBare(db, statements); });
      vls::bench::PrintWithRaw(prefix + name, ms, raw, std::to_string(rows) + " rows");
      std::fflush(stdout);
    };
    figure("day_list", [&] {
      const DayList list = plan.Day(day);
      (void)DaySummary(*config, list, false, text);
      return int(list.orders.size());
    });
    if (config->hasDayAnalysis)
      figure("day_analysis", [&] {
        const DayList list = plan.Day(day, true);
        (void)DaySummary(*config, list, true, text);
        return int(list.orders.size());
      });
    figure("planned_load_31_days", [&] {
      const QList<LoadRow> rows = plan.PlannedLoad(day, last);
      (void)PlannedLoadSummary(*config, rows, text);
      return int(rows.size());
    });
    figure("actual_load_31_days", [&] {
      const QList<LoadRow> rows = plan.ActualLoad(day, last, false);
      (void)ActualLoadSummary(*config, rows, text);
      return int(rows.size());
    });
    figure("actual_load_year_by_month", [&] {
      const QList<LoadRow> rows = plan.ActualLoad(day, day.addYears(1).addDays(-1), true);
      (void)ActualLoadSummary(*config, rows, text);
      return int(rows.size());
    });
    figure("execution_31_days", [&] { return int(plan.Execution(day, last).size()); });
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  const int orders = std::max(100, argc > 1 ? atoi(argv[1]) : vls::bench::OrdersToGenerate(100000));
  return vls::bench::RunOnBackends(QStringLiteral("vls_bench_planning"),
                                   [orders](Database& db, const char* backend) { Run(db, backend, orders); });
}
