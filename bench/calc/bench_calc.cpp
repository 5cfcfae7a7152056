// Speed of the order totals: one order with 100 positions (film, extra works,
// components, mounting, markups) and 3 child orders with 10 positions each,
// recomputed with its estimate, print lines, works price and stored totals,
// on a temporary SQLite file.
//
// Figures, each the median of 25 runs:
//   recalc_order_totals        the totals recomputed and stored (cache kept)
//   recalc_with_cache_reload   the same with the component cache read again first

#include "app/upgrade/startupupgrade.h"
#include "bench/support/figures.h"
#include "calc/componentcache.h"
#include "calc/ordertotals.h"
#include "catalog/datacatalog.h"
#include "platform/database.h"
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

// The count is odd, so the sorted samples have a single middle one, the 13th.
constexpr int kRuns = 25;

// The parent argument is the parent's id_server, with 0 for a top-level order, while the returned
// value is the new row's id_zakaz. Positions are attached by that second key, so the two must not
// be swapped.
int AddOrder(Database& db, int server, int parent) {
  return int(db.insertReturningKey(
      QStringLiteral("insert into zakaz(id_server,parent,nsatzak,status,pusad,dang,lpshov) values(?,?,1,0,24.5,6,3.2)"),
      {server, parent}, QStringLiteral("id_zakaz")));
}

// Work types repeat in a cycle of ten, four of them type 3, so 100 positions hold 40 of that type.
// For i = 37 the row gets type 5, id_compnm 107, Lprezerv 3 and sprice 47.
void AddPositions(Database& db, int order, int count) {
  const int kinds[] = {1, 4, 3, 3, 9, 3, 2, 5, 3, 9};
  for (int i = 0; i < count; ++i) {
    const int kind = kinds[i % 10];
    db.exec(QStringLiteral("insert into speccomp(id_zakaz,id_spec,status,typecomp,id_fakt,id_col,id_compnm,sopl,"
                           "Lprezerv,sprice) values(?,?,0,?,?,?,?,?,?,?)"),
            {order, i + 1, kind, 40, 9, 100 + i % 30, 12.5, 1.0 + i % 7, 10.0 + i});
  }
}

// One transaction spans all the inserts, which spares SQLite a commit to disk for each row. The
// identifiers 100 to 129 are reused under several types, so a component is told apart by id_comp
// together with typecomp, and they must cover the 100 + i % 30 that AddPositions writes.
void Fill(Database& db) {
  Transaction tx(db);
  for (int i = 0; i < 30; ++i)
    for (int kind : {2, 3})
      db.exec(QStringLiteral("insert into components(id_comp,typecomp,status,namecomp,sprice,sprice2,sprice3,sprice4) "
                             "values(?,?,5,?,10,1,1,0)"),
              {100 + i, kind, QStringLiteral("Артикул %1").arg(i)});
  for (int i = 0; i < 30; ++i)
    for (int kind : {4, 5, 9})
      db.exec(QStringLiteral("insert into components(id_comp,typecomp,status,namecomp,sprice,sprice2,sprice3,sprice4) "
                             "values(?,?,0,?,10,2,3,?)"),
              {100 + i, kind, QStringLiteral("Работа %1").arg(i), i % 5});
  for (int code = 1; code <= 12; ++code)
    db.exec(QStringLiteral("insert into components(typecomp,status,sprice2,sprice4) values(10,0,?,?)"),
            {5.0 * code, code});
  db.exec(QStringLiteral("insert into faktura(id_server,name,price,priced,status) values(40,'Мат',500,400,0)"));
  db.exec(QStringLiteral("insert into mcolor(id_server,name,status) values(9,'белый',0)"));
  db.exec(QStringLiteral("insert into faktwc(id_faktura,id_color,status) values(40,9,0)"));
  const int order = AddOrder(db, 5000, 0);
  AddPositions(db, order, 100);
  // Children name the parent by its id_server 5000, but their positions hang on the id_zakaz that
  // AddOrder returns. Together the four orders carry 130 positions.
  for (int c = 1; c <= 3; ++c) AddPositions(db, AddOrder(db, 5000 + c, 5000), 10);
  tx.commit();
}

using vls::bench::Median;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Declared before the database, so it is destroyed after it and the directory outlives the
  // object using the file in it.
  QTemporaryDir dir;
  Database db(QStringLiteral("bench_calc"));
  if (!db.openSqlite(dir.filePath(QStringLiteral("calc.db")))) {
    std::fprintf(stderr, "%s\n", qPrintable(db.errorText()));
    return 1;
  }
  // The file starts empty, so this has to run before Fill, whose inserts need the tables.
  RunStartupUpgrade(db, {});
  Fill(db);
  // The totals are asked for by id_zakaz, which the database assigns, so it is looked up from the
  // fixed id_server.
  const int order = db.scalar(QStringLiteral("select id_zakaz from zakaz where id_server=5000")).toInt();
  CDataCatalog catalog;
  // The catalogue is filled by hand, and its identifiers 40 and 9 must match the texture and
  // colour that Fill writes into the orders and positions.
  catalog.AddFactura(1, 40, 0, 320, 7, 500, 400, 0, QStringLiteral("Мат"));
  catalog.AddColor(1, 9, 0, 0, QStringLiteral("белый"));
  ComponentCache cache;
  // Loaded once outside the timer, so the first plain sample does not pay for it.
  cache.Load(db, catalog);
  OrderTotals totals(db, cache, 1);
  MCalcData estimate;
  const auto text = [](vls::TextId n) { return QString::number(n.number()); };
  std::vector<double> plain, reload;
  for (int run = 0; run < kRuns; ++run) {
    QElapsedTimer t;
    t.start();
    totals.RecalcOrderTotals(order, estimate, text);
    plain.push_back(t.nsecsElapsed() / 1e6);
    // Restarting drops the plain recalculation from the second sample, which then covers the cache
    // load plus one more recalculation.
    t.restart();
    cache.Load(db, catalog);
    totals.RecalcOrderTotals(order, estimate, text);
    reload.push_back(t.nsecsElapsed() / 1e6);
  }
  const std::string note = std::to_string(estimate.lines.size()) + " estimate lines";
  bench::PrintFigure("recalc_order_totals", Median(plain), "ms", 2, note);
  bench::PrintFigure("recalc_with_cache_reload", Median(reload), "ms", 2, note);
  return 0;
}
