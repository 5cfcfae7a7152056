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

// ---------------------------------------------------------------- store transfer

namespace {

const QString kTransferPositionColumns = QStringLiteral(
    "id_index,id_spec,id_comp,typecomp,edizm,Lrezerv,Lisp,Lspisan,sprice,status,Sopl,id_fakt,id_col,"
    "Lprezerv,id_compnm,id_sclad");

RowSet FreeBatches(Database& db, const QString& condition, const QVariantList& params) {
  return db.query(
      QStringLiteral("select id_comp,LOst,Lrezerv,Lbrak,edizmer,id_compname from components where status=0 and ") +
          condition + OldestBatchFirst(),
      params);
}

RowSet BatchChoices(Database& db, const QString& condition, const QVariantList& params) {
  return db.query(QStringLiteral("select id_comp,numord from components where status=0 and LOst>0 and ") + condition +
                      OldestBatchFirst(),
                  params);
}

}  // namespace

RowSet TransferStoreRows(Database& db) {
  return db.query(QStringLiteral(
      "select id_sclad,namesclad,id_client from sclad where id_client>0 and status=0 order by id_index"));
}

RowSet LiveTransferSheets(Database& db) {
  return db.query(
      QStringLiteral("select id_index,numschet,dateotgr,allprice,id_client,datenakl,numnakl from specdata "
                     "where status=0 and type=1 order by dateotgr desc nulls last,numschet,id_index"));
}

QString CompanyOfServerClient(Database& db, int serverId) {
  return variantToString(
      db.scalar(QStringLiteral("select company from client where id_server=? order by id_client"), {serverId}));
}

std::optional<int> OrderLinkOfSheet(Database& db, int sheet) {
  const QVariant link =
      db.scalar(QStringLiteral("select id_zakaz from speczak where schindex=? order by id_index"), {sheet});
  if (link.isNull()) return std::nullopt;
  return variantToInt(link);
}

RowSet OrderStepOfServerId(Database& db, int serverId) {
  return db.query(QStringLiteral("select nsatzak,id_zakaz from zakaz where id_server=? order by id_zakaz"), {serverId});
}

int OrderStepOfPosition(Database& db, int position) {
  return variantToInt(db.scalar(QStringLiteral("select max(z.nsatzak) from speccomp s inner join zakaz z on "
                                               "z.id_zakaz=s.id_zakaz where s.id_index=?"),
                                {position}));
}

RowSet TransferPositionsOfServerOrder(Database& db, int serverId) {
  return db.query(QStringLiteral("select ") + kTransferPositionColumns +
                      QStringLiteral(" from speccomp where status=0 and id_servzak=? order by id_spec,id_index"),
                  {serverId});
}

RowSet TransferPositionsOfOrder(Database& db, int orderId) {
  return db.query(QStringLiteral("select ") + kTransferPositionColumns +
                      QStringLiteral(" from speccomp where status=0 and id_zakaz=? order by id_spec,id_index"),
                  {orderId});
}

QString NameOfArticleBatches(Database& db, int article) {
  return variantToString(
      db.scalar(QStringLiteral("select namecomp from components where id_compname=? order by id_index"), {article}));
}

QString NameOfArticle(Database& db, int article) {
  return variantToString(
      db.scalar(QStringLiteral("select namecomp from components where id_comp=? order by id_index"), {article}));
}

RowSet FilmLinksInStore(Database& db, int store) {
  return db.query(QStringLiteral("select faktura.id_server as fid,faktura.name as fname,mcolor.id_server as cid,"
                                 "mcolor.name as cname from faktwc "
                                 "inner join faktura on faktwc.id_faktura=faktura.id_server and faktura.status=0 "
                                 "inner join mcolor on faktwc.id_color=mcolor.id_server "
                                 "where faktwc.status=0 and faktwc.id_faktura in (select id_faktura from components "
                                 "where typecomp=1 and status=0 and LOst>0 and id_sclad=?)"),
                  {store});
}

RowSet HarpoonArticlesInStore(Database& db, int store) {
  return db.query(QStringLiteral("select id_comp,id_faktura,id_color,namecomp from components "
                                 "where typecomp=2 and status=5 and id_comp in (select id_compname from components "
                                 "where typecomp=2 and status=0 and LOst>0 and id_sclad=?)"),
                  {store});
}

RowSet ComponentArticlesInStore(Database& db, int store) {
  return db.query(QStringLiteral("select id_comp,namecomp,edizmer,sprice from components where typecomp=3 and "
                                 "status=5 and id_comp in (select id_compname from components where typecomp=3 "
                                 "and status=0 and LOst>0 and id_sclad=?) order by namecomp,LOst desc,id_index"),
                  {store});
}

