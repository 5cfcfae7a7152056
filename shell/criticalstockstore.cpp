/*
 * Runs one select per function and turns its rows into hashes or vectors for the critical-stock
 * check. Two functions sum the batches of one store by key; the other two list the catalogue's
 * colours and articles with their critical amounts, in name order. The hashes are keyed by id, so
 * a caller can walk a list and look up what the store holds. Nothing is kept between calls, so the
 * functions can run in any order.
 */
#include "shell/criticalstockstore.h"

#include "platform/database.h"
#include "platform/records/components.h"
#include "platform/records/faktwc.h"
#include "platform/records/mcolor.h"

namespace components = vls::records::components;
namespace faktwc = vls::records::faktwc;
namespace mcolor = vls::records::mcolor;

namespace vls::shell {

namespace {

// The names the statements give what they compute: the batches and their
// length left of a key, a colour link's texture and colour names.
constexpr records::Column<int> kBatchCount{u"n"};
// The column names here must equal the aliases in the select texts below, since the values are
// fetched through them.
constexpr records::Column<double> kLengthLeft{u"lsum"};
constexpr records::Column<QString> kTextureName{u"texture"};
constexpr records::Column<QString> kColourName{u"colour"};

}  // namespace

// Film and component batches are summed per key in one statement each, so the
// check costs two queries per store whatever the size of the catalogue.
QHash<std::pair<int, int>, BatchesLeft> FilmBatchesLeft(Database& db, int storeId) {
  QHash<std::pair<int, int>, BatchesLeft> film;
  // A key without a live batch gives no row and so has no entry, which tells an absent colour from
  // one whose batches sum to 0.
  const RowSet rows =
      db.query(QStringLiteral("select id_faktura,id_color,count(*) as n,sum(lost) as lsum from components "
                              "where (id_sclad=?)and(typecomp=1)and(status=0) group by id_faktura,id_color"),
               {storeId});
  // Grouping leaves one row per key, so no insert overwrites another: batches of 2.5, 4 and 1
  // under one key become count 3, left 7.5.
  for (int i = 0; i < rows.recordCount(); ++i)
    film.insert({components::id_faktura.valueAt(rows, i).toInt(), components::id_color.valueAt(rows, i).toInt()},
                {kBatchCount.valueAt(rows, i).toInt(), kLengthLeft.valueAt(rows, i).toDouble()});
  return film;
}

QHash<int, BatchesLeft> ArticleBatchesLeft(Database& db, int storeId) {
  QHash<int, BatchesLeft> articles;
  const RowSet rows = db.query(QStringLiteral("select id_compname,count(*) as n,sum(lost) as lsum from components "
                                              "where (id_sclad=?)and(status=0) group by id_compname"),
                               {storeId});
  for (int i = 0; i < rows.recordCount(); ++i)
    articles.insert(components::id_compname.valueAt(rows, i).toInt(),
                    {kBatchCount.valueAt(rows, i).toInt(), kLengthLeft.valueAt(rows, i).toDouble()});
  return articles;
}

std::vector<ColourCritical> ColourCriticals(Database& db) {
  std::vector<ColourCritical> out;
  // The inner joins drop a link whose texture or colour row is missing. The critical amount
  // belongs to the colour, so one linked to two textures comes back twice with the same amount.
  const RowSet rows = db.query(QStringLiteral(
      "select faktwc.id_faktura,faktwc.id_color,faktura.name as texture,mcolor.name as colour,mcolor.kritost "
      "from (faktwc inner join faktura on faktura.id_server=faktwc.id_faktura) "
      "inner join mcolor on mcolor.id_server=faktwc.id_color "
      "where (faktwc.status=0)and(faktura.status=0)and(mcolor.status=0) order by faktura.name,mcolor.name"));
  out.reserve(std::size_t(rows.recordCount()));
  for (int i = 0; i < rows.recordCount(); ++i)
    out.push_back({faktwc::id_faktura.valueAt(rows, i).toInt(), faktwc::id_color.valueAt(rows, i).toInt(),
                   kTextureName.valueAt(rows, i).toString(), kColourName.valueAt(rows, i).toString(),
                   mcolor::kritost.valueAt(rows, i).toDouble()});
  return out;
}

std::vector<ArticleCritical> ArticleCriticals(Database& db) {
  std::vector<ArticleCritical> out;
  // Articles share the table with the batches and are told apart by status 5 against 0.
  const RowSet rows =
      db.query(QStringLiteral("select id_comp,namecomp,kritost,typecomp from components "
                              "where ((typecomp=2)or(typecomp=3))and(status=5) order by namecomp"));
  out.reserve(std::size_t(rows.recordCount()));
  for (int i = 0; i < rows.recordCount(); ++i)
    out.push_back({components::id_comp.valueAt(rows, i).toInt(), components::namecomp.valueAt(rows, i).toString(),
                   components::kritost.valueAt(rows, i).toDouble(),
                   components::typecomp.valueAt(rows, i).toInt() == 2});
  return out;
}

}  // namespace vls::shell
