// Speed of the calculation tab's component pick list: 2,000 articles of the
// catalogue, each with batches in two stores and a client reduction on every
// fourth, read with their client prices (price level 3) and the store's stock,
// on a temporary SQLite file.
//
// Figures, each the median of 15 runs:
//   picklist_catalogue_2000   the catalogue list, every article priced
//   picklist_stock_2000       the stock list of the store, every article priced
//   picklist_search_2000      the catalogue list narrowed by a name search

#include "app/upgrade/startupupgrade.h"
#include "bench/support/figures.h"
#include "calc/picklists.h"
#include "platform/database.h"
#include "platform/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vls;
using namespace vls::calc;

namespace {

constexpr int kRuns = 15;
constexpr int kArticles = 2000;
constexpr int kClient = 77;

void Fill(Database& db) {
  Transaction tx(db);
  for (int i = 0; i < kArticles; ++i) {
    const int id = 1000 + i;
    db.exec(QStringLiteral("insert into components(id_comp,typecomp,status,namecomp,edizmer,typecompl,sprice,sprice1,"
                           "sprice11,sprice12,sprice13) values(?,3,5,?,'шт',?,?,?,?,?,?)"),
            {id, QStringLiteral("Артикул %1").arg(i, 4, 10, QLatin1Char('0')), 1 + i % 3, 100.0 + i, 90.0 + i, 85.0 + i,
             80.0 + i, 75.0 + i});
    for (int store : {1, 2})
      db.exec(QStringLiteral("insert into components(id_comp,typecomp,status,id_compname,id_sclad,LAll,LOst,numord) "
                             "values(?,3,0,?,?,10,?,'П')"),
              {100000 + 2 * i + store, id, store, double(i % 5)});
    if (i % 4 == 0)
      db.exec(QStringLiteral("insert into clientprice(id_client,id_comp,typecomp,sprice,status) values(?,?,3,5,0)"),
              {kClient, id});
  }
  tx.commit();
}

using vls::bench::Median;

double Time(const std::function<int()>& run, int& rows) {
  std::vector<double> ms;
  for (int r = 0; r < kRuns; ++r) {
    QElapsedTimer t;
    t.start();
    rows = run();
    ms.push_back(t.nsecsElapsed() / 1e6);
  }
  return Median(ms);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  Database db(QStringLiteral("bench_picklist"));
  if (!db.openSqlite(dir.filePath(QStringLiteral("picklist.db")))) {
    std::fprintf(stderr, "%s\n", qPrintable(db.errorText()));
    return 1;
  }
  RunStartupUpgrade(db, {});
  Fill(db);
  PickLists lists(db);
  PickListContext ctx;
  ctx.store = 1;
  ctx.client = kClient;
  ctx.level = 3;
  int rows = 0;
  const double catalogue = Time([&] { return lists.Components(ctx).recordCount(); }, rows);
  bench::PrintFigure("picklist_catalogue_2000", catalogue, "ms", 1, std::to_string(rows) + " rows");
  ctx.catalogMode = 0;
  const double stock = Time([&] { return lists.Components(ctx).recordCount(); }, rows);
  bench::PrintFigure("picklist_stock_2000", stock, "ms", 1, std::to_string(rows) + " rows");
  ctx.catalogMode = 1;
  const double search = Time([&] { return lists.Components(ctx, QStringLiteral("артикул 1")).recordCount(); }, rows);
  bench::PrintFigure("picklist_search_2000", search, "ms", 1, std::to_string(rows) + " rows");
  return 0;
}
