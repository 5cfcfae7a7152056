#include "stock/warehouse/warehousestore.h"

#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/records/components.h"
#include "platform/records/faktura.h"
#include "platform/schema/rowwrite.h"
#include "stock/stockstore.h"

namespace vls::stock {

namespace components = vls::records::components;
namespace faktura = vls::records::faktura;

namespace {

// The names every list statement gives its columns: an entry's key and name,
// and where a list has them, its extra key and its width.
constexpr records::Column<int> kEntryId{u"id"};
constexpr records::Column<QString> kEntryName{u"name"};
constexpr records::Column<int> kEntryExtra{u"extra"};
constexpr records::Column<double> kEntryWidth{u"width"};

QList<ListEntry> Read(Database& db, const QString& sql, const QVariantList& params = {}) {
  RowSet rows = db.query(sql, params);
  QList<ListEntry> list;
  for (rows.first(); !rows.eof(); rows.next()) {
    ListEntry e;
    e.id = kEntryId.in(rows);
    e.name = kEntryName.in(rows);
    if (rows.hasField(kEntryExtra.name())) e.extra = kEntryExtra.in(rows);
    if (rows.hasField(kEntryWidth.name())) e.width = kEntryWidth.in(rows);
    list << e;
  }
  return list;
}

}  // namespace

QList<ListEntry> StoreList(Database& db) {
  QList<ListEntry> list;
  for (const StoreRow& store : LiveStores(db, StoreTies::ByKey)) list.append({store.id_sclad, store.namesclad});
  return list;
}

QList<ListEntry> SupplierList(Database& db) {
  return Read(db, QStringLiteral("select id_server as id, company as name from client where id_clgroup=4 and "
                                 "status=0 and id_server<>0 order by id_client"));
}

QList<ListEntry> TextureList(Database& db) {
  return Read(db, QStringLiteral("select id_server as id, name, sfakt as width from faktura where status=0 "
                                 "order by name, id_server"));
}

QHash<int, double> TextureWidths(Database& db) {
  RowSet rows = db.query(QStringLiteral("select id_server, sfakt from faktura"));
  QHash<int, double> widths;
  for (rows.first(); !rows.eof(); rows.next()) widths.insert(faktura::id_server.in(rows), faktura::sfakt.in(rows));
  return widths;
}

QList<ListEntry> ColourList(Database& db, int texture) {
  return Read(db,
              QStringLiteral("select faktwc.id_color as id, mcolor.name as name from faktwc inner join mcolor on "
                             "mcolor.id_server=faktwc.id_color and faktwc.status=0 where faktwc.id_faktura=? "
                             "order by mcolor.name"),
              {texture});
}

QList<ListEntry> FilmLinks(Database& db) {
  return Read(db, QStringLiteral("select faktwc.id_faktura as id, mcolor.name as name, faktwc.id_color as extra "
                                 "from faktwc inner join mcolor on mcolor.id_server=faktwc.id_color "
                                 "where faktwc.status=0"));
}

QList<ListEntry> ArticleList(Database& db, StockKind kind) {
  return Read(db,
              QStringLiteral("select id_comp as id, namecomp as name, id_faktura as extra from components "
                             "where status=5 and id_comp>0 and typecomp=? order by namecomp, id_comp"),
              {int(kind)});
}

QStringList ComponentUnits(Database& db) {
  RowSet rows =
      db.query(QStringLiteral("select distinct edizmer from components where typecomp=3 and status=0 "
                              "and edizmer is not null order by edizmer"));
  QStringList units;
  for (rows.first(); !rows.eof(); rows.next()) units << components::edizmer.in(rows);
  return units;
}

bool ReceiptNumberTaken(Database& db, const QString& number) {
  return db.scalar(QStringLiteral("select count(*) from components where status=0 and numord=?"), {number}).toInt() > 0;
}

RowSet ArticleNamed(Database& db, const QString& name) {
  return db.query(QStringLiteral("select id_comp, namecomp, edizmer from components where status=5 and namecomp=? "
                                 "order by id_index"),
                  {name});
}

int LiveTextureNamed(Database& db, const QString& name) {
  return db
      .scalar(QStringLiteral("select id_server from faktura where status=0 and name=? order by id_faktura"), {name})
      .toInt();
}

int LinkedColourNamed(Database& db, int texture, const QString& name) {
  return db
      .scalar(QStringLiteral("select mcolor.id_server from faktwc inner join mcolor on "
                             "mcolor.id_server=faktwc.id_color where faktwc.status=0 and "
                             "faktwc.id_faktura=? and mcolor.name=? order by faktwc.id_num"),
              {texture, name})
      .toInt();
}

qint64 InsertReceivedBatch(Database& db, const ReceivedBatch& b) {
  const qint64 key = db.insertReturningKey(
      QStringLiteral("insert into components (id_comp,typecomp,edizmer,namecomp,id_compname,numord,id_faktura,"
                     "id_color,sprice2,datepost,LAll,Lbrak,Lrezerv,Lprezerv,Lisp,Lspisan,LOst,status,canupdate,"
                     "id_sclad) values (0,?,?,?,?,?,?,?,?,?,?,0,0,0,0,0,?,0,1,?)"),
      {b.typecomp, b.edizmer, b.namecomp, b.id_compname, b.numord, b.id_faktura, b.id_color, b.sprice2, b.datepost,
       b.quantity, b.quantity, b.id_sclad},
      QStringLiteral("id_index"));
  records::Update(db, components::id_index, key, {records::Set(components::id_comp, int(key))});
  return key;
}

RowSet DeliveredBatches(Database& db, int kind, int store, std::optional<int> supplier, const QDate& day) {
  QString sql;
  if (kind == 1)
    sql = QStringLiteral(
        "select components.LAll, components.edizmer, components.sprice2, faktura.sfakt as width, "
        "faktura.name as texture, mcolor.name as colour from (components inner join faktura on "
        "faktura.id_server=components.id_faktura) inner join mcolor on mcolor.id_server=components.id_color "
        "where typecomp=1 and components.status=0");
  else
    sql = QStringLiteral(
              "select components.LAll, components.edizmer, components.sprice2, components.namecomp from components "
              "where typecomp=%1 and components.status=0")
              .arg(kind);
  QVariantList params;
  if (store > 0) {
    sql += QStringLiteral(" and components.id_sclad=?");
    params << store;
  }
  if (supplier) {
    sql += QStringLiteral(" and components.postav=?");
    params << QString::number(*supplier);
  }
  // The delivery day, whatever time of day a date carries.
  sql += QStringLiteral(" and components.datepost>=? and components.datepost<?");
  const double from = toDayNumber(day) - db.dialect().sqlDateShift();
  params << from << from + 1;
  sql += kind == 1 ? QStringLiteral(" order by faktura.name, mcolor.name, components.id_index")
                   : QStringLiteral(" order by components.namecomp, components.id_index");
  return db.query(sql, params);
}

RowSet LiveTexturesWithPrices(Database& db) {
  return db.query(
      QStringLiteral("select id_server, name, price, priced from faktura where status=0 order by name, id_server"));
}

RowSet LiveArticlesWithPrices(Database& db) {
  return db.query(
      QStringLiteral("select id_index, id_comp, typecomp, namecomp, sprice, sprice1 from components where "
                     "(typecomp=3 or typecomp=2) and status=5 order by namecomp, id_index"));
}

RowSet LiveBatchesByStore(Database& db, int kind) {
  const QString columns = QStringLiteral(
      "components.id_index, components.id_comp, components.typecomp, components.numord, components.datepost, "
      "components.LAll, components.Lbrak, components.Lrezerv, components.Lspisan, components.LOst, "
      "components.namecomp, components.id_compname, components.id_faktura, components.id_color, sclad.namesclad");
  if (kind == 1)
    return db.query(QStringLiteral("select %1, mcolor.name as colorname from ((components inner join faktura on "
                                   "faktura.id_server=components.id_faktura) inner join mcolor on "
                                   "mcolor.id_server=components.id_color) inner join sclad on "
                                   "sclad.id_sclad=components.id_sclad where typecomp=1 and components.status=0 "
                                   "order by sclad.namesclad, faktura.name, mcolor.name, components.id_index")
                        .arg(columns));
  return db.query(QStringLiteral("select %1 from components inner join sclad on sclad.id_sclad=components.id_sclad "
                                 "where typecomp=%2 and components.status=0 "
                                 "order by sclad.namesclad, components.namecomp, components.id_index")
                      .arg(columns)
                      .arg(kind));
}

RowSet LiveTexturePrices(Database& db) {
  return db.query(QStringLiteral("select id_server, price, priced from faktura where status=0"));
}

RowSet StockBaseStoredRows(Database& db) {
  return db.query(QStringLiteral(
      "select id_index, id_comp, status, namecomp, sprice, sprice1, LAll, Lbrak, Lrezerv from components "
      "where (status=0 or status=5) and typecomp in (1,2,3)"));
}

void SetTexturePrices(Database& db, int texture, const QVariant& price, const QVariant& priced) {
  db.exec(QStringLiteral("update faktura set canupdate=1, price=?, priced=? where id_server=?"),
          {price, priced, texture});
}

void SetArticleNameAndPrices(Database& db, int index, const QString& name, const QVariant& retail,
                             const QVariant& wholesale) {
  db.exec(QStringLiteral("update components set canupdate=1, namecomp=?, sprice=?, sprice1=? where id_index=?"),
          {name, retail, wholesale, index});
}

void RenameArticleBatches(Database& db, int article, const QString& name) {
  db.exec(QStringLiteral("update components set canupdate=1, namecomp=? where id_compname=? and "
                         "typecomp in (2,3) and status<>5"),
          {name, article});
}

void SetBatchQuantities(Database& db, int index, int status, double all, double brak, double rezerv) {
  db.exec(QStringLiteral("update components set canupdate=1, status=?, LAll=?, Lbrak=?, Lrezerv=? "
                         "where id_index=?"),
          {status, all, brak, rezerv, index});
}

void AddressBatchByKey(Database& db, int index) {
  db.exec(QStringLiteral("update components set id_comp=id_index where id_index=? and "
                         "(id_comp is null or id_comp=0)"),
          {index});
}

int BatchIdOfRow(Database& db, int index) {
  return db.scalar(QStringLiteral("select id_comp from components where id_index=?"), {index}).toInt();
}

}  // namespace vls::stock
