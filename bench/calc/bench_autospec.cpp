// Speed of "Рассчитать": an order with five child orders, each with film,
// harpoon, baguette, corner and curve works, the seam markup, two default
// components and a technology link, reserved in stock batches (production
// status 3), on a temporary SQLite file. One run is the whole command (the
// old automatic positions deleted, their batches given back, the new ones
// written and bound, in one transaction) followed by the order totals.
// VLS_BENCH_ORDERS other orders, with their positions (4.65 an order, as a
// large office's database has them) bound to 30,000 batches of their own
// (a roll serves a few hundred positions), make the database as large as a
// user's; when VLS_PG_HOST and friends name a server
// it is measured on PostgreSQL as well.
//
// Figures, the median of 15 runs, each beside the command's own statements
// run bare in the same run (inside a transaction rolled back, `_raw`):
//   <backend>_calculate_order_with_5_children   the command and the totals

#include "app/upgrade/startupupgrade.h"
#include "bench/support/benchdatabases.h"
#include "bench/support/figures.h"
#include "bench/support/rawstatements.h"
#include "calc/calccommands.h"
#include "calc/componentcache.h"
#include "calc/ordertotals.h"
#include "catalog/datacatalog.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "platform/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vls;
using namespace vls::calc;

namespace {

constexpr int kRuns = 15;

void Fill(Database& db) {
  Transaction tx(db);
  const auto exec = [&db](const char* sql, const QVariantList& params = {}) {
    db.exec(QString::fromUtf8(sql), params);
  };
  exec("insert into faktura(id_server,name,price,priced,status) values(40,'Мат',500,400,0)");
  exec("insert into mcolor(id_server,name,status) values(9,'белый',0)");
  exec("insert into faktwc(id_faktura,id_color,status) values(40,9,0)");
  // Rolls, harpoon and component batches, large enough for every run.
  for (int i = 0; i < 20; ++i) {
    exec(
        "insert into components(id_comp,typecomp,status,id_faktura,id_color,id_sclad,LOst,Lall,datepost) "
        "values(?,1,0,40,9,1,100000,100000,?)",
        {1000 + i, 45000 + i});
    exec(
        "insert into components(id_comp,typecomp,status,id_faktura,id_compname,id_sclad,LOst,Lall,datepost,sprice) "
        "values(?,2,0,2,60,1,100000,100000,?,30)",
        {2000 + i, 45000 + i});
    for (int article : {30, 31, 80})
      exec(
          "insert into components(id_comp,typecomp,status,id_compname,id_sclad,LOst,Lall,datepost) "
          "values(?,3,0,?,1,100000,100000,?)",
          {3000 + article * 100 + i, article, 45000 + i});
  }
  exec("insert into components(id_comp,typecomp,status,namecomp,sprice) values(30,3,5,'Упаковка',5)");
  exec("insert into components(id_comp,typecomp,status,namecomp,sprice) values(31,3,5,'Лента',6)");
  exec("insert into components(id_comp,typecomp,status,namecomp,sprice) values(80,3,5,'Багет2.5',12)");
  exec("insert into components(id_comp,typecomp,status,namecomp,numord,sprice) values(11,4,0,'Угол','1',100)");
  exec("insert into components(id_comp,typecomp,status,namecomp,numord,sprice) values(12,4,0,'Дуга','2',50)");
  exec("insert into components(id_comp,typecomp,status,namecomp,numord,sprice) values(15,5,0,'Шов','3',10)");
  exec("insert into components(id_comp,typecomp,status,sprice) values(90,15,6,30)");
  exec("insert into components(typecomp,status,sprice3,sprice4,sprice,sprice1) values(15,7,90,31,0.5,1)");
  for (int code = 1; code <= 12; ++code)
    exec("insert into components(typecomp,status,sprice2,sprice4) values(10,0,?,?)", {5.0 * code, code});
  for (int o = 0; o <= 5; ++o)
    exec(
        "insert into zakaz(id_server,parent,nsatzak,status,id_faktura,id_color,splenm,sopl,pusad,pform,dang,pdug,"
        "id_garpun,lpshov) values(?,?,3,0,40,9,12.5,11,14.2,14.2,7,1.3,2,3.2)",
        {5000 + o, o == 0 ? 0 : 5000});
  tx.commit();
}

// `orders` other orders of every step, each with four or five positions
// bound to the batches, written by the database itself from a number sequence.
void FillOtherOrders(Database& db, int orders) {
  if (orders <= 0) return;
  const QString numbers = db.dialect().isPostgres()
                              ? QStringLiteral("select n from generate_series(1, %1) as g(n)")
                              : QStringLiteral(
                                    "with recursive g(n) as (select 1 union all select n+1 from g "
                                    "where n < %1) select n from g");
  Transaction tx(db);
  db.exec(QStringLiteral("insert into zakaz(id_server,parent,nsatzak,status,id_faktura,id_color,splenm,sopl,zakdate,"
                         "numzaks,nik,fmultfakt) select 100000+n,0,1+n%5,0,40,9,12.5,11,44562+n%1800,"
                         "cast(n as text),'D' || (n%40),0 from (%1) s")
              .arg(numbers.arg(orders)));
  // Film, harpoon, a component and a corner work for every order; a second
  // component for 65 of each 100.
  db.exec(
      QStringLiteral("insert into speccomp(id_zakaz,typecomp,id_spec,id_comp,id_compnm,status,lrezerv,lspisan,"
                     "sprice,numcomp) select z.id_zakaz,case when k.n=5 then 3 else k.n end,k.n,"
                     "case k.n when 4 then 0 else 100000+(z.id_zakaz*3+k.n)%30000 end,"
                     "case k.n when 2 then 60 when 4 then 11 when 1 then 0 else 30 end,0,1,0,10,0 "
                     "from zakaz z cross join (select 1 as n union all select 2 union all select 3 "
                     "union all select 4 union all select 5) k where z.id_server>=100000 and "
                     "(k.n<5 or z.id_zakaz%100<65)"));
  tx.commit();
  db.exec(db.dialect().isPostgres() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
}

using vls::bench::Median;

void RunOn(Database& db, const char* backend, int otherOrders) {
  RunStartupUpgrade(db, {});
  Fill(db);
  QElapsedTimer fill;
  fill.start();
  FillOtherOrders(db, otherOrders);
  if (otherOrders > 0)
    bench::PrintFigure(std::string(backend) + "_generate_" + std::to_string(otherOrders) + "_orders",
                       double(fill.elapsed()), "ms", 0);
  const int order = db.scalar(QStringLiteral("select id_zakaz from zakaz where id_server=5000")).toInt();
  CDataCatalog catalog;
  catalog.AddFactura(1, 40, 0, 320, 7, 500, 400, 0, QStringLiteral("Мат"));
  catalog.AddColor(1, 9, 0, 0, QStringLiteral("белый"));
  const auto text = [](vls::TextId n) { return QString::number(n.number()); };
  SpecPlace place;
  AutoSpecSettings settings;
  settings.kgarpun = 0.1;
  settings.fl_chbaget = true;
  settings.id_chbaget = 80;
  settings.defaultComponents = {{QStringLiteral("id_upak"), {}, 0, 30, 0, 0},
                                {QStringLiteral("id_shov"), {}, 0, 31, 0, 0}};
  ScriptedPrompt prompt;
  CalcCommands commands(db, prompt, catalog, text, place, settings);
  ComponentCache cache;
  cache.Load(db, catalog);
  OrderTotals totals(db, cache, 1);
  MCalcData estimate;
  bool refused = false;
  const auto calculate = [&] {
    if (!commands.Calculate(order)) refused = true;
    totals.RecalcOrderTotals(order, estimate, text);
  };
  // The first run warms the caches and gives the command's statements, its
  // own transaction's left out: they run bare in one rolled back (the writes
  // run again would add their rows a second time).
  QList<bench::RecordedStatement> statements;
  for (const bench::RecordedStatement& st : bench::RecordStatements(db, calculate)) {
    const QString head = st.sql.trimmed().section(u' ', 0, 0).toLower();
    if (head != u"begin" && head != u"commit" && head != u"rollback" && head != u"savepoint" && head != u"release")
      statements << st;
  }
  std::vector<double> runs, bare;
  for (int run = 0; run < kRuns; ++run) {
    QElapsedTimer t;
    t.start();
    calculate();
    runs.push_back(t.nsecsElapsed() / 1e6);
    db.connection().transaction();
    bare.push_back(bench::RunBare(db, statements));
    db.connection().rollback();
  }
  // VLS_BENCH_SLOWEST: the command's slowest statements, each run bare alone.
  if (qEnvironmentVariableIsSet("VLS_BENCH_SLOWEST")) {
    std::vector<std::pair<double, QString>> each;
    db.connection().transaction();
    for (const bench::RecordedStatement& st : statements) each.emplace_back(bench::RunBare(db, {st}), st.sql);
    db.connection().rollback();
    std::sort(each.begin(), each.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < std::min<size_t>(5, each.size()); ++i)
      std::printf("%s slow statement %.1f ms: %s\n", backend, each[i].first, qPrintable(each[i].second.left(400)));
  }
  if (refused) {
    std::fprintf(stderr, "%s: the calculation was refused\n", backend);
    return;
  }
  const int positions = db.scalar(QStringLiteral("select count(*) from speccomp where status=0 and numcomp=1 and "
                                                 "id_zakaz in (select id_zakaz from zakaz where id_server>=5000 and "
                                                 "id_server<5006)"))
                            .toInt();
  if (!prompt.asked().isEmpty()) std::fprintf(stderr, "unexpected message: %s\n", qPrintable(prompt.texts().first()));
  bench::PrintWithRaw(std::string(backend) + "_calculate_order_with_5_children", Median(runs), Median(bare),
                      std::to_string(positions) + " automatic positions");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int others = vls::bench::OrdersToGenerate(0);
  return bench::RunOnBackends(QStringLiteral("vls_bench_autospec"),
                              [others](Database& db, const char* backend) { RunOn(db, backend, others); });
}
