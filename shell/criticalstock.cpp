#include "shell/criticalstock.h"

#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/records/components.h"
#include "platform/records/faktwc.h"
#include "platform/records/mcolor.h"

#include <QHash>

#include <utility>

namespace components = vls::records::components;
namespace faktwc = vls::records::faktwc;
namespace mcolor = vls::records::mcolor;

namespace vls::shell {

namespace {

// Film and component batches are summed per key in one statement each, so the
// check costs two queries per store whatever the size of the catalogue.
struct Batches {
  int count = 0;
  double left = 0.0;
};

QString amountText(double value) { return FloatToSqlTextF(value, 1, 16); }

// The names the statements give what they compute: the batches and their
// length left of a key, a colour link's texture and colour names.
constexpr records::Column<int> kBatchCount{u"n"};
constexpr records::Column<double> kLengthLeft{u"lsum"};
constexpr records::Column<QString> kTextureName{u"texture"};
constexpr records::Column<QString> kColourName{u"colour"};

}  // namespace

QList<CriticalStockRow> FindStockBelowCritical(Database& db, int storeId, const QString& harpoon,
                                               const QString& colon) {
  QList<CriticalStockRow> rows;

  QHash<std::pair<int, int>, Batches> film;
  const RowSet filmBatches =
      db.query(QStringLiteral("select id_faktura,id_color,count(*) as n,sum(lost) as lsum from components "
                              "where (id_sclad=?)and(typecomp=1)and(status=0) group by id_faktura,id_color"),
               {storeId});
  for (int i = 0; i < filmBatches.recordCount(); ++i)
    film.insert(
        {components::id_faktura.valueAt(filmBatches, i).toInt(), components::id_color.valueAt(filmBatches, i).toInt()},
        {kBatchCount.valueAt(filmBatches, i).toInt(), kLengthLeft.valueAt(filmBatches, i).toDouble()});

  const RowSet colours = db.query(QStringLiteral(
      "select faktwc.id_faktura,faktwc.id_color,faktura.name as texture,mcolor.name as colour,mcolor.kritost "
      "from (faktwc inner join faktura on faktura.id_server=faktwc.id_faktura) "
      "inner join mcolor on mcolor.id_server=faktwc.id_color "
      "where (faktwc.status=0)and(faktura.status=0)and(mcolor.status=0) order by faktura.name,mcolor.name"));
  for (int i = 0; i < colours.recordCount(); ++i) {
    const double critical = mcolor::kritost.valueAt(colours, i).toDouble();
    if (critical <= 0) continue;
    const auto found =
        film.constFind({faktwc::id_faktura.valueAt(colours, i).toInt(), faktwc::id_color.valueAt(colours, i).toInt()});
    if (found == film.cend() || found->count == 0 || !(found->left < critical)) continue;
    rows.append({kTextureName.valueAt(colours, i).toString() + QStringLiteral(" - ") +
                     kColourName.valueAt(colours, i).toString(),
                 amountText(critical), amountText(found->left)});
  }

  QHash<int, Batches> articles;
  const RowSet articleBatches =
      db.query(QStringLiteral("select id_compname,count(*) as n,sum(lost) as lsum from components "
                              "where (id_sclad=?)and(status=0) group by id_compname"),
               {storeId});
  for (int i = 0; i < articleBatches.recordCount(); ++i)
    articles.insert(
        components::id_compname.valueAt(articleBatches, i).toInt(),
        {kBatchCount.valueAt(articleBatches, i).toInt(), kLengthLeft.valueAt(articleBatches, i).toDouble()});

  const RowSet components =
      db.query(QStringLiteral("select id_comp,namecomp,kritost,typecomp from components "
                              "where ((typecomp=2)or(typecomp=3))and(status=5) order by namecomp"));
  for (int i = 0; i < components.recordCount(); ++i) {
    const double critical = components::kritost.valueAt(components, i).toDouble();
    if (critical <= 0) continue;
    const auto found = articles.constFind(components::id_comp.valueAt(components, i).toInt());
    if (found == articles.cend() || found->count == 0 || !(found->left < critical)) continue;
    const QString name = components::namecomp.valueAt(components, i).toString();
    const bool isHarpoon = components::typecomp.valueAt(components, i).toInt() == 2;
    rows.append({isHarpoon ? harpoon + colon + u' ' + name : name, amountText(critical), amountText(found->left)});
  }
  return rows;
}

}  // namespace vls::shell
