#include "shell/criticalstock.h"

#include "platform/database.h"
#include "platform/numtext.h"

#include <QHash>

#include <utility>

namespace vls::shell {

namespace {

// Film and component batches are summed per key in one statement each, so the
// check costs two queries per store whatever the size of the catalogue.
struct Batches {
  int count = 0;
  double left = 0.0;
};

QString amountText(double value) { return FloatToSqlTextF(value, 1, 16); }

}  // namespace

QList<CriticalStockRow> FindStockBelowCritical(Database& db, int storeId, const QString& harpoon) {
  QList<CriticalStockRow> rows;

  QHash<std::pair<int, int>, Batches> film;
  const RowSet filmBatches =
      db.query(QStringLiteral("select id_faktura,id_color,count(*) as n,sum(lost) as lsum from components "
                              "where (id_sclad=?)and(typecomp=1)and(status=0) group by id_faktura,id_color"),
               {storeId});
  for (int i = 0; i < filmBatches.recordCount(); ++i)
    film.insert({filmBatches.valueAt(i, QStringLiteral("id_faktura")).toInt(),
                 filmBatches.valueAt(i, QStringLiteral("id_color")).toInt()},
                {filmBatches.valueAt(i, QStringLiteral("n")).toInt(),
                 filmBatches.valueAt(i, QStringLiteral("lsum")).toDouble()});

  const RowSet colours = db.query(QStringLiteral(
      "select faktwc.id_faktura,faktwc.id_color,faktura.name as texture,mcolor.name as colour,mcolor.kritost "
      "from (faktwc inner join faktura on faktura.id_server=faktwc.id_faktura) "
      "inner join mcolor on mcolor.id_server=faktwc.id_color "
      "where (faktwc.status=0)and(faktura.status=0)and(mcolor.status=0) order by faktura.name,mcolor.name"));
  for (int i = 0; i < colours.recordCount(); ++i) {
    const double critical = colours.valueAt(i, QStringLiteral("kritost")).toDouble();
    if (critical <= 0) continue;
    const auto found = film.constFind({colours.valueAt(i, QStringLiteral("id_faktura")).toInt(),
                                       colours.valueAt(i, QStringLiteral("id_color")).toInt()});
    if (found == film.cend() || found->count == 0 || !(found->left < critical)) continue;
    rows.append({colours.valueAt(i, QStringLiteral("texture")).toString() + QStringLiteral(" - ") +
                     colours.valueAt(i, QStringLiteral("colour")).toString(),
                 amountText(critical), amountText(found->left)});
  }

  QHash<int, Batches> articles;
  const RowSet articleBatches =
      db.query(QStringLiteral("select id_compname,count(*) as n,sum(lost) as lsum from components "
                              "where (id_sclad=?)and(status=0) group by id_compname"),
               {storeId});
  for (int i = 0; i < articleBatches.recordCount(); ++i)
    articles.insert(articleBatches.valueAt(i, QStringLiteral("id_compname")).toInt(),
                    {articleBatches.valueAt(i, QStringLiteral("n")).toInt(),
                     articleBatches.valueAt(i, QStringLiteral("lsum")).toDouble()});

  const RowSet components =
      db.query(QStringLiteral("select id_comp,namecomp,kritost,typecomp from components "
                              "where ((typecomp=2)or(typecomp=3))and(status=5) order by namecomp"));
  for (int i = 0; i < components.recordCount(); ++i) {
    const double critical = components.valueAt(i, QStringLiteral("kritost")).toDouble();
    if (critical <= 0) continue;
    const auto found = articles.constFind(components.valueAt(i, QStringLiteral("id_comp")).toInt());
    if (found == articles.cend() || found->count == 0 || !(found->left < critical)) continue;
    const QString name = components.valueAt(i, QStringLiteral("namecomp")).toString();
    const bool isHarpoon = components.valueAt(i, QStringLiteral("typecomp")).toInt() == 2;
    rows.append(
        {isHarpoon ? harpoon + QStringLiteral(": ") + name : name, amountText(critical), amountText(found->left)});
  }
  return rows;
}

}  // namespace vls::shell
