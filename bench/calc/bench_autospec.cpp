// Speed of "Рассчитать": an order with five child orders, each with film,
// harpoon, baguette, corner and curve works, the seam markup, two default
// components and a technology link, reserved in stock batches (production
// status 3), on a temporary SQLite file. One run is the whole command (the
// old automatic positions deleted, their batches given back, the new ones
// written and bound, in one transaction) followed by the order totals.
//
// Figure, the median of 15 runs:
//   calculate_order_with_5_children   the command and the totals

#include "app/upgrade/startupupgrade.h"
#include "bench/support/figures.h"
#include "calc/calccommands.h"
#include "calc/componentcache.h"
#include "calc/ordertotals.h"
#include "catalog/datacatalog.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "platform/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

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

using vls::bench::Median;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  Database db(QStringLiteral("bench_autospec"));
  if (!db.openSqlite(dir.filePath(QStringLiteral("calc.db")))) {
    std::fprintf(stderr, "%s\n", qPrintable(db.errorText()));
    return 1;
  }
  RunStartupUpgrade(db, {});
  Fill(db);
  const int order = db.scalar(QStringLiteral("select id_zakaz from zakaz where id_server=5000")).toInt();
  CDataCatalog catalog;
  catalog.AddFactura(1, 40, 0, 320, 7, 500, 400, 0, QStringLiteral("Мат"));
  catalog.AddColor(1, 9, 0, 0, QStringLiteral("белый"));
  const auto text = [](int n) { return QString::number(n); };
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
  std::vector<double> runs;
  for (int run = 0; run < kRuns; ++run) {
    QElapsedTimer t;
    t.start();
    if (!commands.Calculate(order)) {
      std::fprintf(stderr, "the calculation was refused\n");
      return 1;
    }
    totals.RecalcOrderTotals(order, estimate, text);
    runs.push_back(t.nsecsElapsed() / 1e6);
  }
  const int positions = db.scalar(QStringLiteral("select count(*) from speccomp where status=0 and numcomp=1")).toInt();
  if (!prompt.asked().isEmpty()) std::fprintf(stderr, "unexpected message: %s\n", qPrintable(prompt.texts().first()));
  bench::PrintFigure("calculate_order_with_5_children", Median(runs), "ms", 1,
                     std::to_string(positions) + " automatic positions");
  return 0;
}