RowSet ComponentArticlesLike(Database& db, const QString& pattern) {
  return db.query(QStringLiteral("select id_comp,namecomp,edizmer,sprice from components where typecomp=3 and "
                                 "status=5 and namecomp like ? escape '\\' order by namecomp,LOst desc,id_index"),
                  {pattern});
}

double FilmLeftInStore(Database& db, int texture, int colour, int store) {
  return db
      .scalar(QStringLiteral("select sum(LOst) from components where status=0 and typecomp=1 and id_faktura=? "
                             "and id_color=? and id_sclad=?"),
              {texture, colour, store})
      .toDouble();
}

double HarpoonLeftInStore(Database& db, int article, int store) {
  return db
      .scalar(QStringLiteral("select sum(LOst) from components where status=0 and typecomp=2 and "
                             "id_compname=? and id_sclad=?"),
              {article, store})
      .toDouble();
}

double ClientComponentPrice(Database& db, int article, int clientId) {
  return db
      .scalar(QStringLiteral("select sprice from clientprice where typecomp=3 and id_comp=? and id_client=? "
                             "order by id_index"),
              {article, clientId})
      .toDouble();
}

RowSet FilmBatchChoices(Database& db, int texture, int colour) {
  return BatchChoices(db, QStringLiteral("typecomp=1 and id_faktura=? and id_color=?"), {texture, colour});
}

RowSet ArticleBatchChoices(Database& db, int typecomp, int article) {
  return BatchChoices(
      db,
      typecomp == 2 ? QStringLiteral("typecomp=2 and id_compname=?") : QStringLiteral("typecomp=3 and id_compname=?"),
      {article});
}

RowSet FreeBatchOfKey(Database& db, int batch, int typecomp) {
  return FreeBatches(db, QStringLiteral("LOst>0 and id_comp=? and typecomp=?"), {batch, typecomp});
}

RowSet FreeFilmBatches(Database& db, int texture, int colour) {
  return FreeBatches(db, QStringLiteral("LOst>0 and typecomp=1 and id_faktura=? and id_color=?"), {texture, colour});
}

RowSet FreeHarpoonBatches(Database& db, int article) {
  return FreeBatches(db, QStringLiteral("LOst>0 and typecomp=2 and id_compname=?"), {article});
}

RowSet FreeComponentBatchOfKey(Database& db, int batch) {
  return FreeBatches(db, QStringLiteral("LOst>0 and typecomp=3 and id_comp=?"), {batch});
}

RowSet FreeComponentBatches(Database& db, int article) {
  return FreeBatches(db, QStringLiteral("LOst>0 and typecomp=3 and id_compname=?"), {article});
}

RowSet BatchOfKeyHolding(Database& db, int typecomp, int batch, double least, int store) {
  return FreeBatches(db, QStringLiteral("typecomp=? and id_comp=? and LOst>? and id_sclad=?"),
                     {typecomp, batch, least, store});
}

RowSet FilmBatchesHolding(Database& db, int texture, int colour, double least, int store) {
  return FreeBatches(db, QStringLiteral("typecomp=1 and id_faktura=? and id_color=? and LOst>? and id_sclad=?"),
                     {texture, colour, least, store});
}

RowSet HarpoonBatchesHolding(Database& db, int article, double least, int store) {
  return FreeBatches(db, QStringLiteral("typecomp=2 and id_compname=? and LOst>? and id_sclad=?"),
                     {article, least, store});
}

RowSet ComponentBatchOfKeyInStore(Database& db, int store, int batch) {
  return FreeBatches(db, QStringLiteral("typecomp=3 and LOst>0 and id_sclad=? and id_comp=?"), {store, batch});
}

RowSet ComponentBatchesInStore(Database& db, int store, int article) {
  return FreeBatches(db, QStringLiteral("typecomp=3 and LOst>0 and id_sclad=? and id_compname=?"), {store, article});
}

int HighestTransferNumber(Database& db, const QString& nik, const std::optional<orders::Period>& period,
                          bool archived) {
  const QString condition = period ? orders::PeriodCondition(*period, db.dialect()) : QString();
  const QString where = QStringLiteral(" and nik=? and fmultfakt=1") +
                        (condition.isEmpty() ? QString() : QStringLiteral(" and ") + condition);
  return variantToInt(db.scalar(archived ? QStringLiteral("select max(numzak) from zakar where status=2") + where
                                         : QStringLiteral("select max(numzak) from zakaz where status=0") + where,
                                {nik}));
}

RowSet TransferReceiver(Database& db, int serverId) {
  return db.query(
      QStringLiteral("select id_client,cod,nik,name,company,ulica,dom,gorod,postind,strana,email,tel,telmob,faks,"
                     "prim,idprice from client where id_server=? order by id_client"),
      {serverId});
}

QString UserNameOfId(Database& db, int userId) {
  return variantToString(
      db.scalar(QStringLiteral("select name from movusers where id_man=? order by id_man"), {userId}));
}

