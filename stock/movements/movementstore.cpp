#include "stock/movements/movementstore.h"

#include "platform/database.h"
#include "platform/records/components.h"
#include "platform/rowset.h"
#include "stock/stockstore.h"

namespace components = vls::records::components;

namespace vls::stock {

namespace {

QList<NamedId> ReadNamed(RowSet rows) {
  QList<NamedId> out;
  for (rows.first(); !rows.eof(); rows.next())
    out.append({variantToInt(rows.value(0)), variantToString(rows.value(1))});
  return out;
}

}  // namespace

QList<NamedId> TextureColours(Database& db, int texture) {
  return ReadNamed(db.query(QStringLiteral("select mcolor.id_server,mcolor.name from faktwc "
                                           "inner join mcolor on mcolor.id_server=faktwc.id_color "
                                           "where faktwc.status=0 and faktwc.id_faktura=? order by mcolor.name"),
                            {texture}));
}

QList<NamedId> LiveArticles(Database& db, int typecomp) {
  return ReadNamed(db.query(QStringLiteral("select id_comp,namecomp from components where status=5 and id_comp>0 "
                                           "and typecomp=? order by namecomp,id_index"),
                            {typecomp}));
}

std::optional<int> HarpoonTypeOf(Database& db, int article) {
  const RowSet rows =
      db.query(QStringLiteral("select id_faktura from components where id_comp=? order by id_index"), {article});
  if (rows.isEmpty()) return std::nullopt;
  const int type = variantToInt(rows.value(0));
  if (type < 0 || type > 2) return std::nullopt;
  return type;
}

RowSet OrderWriteOffPositions(Database& db, int orderId) {
  return db.query(
      QStringLiteral("select id_index,id_spec,id_comp,typecomp,Lprezerv,Lrezerv,Lisp,Lspisan,id_fakt,id_col,id_compnm,"
                     "id_sclad,datespis from speccomp where typecomp<4 and status=0 and id_zakaz=? "
                     "order by id_spec,id_index"),
      {orderId});
}

std::optional<QString> BatchNumber(Database& db, int batchId) {
  const RowSet batch =
      db.query(QStringLiteral("select numord from components where id_comp=? order by id_index"), {batchId});
  if (batch.isEmpty()) return std::nullopt;
  return components::numord.in(batch);
}

double PositionWrittenOff(Database& db, int positionIndex) {
  return variantToDouble(db.scalar(QStringLiteral("select Lspisan from speccomp where id_index=?"), {positionIndex}));
}

std::optional<int> StoreOfBatch(Database& db, int batchId) {
  const RowSet batch =
      db.query(QStringLiteral("select id_sclad from components where id_comp=? order by id_index"), {batchId});
  if (batch.isEmpty()) return std::nullopt;
  return components::id_sclad.in(batch);
}

RowSet BatchesHolding(Database& db, int typecomp, int article, int texture, int colour) {
  QString condition;
  QVariantList params;
  if (typecomp == 3) {
    condition = QStringLiteral("typecomp=3 and id_compname=?");
    params << article;
  } else if (typecomp == 2) {
    condition = QStringLiteral("typecomp=2");
    if (article >= 1) {
      condition += QStringLiteral(" and id_compname=?");
      params << article;
    }
  } else {
    condition = QStringLiteral("typecomp=1 and id_faktura=? and id_color=?");
    params << texture << colour;
  }
  return db.query(QStringLiteral("select numord,id_comp,id_sclad,datepost,LOst from components "
                                 "where status=0 and LOst>0 and ") +
                      condition + OldestBatchFirst(),
                  params);
}

namespace {

// Newest write-off first; a position only reserved, without a write-off
// date, after every written-off one on both backends, as SQLite sorts it.
QString NewestWriteOffFirst(const QString& column) {
  return QStringLiteral(" order by %1 desc nulls last").arg(column);
}

// The film positions of one order table, `orders` being zakaz or zakar.
QString FilmPart(const QString& orders, const QString& condition) {
  return QStringLiteral(
             "select %1.fmultfakt as fmultfakt,faktura.name as fname,faktura.sfakt as fwidth,mcolor.name as cname,"
             "speccomp.Lrezerv as Lrezerv,"
             "speccomp.Lspisan as Lspisan,speccomp.datespis as datespis,%1.dvers as dvers,%1.nik as nik,"
             "%1.numzak as numzak,%1.numzaks as numzaks,%1.proizvnum as proizvnum,speccomp.status as status from "
             "speccomp "
             "inner join %1 on speccomp.id_zakaz=%1.id_zakaz "
             "inner join faktura on faktura.id_server=speccomp.id_fakt "
             "inner join mcolor on mcolor.id_server=speccomp.id_col where ")
             .arg(orders) +
         condition;
}

}  // namespace

RowSet FilmConsumptionOfBatch(Database& db, int batchId) {
  const QString condition = QStringLiteral("speccomp.id_comp=? and speccomp.status=0");
  return db.query(FilmPart(QStringLiteral("zakaz"), condition) + QStringLiteral(" union all ") +
                      FilmPart(QStringLiteral("zakar"), condition) + NewestWriteOffFirst(QStringLiteral("datespis")),
                  {batchId, batchId});
}

namespace {

// The film positions of one texture and colour, of one store when `store` is
// above 0, with their parameters.
QString MaterialCondition(int texture, int colour, int store, QVariantList* params) {
  QString condition =
      QStringLiteral("speccomp.id_comp>0 and speccomp.status=0 and speccomp.id_fakt=? and speccomp.id_col=?");
  *params << texture << colour;
  if (store > 0) {
    condition += QStringLiteral(" and speccomp.id_sclad=?");
    *params << store;
  }
  return condition;
}

}  // namespace

RowSet FilmConsumptionOfMaterial(Database& db, int texture, int colour, int store) {
  QVariantList params;
  const QString condition = MaterialCondition(texture, colour, store, &params);
  const QVariantList both = params + params;
  return db.query(FilmPart(QStringLiteral("zakaz"), condition) + QStringLiteral(" union all ") +
                      FilmPart(QStringLiteral("zakar"), condition) + NewestWriteOffFirst(QStringLiteral("datespis")),
                  both);
}

RowSet LiveFilmConsumptionOfMaterial(Database& db, int texture, int colour, int store) {
  QVariantList params;
  const QString condition = MaterialCondition(texture, colour, store, &params);
  return db.query(FilmPart(QStringLiteral("zakaz"), condition) + NewestWriteOffFirst(QStringLiteral("datespis")),
                  params);
}

// The harpoon and component positions of live orders with their batch's name.
const char* const kConsumptionArticleSelect =
    "select components.namecomp as namecomp,speccomp.Lrezerv as Lrezerv,"
    "speccomp.Lspisan as Lspisan,speccomp.datespis as datespis,zakaz.fmultfakt as fmultfakt,"
    "zakaz.dvers as dvers,zakaz.nik as nik,zakaz.numzak as numzak,zakaz.numzaks as numzaks,zakaz.proizvnum as "
    "proizvnum,"
    "speccomp.status as status from speccomp "
    "inner join zakaz on speccomp.id_zakaz=zakaz.id_zakaz "
    "inner join components on components.id_comp=speccomp.id_comp ";

RowSet ArticleConsumptionOfBatch(Database& db, int typecomp, int batchId) {
  return db.query(QString::fromUtf8(kConsumptionArticleSelect) +
                      QStringLiteral("where speccomp.typecomp=? and speccomp.id_comp=? and speccomp.status in (0,3) "
                                     "and zakaz.status in (0,4)") +
                      NewestWriteOffFirst(QStringLiteral("speccomp.datespis")),
                  {typecomp, batchId});
}

RowSet ArticleConsumptionOfArticle(Database& db, int typecomp, int article, int store) {
  QString condition = typecomp == 2 ? QStringLiteral("speccomp.status=0 and zakaz.status=0")
                                    : QStringLiteral("speccomp.status in (0,3) and zakaz.status in (0,4)");
  QVariantList params{typecomp, article};
  if (store > 0) {
    condition += QStringLiteral(" and speccomp.id_sclad=?");
    params << store;
  }
  return db.query(QString::fromUtf8(kConsumptionArticleSelect) +
                      QStringLiteral("where speccomp.id_comp>0 and speccomp.typecomp=? and speccomp.id_compnm=? and ") +
                      condition + NewestWriteOffFirst(QStringLiteral("speccomp.datespis")),
                  params);
}

QList<NamedId> LiveTextures(Database& db) {
  return ReadNamed(
      db.query(QStringLiteral("select id_server,name from faktura where status=0 order by name,id_faktura")));
}

}  // namespace vls::stock