bool NumberCountersStored(Database& db) {
  return variantToInt(db.scalar(QStringLiteral("select count(*) from sdparam"))) > 0;
}

qint64 InsertTransferSheet(Database& db, const TransferSheet& s) {
  return db.insertReturningKey(
      QStringLiteral("insert into specdata(numschet,numnakl,dateotgr,datenakl,datesf,status,id_server,canupdate,"
                     "zakazstr,type,id_client,id_man,id_group) values(?,?,?,?,?,0,0,1,?,1,?,?,?)"),
      {s.number, s.number, s.day, s.day, s.day, s.orderList, s.id_client, s.id_man, s.id_group},
      QStringLiteral("id_index"));
}

void LinkSheetToOrder(Database& db, qint64 sheet, int orderId) {
  db.exec(QStringLiteral("insert into speczak(schindex,status,id_zakaz) values(?,0,?)"), {sheet, orderId});
}

void MarkPositionDeleted(Database& db, int position) {
  db.exec(QStringLiteral("update speccomp set status=1,canupdate=1 where id_index=?"), {position});
}

void ReservePositionNeed(Database& db, int position) {
  db.exec(QStringLiteral("update speccomp set Lrezerv=Lprezerv,canupdate=1 where id_index=?"), {position});
}

void BindPositionToRoll(Database& db, int position, int batch, double take, double share, double day) {
  db.exec(QStringLiteral("update speccomp set datespis=?,canupdate=1,id_comp=?,Lrezerv=?,Lprezerv=?,Sopl=Sopl*? "
                         "where id_index=?"),
          {day, batch, take, take, share, position});
}

void BindPositionWholeToBatch(Database& db, int position, int batch, double day) {
  db.exec(QStringLiteral("update speccomp set datespis=?,canupdate=1,id_comp=?,Lrezerv=Lprezerv where id_index=?"),
          {day, batch, position});
}

void BindPositionPartToBatch(Database& db, int position, int batch, double quantity, double day) {
  db.exec(QStringLiteral("update speccomp set datespis=?,canupdate=1,id_comp=?,Lrezerv=?,Lprezerv=? where id_index=?"),
          {day, batch, quantity, quantity, position});
}

void UnbindPosition(Database& db, int position) {
  db.exec(QStringLiteral("update speccomp set id_comp=0 where id_index=?"), {position});
}

void ReservePositionNeedOn(Database& db, int position, double day) {
  db.exec(QStringLiteral("update speccomp set datespis=?,canupdate=1,Lrezerv=Lprezerv where id_index=?"),
          {day, position});
}

void ShipPosition(Database& db, int position) {
  db.exec(QStringLiteral("update speccomp set Lisp=Lprezerv,Lspisan=Lprezerv,Lrezerv=0,canupdate=1 where id_index=?"),
          {position});
}

RowSet SourceOfBatch(Database& db, int batch) {
  return db.query(
      QStringLiteral("select typecomp,edizmer,postav,id_faktura,id_color,sprice1,sprice2,sprice3 from components "
                     "where id_comp=? order by id_index"),
      {batch});
}

qint64 InsertArrivedBatch(Database& db, const ArrivedBatch& b) {
  return db.insertReturningKey(
      QStringLiteral("insert into components(typecomp,namecomp,edizmer,postav,id_faktura,id_color,sprice1,sprice2,"
                     "sprice3,datepost,LAll,LOst,Lrezerv,Lprezerv,Lspisan,Lbrak,status,canupdate,id_compname,"
                     "id_sclad) values(?,?,?,?,?,?,?,?,?,?,?,?,0,0,0,0,0,1,?,?)"),
      {b.typecomp, b.namecomp, b.edizmer, b.postav, b.id_faktura, b.id_color, b.sprice1, b.sprice2, b.sprice3,
       b.datepost, b.quantity, b.quantity, b.id_compname, b.id_sclad},
      QStringLiteral("id_index"));
}

void AddressArrivedBatch(Database& db, qint64 index) {
  db.exec(QStringLiteral("update components set id_comp=id_index where id_index=?"), {index});
}

void UpdateFilmPosition(Database& db, int position, int store, double quantity, double area, double price) {
  db.exec(QStringLiteral("update speccomp set id_sclad=?,Lprezerv=?,Sopl=?,canupdate=1,sprice=? where id_index=?"),
          {store, quantity, area, price, position});
}

void UpdateArticlePosition(Database& db, int position, int store, const QVariant& unit, double quantity, double price) {
  db.exec(QStringLiteral("update speccomp set id_sclad=?,edizm=?,Lprezerv=?,canupdate=1,sprice=? where id_index=?"),
          {store, unit, quantity, price, position});
}

}  // namespace vls::stock
